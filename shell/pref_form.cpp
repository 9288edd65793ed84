/*
 * A fixed-size preferences dialog with two columns, one for the main plot window and one for the
 * preview window, holding margins, line widths, grid and axis-text visibility, colours, fonts and
 * black-and-white, plus language and degree display. The constructor builds every control by
 * absolute geometry and collects them in Components. Each time the dialog is shown, FormActivate
 * fills the controls from the windows and snapshots them. OK checks every number edit, writes the
 * values into the windows, optionally saves the layout as the user default, and rolls back if that
 * save fails. Cancel restores the snapshot. Some controls, such as grid visibility and colours,
 * change the windows at once.
 */
#include "shell/pref_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <numbers>
#include <optional>

#include "editor/localization.h"
#include "model/catalogue_numbers.h"
#include "model/globals.h"
#include "model/value_conversions.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/panel.h"
#include "platform/qt_colors.h"
#include "platform/text_file.h"
#include "views/main_window_requests.h"
#include "views/plot_image.h"
#include "views/plot_window.h"
#include "views/slider.h"
#include "views/view_state.h"

// The constructor never sets this pointer. The destructor clears it only while it still points to
// that dialog, so a second dialog's pointer is not cleared by the first one's destruction.
TPrefForm* PrefForm = nullptr;
// Holds one string per entry of a dialog's Components, in the same order: "1" or "0" for a check
// box, the text for an edit, and " " for any other control.
platform::StringList SettingsSnapshot;

namespace {

// The x positions of the two columns. The preview column starts at 100 + 128 + 4 = 232, which
// leaves a 4-pixel gap after the main column.
constexpr int kMainColumn = 100;
constexpr int kPreviewColumn = 232;
constexpr int kColumnWidth = 128;
// Rows are spaced this far apart, so the four margin rows sit at y 48, 69, 90 and 111.
constexpr int kRowHeight = 21;
// The file dialogs' filter in the interface's language.
std::string ConfigFilter() {
    // Only Language 1 gives the German filter; any other value gives the English one.
    return Language == 1 ? "CurveWorkshop Konfigurationsdatei|*.cwf|Alle|*.*"
                         : "CurveWorkshop Configurationfile|*.cwf|All|*.*";
}

// Returns the same pointer it was given, so a control can be created and tagged in a single
// expression.
template <class T>
T* Tagged(T* component, int tag) {
    platform::SetTag(*component, tag);
    return component;
}

platform::Panel* HeadPanel(QWidget* parent, int tag, int x, int y, int width) {
    auto* panel = Tagged(new platform::Panel(parent), tag);
    panel->setGeometry(x, y, width, 18);
    return panel;
}

// The label is 84 pixels wide (kMainColumn - 16), starting at x 12, so it ends before the main
// column. It sits two pixels lower than the 20-pixel edits of its row.
QLabel* RowLabel(QWidget* parent, const char* text, int y) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(12, y + 2, kMainColumn - 16, 16);
    return label;
}

// The edit is placed 34 pixels into its column and is 60 wide. In the main column that spans 134
// to 194, inside the column's 100 to 228.
QLineEdit* NumberEdit(QWidget* parent, int x, int y, const char* text) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setGeometry(x + 34, y, 60, 20);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QCheckBox* CheckBox(QWidget* parent, int tag, int x, int y, int width, bool checked) {
    auto* box = Tagged(new QCheckBox(parent), tag);
    box->setGeometry(x + 4, y, width, 20);
    box->setChecked(checked);
    return box;
}

QPushButton* Button(QWidget* parent, int tag, const char* text, int x, int y, int width) {
    auto* button = Tagged(new QPushButton(QString::fromLatin1(text), parent), tag);
    button->setGeometry(x, y, width, 24);
    return button;
}

// The colour is stored twice: in the palette, which paints the swatch, and in the "color"
// property, which SwatchColor reads back. This keeps the exact TColor value rather than a
// converted QColor.
void PaintSwatch(QFrame& shape, platform::TColor color) {
    QPalette palette = shape.palette();
    palette.setColor(QPalette::Window, platform::ToQColor(color));
    shape.setPalette(palette);
    shape.setProperty("color", color);
}

// Every swatch is painted once in the constructor, so the property is set before anything reads
// it.
platform::TColor SwatchColor(const QFrame& shape) { return shape.property("color").toInt(); }

// The entries of a window's colour list, in the order the list shows them.
enum ColorListEntry { kBackgroundEntry, kGridColor1Entry, kGridColor2Entry, kGridColor3Entry };

// The colour field behind an entry of a colour list.
platform::TColor* ListColor(TGenericForm& window, int entry) {
    // The row numbers follow the order of the items added to each colour list. A row of -1 (no
    // selection) or any row past the four entries gives null, and callers then change nothing.
    switch (entry) {
        case kBackgroundEntry:
            return &window.backgroundcolor;
        case kGridColor1Entry:
            return &window.GridColor1;
        case kGridColor2Entry:
            return &window.GridColor2;
        case kGridColor3Entry:
            return &window.GridColor3;
        default:
            return nullptr;
    }
}

// setAutoFillBackground is needed, or the palette's Window colour is not painted behind the
// widget.
void PaintWindow(QWidget& widget, platform::TColor color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, platform::ToQColor(color));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// The order is left, top, right, bottom, matching Edit40 to Edit43 and Edit44 to Edit47, and the
// order used by TakeOverLook and LookOf.
std::array<int*, 4> Margins(TGenericForm& window) {
    return {&window.ixoff, &window.iyoff, &window.MarginRight, &window.MarginBottom};
}

// The order is x axis, y axis, main grid, help grid, sub grid, matching Edit9 to Edit13 and Edit14
// to Edit18.
std::array<int*, 5> Widths(TGenericForm& window) {
    return {&window.lb_xaxis, &window.lb_yaxis, &window.lb_MainGrid, &window.lb_HelpGrid, &window.lb_SubGrid};
}

// The loop runs over the edits, so fields must have at least as many entries.
void FillEdits(std::span<QLineEdit* const> edits, std::span<int* const> fields) {
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(QString::number(*fields[i]));
}

void StoreEdits(std::span<QLineEdit* const> edits, std::span<int* const> fields) {
    for (std::size_t i = 0; i < edits.size(); ++i) *fields[i] = StrToInt(edits[i]->text().toStdString());
}

// FormResize is how a plot window is made to recompute and repaint with its new fields.
void Redraw(TGenericForm* window) {
    if (window) window->FormResize();
}

// What OK applies to a plot window, kept so that a failed save takes it back.
struct AppliedLook {
    // These are plain copies of the window's values, not pointers, so they stay unchanged while OK
    // overwrites the window.
    std::array<int, 4> margins{};
    std::array<int, 5> widths{};
    bool black_white = false, Grid_Visible = false, AxText_Visible = false;
};

// A missing window gives nullopt, and PutLook then skips it.
std::optional<AppliedLook> AppliedLookOf(TGenericForm* window) {
    if (window == nullptr) return std::nullopt;
    AppliedLook look{{}, {}, window->black_white, window->Grid_Visible, window->AxText_Visible};
    std::ranges::transform(Margins(*window), look.margins.begin(), [](const int* field) { return *field; });
    std::ranges::transform(Widths(*window), look.widths.begin(), [](const int* field) { return *field; });
    return look;
}

// Writes back the saved margins, widths and flags through the same pointer arrays that StoreEdits
// used.
void PutLook(TGenericForm* window, const std::optional<AppliedLook>& look) {
    if (window == nullptr || !look) return;
    for (std::size_t i = 0; i < look->margins.size(); ++i) *Margins(*window)[i] = look->margins[i];
    for (std::size_t i = 0; i < look->widths.size(); ++i) *Widths(*window)[i] = look->widths[i];
    window->black_white = look->black_white;
    window->Grid_Visible = look->Grid_Visible;
    window->AxText_Visible = look->AxText_Visible;
}

}  // namespace

// A Qt::Tool dialog of fixed size 364x514, opened centred.
TPrefForm::TPrefForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    platform::SetTag(*this, kTagPreferencesWindow);
    setWindowTitle("Preferences Window");
    setFixedSize(364, 514);
    platform::OpenCentred(*this);

    Panel13 = HeadPanel(this, kTagMainColumn, kMainColumn, 4, kColumnWidth);
    Panel14 = HeadPanel(this, kTagPreviewColumn, kPreviewColumn, 4, kColumnWidth);

    // Head panels span 356 pixels from x 4, leaving 4 pixels free on each side of the 364-wide
    // dialog.
    Panel16 = HeadPanel(this, kTagMargins, 4, 28, 356);
    const char* marginRows[] = {"Left", "Top", "Right", "Bottom"};
    const char* marginDefaults[] = {"3", "3", "1", "1"};
    std::array<QLineEdit*, 4> mainMargins{}, previewMargins{};
    for (int i = 0; i < 4; ++i) {
        const int y = 48 + i * kRowHeight;
        MarginLabels[i] = Tagged(RowLabel(this, marginRows[i], y), kTagFirstMargin + i);
        mainMargins[i] = NumberEdit(this, kMainColumn, y, marginDefaults[i]);
        previewMargins[i] = NumberEdit(this, kPreviewColumn, y, marginDefaults[i]);
    }
    // tuple_cat turns each std::array into a tuple of four pointers, and std::tie assigns them to
    // the named member edits in column order.
    std::tie(Edit40, Edit41, Edit42, Edit43) = std::tuple_cat(mainMargins);
    std::tie(Edit44, Edit45, Edit46, Edit47) = std::tuple_cat(previewMargins);

    Panel22 = HeadPanel(this, kTagGridThickness, 4, 134, 356);
    const char* widthRows[] = {"X-axis", "Y-axis", "MainGrid", "HelpGrid", "SubGrid"};
    const int widthTags[] = {643, 644, 0, 0, 0};
    const char* widthDefaults[] = {"3", "3", "1", "1", "1"};
    std::array<QLineEdit*, 5> mainWidths{}, previewWidths{};
    for (int i = 0; i < 5; ++i) {
        const int y = 154 + i * kRowHeight;
        WidthLabels[i] = Tagged(RowLabel(this, widthRows[i], y), widthTags[i]);
        mainWidths[i] = NumberEdit(this, kMainColumn, y, widthDefaults[i]);
        previewWidths[i] = NumberEdit(this, kPreviewColumn, y, widthDefaults[i]);
    }
    std::tie(Edit9, Edit10, Edit11, Edit12, Edit13) = std::tuple_cat(mainWidths);
    std::tie(Edit14, Edit15, Edit16, Edit17, Edit18) = std::tuple_cat(previewWidths);

    cb_gridvisible_main = CheckBox(this, kTagGridVisible, kMainColumn, 260, kColumnWidth - 4, true);
    cb_gridvisible_preview = CheckBox(this, kTagGridVisible, kPreviewColumn, 260, kColumnWidth - 4, true);
    cb_gridtextvisible_main = CheckBox(this, kTagGridText, kMainColumn, 281, kColumnWidth - 4, true);
    cb_gridtextvisible_preview = CheckBox(this, kTagGridText, kPreviewColumn, 281, kColumnWidth - 4, true);

    Panel6 = HeadPanel(this, kTagColors, 4, 304, 356);
    // Builds one colour list and its swatch at column x. Each list's items must stay in the order
    // of ColorListEntry.
    auto colorChooser = [this](int x, QFrame*& listPanel, QListWidget*& list, QFrame*& shapePanel,
                               QFrame*& shape) {
        listPanel = new QFrame(this);
        listPanel->setGeometry(x, 324, 86, 66);
        list = Tagged(new QListWidget(listPanel), kTagBackground);
        list->setGeometry(0, 0, 86, 66);
        list->addItems({"Background", "Zero Axes", "Main Grid", "Help Grid"});
        shapePanel = new QFrame(this);
        shapePanel->setGeometry(x + 90, 324, 38, 66);
        shape = new QFrame(shapePanel);
        shape->setGeometry(2, 2, 34, 62);
        shape->setFrameShape(QFrame::Box);
        shape->setAutoFillBackground(true);
        // The swatch has no click signal of its own; the dialog's event filter turns a mouse press
        // on it into the colour chooser.
        shape->installEventFilter(this);
        PaintSwatch(*shape, platform::clWhite);
    };
    colorChooser(kMainColumn, Panel9, ListBox1, Panel10, Shape1);
    colorChooser(kPreviewColumn, Panel24, ListBox2, Panel25, Shape2);
    // Unchecked by default, so the colour list and swatch panels stay visible until
    // black-and-white is ticked.
    cb_main_BW = CheckBox(this, kTagBlackWhite, kMainColumn, 392, kColumnWidth - 4, false);
    cb_preview_BW = CheckBox(this, kTagBlackWhite, kPreviewColumn, 392, kColumnWidth - 4, false);
    BitBtn1 = Button(this, 0, "Font", kMainColumn, 414, kColumnWidth);
    BitBtn3 = Button(this, 0, "Font", kPreviewColumn, 414, kColumnWidth);

    Label12 = Tagged(new QLabel("Language", this), kTagLanguage);
    Label12->setGeometry(12, 446, kMainColumn - 16, 16);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(kMainColumn, 443, kColumnWidth, 20);
    ComboBox1->addItems({"English", "Deutsch"});
    cb_ArcDeg = CheckBox(this, kTagArcInDegrees, kPreviewColumn, 443, kColumnWidth - 4, true);
    // When ticked, OK also saves the layout as the user's default configuration.
    CheckBox1 = CheckBox(this, kTagSaveLayoutAsDefault, 8, 465, 220, false);

    ok_btn = Button(this, 0, "&OK", 4, 488, 84);
    load = Button(this, kTagLoadLayout, "Load", 94, 488, 84);
    save = Button(this, kTagSaveLayout, "Save", 184, 488, 84);
    BitBtn2 = Button(this, kTagCancel, "&Cancel", 276, 488, 84);
    // Enter triggers OK even while the cursor is still in an edit; ok_btnClick checks every edit
    // because of that.
    ok_btn->setDefault(true);

    // Snapshot and restore match entries by position. Reordering or inserting here between a
    // snapshot and its restore would put values into the wrong controls.
    Components = {Panel13, Panel14, Panel16};
    for (QLabel* label : MarginLabels) Components.push_back(label);
    for (QLineEdit* edit : {Edit40, Edit41, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47})
        Components.push_back(edit);
    Components.push_back(Panel22);
    for (QLabel* label : WidthLabels) Components.push_back(label);
    for (QLineEdit* edit : {Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18})
        Components.push_back(edit);
    for (QWidget* widget : std::initializer_list<QWidget*>{cb_gridvisible_main,
                                                           cb_gridvisible_preview,
                                                           cb_gridtextvisible_main,
                                                           cb_gridtextvisible_preview,
                                                           Panel6,
                                                           Panel9,
                                                           ListBox1,
                                                           Panel10,
                                                           Shape1,
                                                           Panel24,
                                                           ListBox2,
                                                           Panel25,
                                                           Shape2,
                                                           cb_main_BW,
                                                           cb_preview_BW,
                                                           BitBtn1,
                                                           BitBtn3,
                                                           Label12,
                                                           ComboBox1,
                                                           cb_ArcDeg,
                                                           CheckBox1,
                                                           ok_btn,
                                                           load,
                                                           save,
                                                           BitBtn2})
        Components.push_back(widget);

    // Only the number edits get the filter. It records their text on focus-in and checks it on
    // focus-out.
    for (QWidget* component : Components) {
        if (auto* edit = qobject_cast<QLineEdit*>(component)) edit->installEventFilter(this);
    }
    // toggled also fires when code calls setChecked and the state changes. Filling the boxes in
    // FormActivate, TakeOver or RestorePrefForm therefore runs these handlers and pushes the
    // values into the windows.
    connect(cb_ArcDeg, &QCheckBox::toggled, this, platform::GuardedSlot([this] { cb_ArcDegClick(); }));
    connect(cb_main_BW, &QCheckBox::toggled, this, platform::GuardedSlot([this] { cb_main_BWClick(); }));
    connect(cb_preview_BW, &QCheckBox::toggled, this,
            platform::GuardedSlot([this] { cb_preview_BWClick(); }));
    connect(cb_gridvisible_main, &QCheckBox::toggled, this,
            platform::GuardedSlot([this] { cb_gridvisible_mainClick(); }));
    connect(cb_gridvisible_preview, &QCheckBox::toggled, this,
            platform::GuardedSlot([this] { cb_gridvisible_previewClick(); }));
    connect(cb_gridtextvisible_main, &QCheckBox::toggled, this,
            platform::GuardedSlot([this] { cb_gridtextvisible_mainClick(); }));
    connect(cb_gridtextvisible_preview, &QCheckBox::toggled, this,
            platform::GuardedSlot([this] { cb_gridtextvisible_previewClick(); }));
    connect(ListBox1, &QListWidget::clicked, this, platform::GuardedSlot([this] { ListBox1Click(); }));
    connect(ListBox2, &QListWidget::clicked, this, platform::GuardedSlot([this] { ListBox2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, platform::GuardedSlot([this] { BitBtn1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, platform::GuardedSlot([this] { BitBtn3Click(); }));
    // activated fires only on the user's choice, not on setCurrentIndex, so FormActivate does not
    // relocalize the forms.
    connect(ComboBox1, &QComboBox::activated, this, platform::GuardedSlot([this] { ComboBox1Change(); }));
    connect(ok_btn, &QPushButton::clicked, this, platform::GuardedSlot([this] { ok_btnClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, platform::GuardedSlot([this] { BitBtn2Click(); }));
    connect(load, &QPushButton::clicked, this, platform::GuardedSlot([this] { loadClick(); }));
    connect(save, &QPushButton::clicked, this, platform::GuardedSlot([this] { saveClick(); }));

    LocalizeComponent(*this, 0);
    // FormCreate
    ListBox1->setCurrentRow(0);
    // The box was checked before its signal was connected, so no toggle ran. This call sets the
    // degree factor from that initial state.
    cb_ArcDegClick();
    // The function editor's Open goes through PrefForm, so only the program's preferences answer
    // it; while it is not set it does nothing, so it may stay installed when this dialog goes.
    InstalledMainWindowRequests().openConfiguration = [](const std::string& fileName) {
        // A configuration the reader refuses leaves the windows as they are; only a taken one is
        // applied.
        if (PrefForm && PrefForm->OpenConfiguration(fileName)) PrefForm->setallwindows();
    };
}

TPrefForm::~TPrefForm() {
    if (PrefForm == this) PrefForm = nullptr;
}

bool TPrefForm::eventFilter(QObject* watched, QEvent* event) {
    // The text at focus-in is what Edit1Exit puts back when the value is refused on focus-out.
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn) editTextOnEntry_ = edit->text();
        if (event->type() == QEvent::FocusOut) platform::Guarded([&] { Edit1Exit(*edit); });
    } else if (event->type() == QEvent::MouseButtonPress && (watched == Shape1 || watched == Shape2)) {
        platform::Guarded([&] { watched == Shape1 ? Shape1MouseDown() : Shape2MouseDown(); });
        // The press on a swatch is consumed here and not passed on.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPrefForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, so the controls always start from the windows' current values.
    platform::Guarded([this] { FormActivate(); });
}

// Null windows are skipped, so their controls keep whatever they held before.
void TPrefForm::FormActivate() {
    TGenericForm* main = MainWindow();
    TGenericForm* preview = OverviewWindow();
    if (main) {
        FillEdits(std::array{Edit40, Edit41, Edit42, Edit43}, Margins(*main));
        FillEdits(std::array{Edit9, Edit10, Edit11, Edit12, Edit13}, Widths(*main));
        PaintSwatch(*Shape1, main->backgroundcolor);
    }
    if (preview) {
        FillEdits(std::array{Edit44, Edit45, Edit46, Edit47}, Margins(*preview));
        FillEdits(std::array{Edit14, Edit15, Edit16, Edit17, Edit18}, Widths(*preview));
        PaintSwatch(*Shape2, preview->backgroundcolor);
    }
    ComboBox1->setCurrentIndex(Language);
    if (main) {
        // These setChecked calls can fire the toggle handlers; those handlers write the same
        // values back and redraw.
        cb_gridvisible_main->setChecked(main->Grid_Visible);
        cb_gridtextvisible_main->setChecked(main->AxText_Visible);
        cb_main_BW->setChecked(main->black_white);
        FontDialogMain = main->GridtextFont;
    }
    if (preview) {
        cb_gridvisible_preview->setChecked(preview->Grid_Visible);
        cb_gridtextvisible_preview->setChecked(preview->AxText_Visible);
        cb_preview_BW->setChecked(preview->black_white);
        FontDialogPreview = preview->GridtextFont;
    }
    // Both lists go back to the background entry. Only a click on a list updates its swatch, so
    // each swatch keeps the background colour painted above.
    ListBox1->setCurrentRow(0);
    ListBox2->setCurrentRow(0);
    // Taken last, so the snapshot records the filled controls; Cancel returns to exactly this
    // state.
    SnapshotPrefForm(*this);
}

void TPrefForm::ok_btnClick() {
    // Enter takes OK without leaving the edit: what it holds is checked here too, so that no
    // layout is applied or saved that the configuration's reader would refuse.
    for (QLineEdit* edit : {Edit40, Edit41, Edit42, Edit43, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14,
                            Edit15, Edit16, Edit17, Edit18, Edit44, Edit45, Edit46, Edit47}) {
        // Checks all 18 edits. At the first refusal nothing is stored and the dialog stays open
        // with that edit focused.
        if (const auto refusal = NumberRefusal(*edit)) {
            // The message takes the focus from the edit: its own check must not say it again.
            const QScopedValueRollback refusing(refusingOnOk_, true);
            platform::ShowMessage(*refusal);
            edit->setFocus();
            return;
        }
    }
    TGenericForm* main = MainWindow();
    TGenericForm* preview = OverviewWindow();
    // Taken before any StoreEdits, so PutLook can restore the windows as they were when OK was
    // pressed.
    const std::optional<AppliedLook> mainBefore = AppliedLookOf(main);
    const std::optional<AppliedLook> previewBefore = AppliedLookOf(preview);
    if (main) {
        StoreEdits(std::array{Edit40, Edit41, Edit42, Edit43}, Margins(*main));
        StoreEdits(std::array{Edit9, Edit10, Edit11, Edit12, Edit13}, Widths(*main));
        main->black_white = cb_main_BW->isChecked();
        main->Grid_Visible = cb_gridvisible_main->isChecked();
        main->AxText_Visible = cb_gridtextvisible_main->isChecked();
    }
    if (preview) {
        StoreEdits(std::array{Edit14, Edit15, Edit16, Edit17, Edit18}, Widths(*preview));
        StoreEdits(std::array{Edit44, Edit45, Edit46, Edit47}, Margins(*preview));
        preview->black_white = cb_preview_BW->isChecked();
        preview->Grid_Visible = cb_gridvisible_preview->isChecked();
        preview->AxText_Visible = cb_gridtextvisible_preview->isChecked();
    }
    if (CheckBox1->isChecked()) {
        // CurrentConfiguration reads the margins from the edits and everything else from the
        // windows and fields, which at this point already hold the new values.
        PrepareSettingslist();
        try {
            platform::SaveToFile(SettingsList, UserDefaultConfigFile());
        } catch (...) {
            // Not saved: nothing is applied, the box stays ticked, and the dialog stays open.
            PutLook(main, mainBefore);
            PutLook(preview, previewBefore);
            throw;
        }
        // Unticked only after a successful save, so the next OK does not save again unless asked.
        CheckBox1->setChecked(false);
    }
    // Redraws happen only after any save has succeeded, so a failed save leaves the windows
    // unredrawn with their old values back.
    Redraw(main);
    Redraw(preview);
    if (preview) {
        preview->Slider3->update();
        preview->Slider4->update();
    }
    // Closing with mrOk.
    done(platform::mrOk);
}

void TPrefForm::BitBtn2Click() {
    // Restoring the boxes fires their toggle handlers, which put the snapshot's grid, axis-text
    // and black-and-white states back into the windows. The edits change only the dialog, because
    // margins and widths reach the windows only on OK.
    RestorePrefForm(*this);
    RecalcBothWindows();
    done(platform::mrCancel);
}

void TPrefForm::loadClick() {
    // Cancelled, nothing was read: the windows stay as the user has them.
    const auto file = platform::PromptOpenFile("", ConfigFilter(), "config.cwf");
    // A refused or unreadable file has already been reported by OpenConfiguration.
    if (!file || !OpenConfiguration(*file)) return;
    setallwindows();
}

// The saved layout takes its margins from the dialog's edits, even before OK, and the rest from
// the windows. A failed save's exception propagates out of the slot.
void TPrefForm::saveClick() {
    if (const auto file =
            platform::PromptSaveFile("", ConfigFilter(), UserDataFolder + "config.cwf", "cwf")) {
        PrepareSettingslist();
        platform::SaveToFile(SettingsList, *file);
    }
}

void TPrefForm::cb_ArcDegClick() {
    if (cb_ArcDeg->isChecked()) {
        FDegreefactor = 180.0L / std::numbers::pi_v<Extended>;
        RadDegString = "\u00B0";
    } else {
        FDegreefactor = 1.0L;
        RadDegString = "rad";
    }
}

// In black-and-white the colour list and swatch panels are hidden, because colours do not apply.
void TPrefForm::cb_main_BWClick() {
    CurrentViewState().mainBlackWhite = cb_main_BW->isChecked();
    Panel9->setVisible(!cb_main_BW->isChecked());
    Panel10->setVisible(!cb_main_BW->isChecked());
}

void TPrefForm::cb_preview_BWClick() {
    CurrentViewState().previewBlackWhite = cb_preview_BW->isChecked();
    Panel24->setVisible(!cb_preview_BW->isChecked());
    Panel25->setVisible(!cb_preview_BW->isChecked());
}

// This and the three handlers below change the window and redraw it at once, before OK.
void TPrefForm::cb_gridvisible_mainClick() {
    if (TGenericForm* main = MainWindow()) {
        main->Grid_Visible = cb_gridvisible_main->isChecked();
        main->FormResize();
    }
}

void TPrefForm::cb_gridvisible_previewClick() {
    if (TGenericForm* preview = OverviewWindow()) {
        preview->Grid_Visible = cb_gridvisible_preview->isChecked();
        preview->FormResize();
    }
}

void TPrefForm::cb_gridtextvisible_mainClick() {
    if (TGenericForm* main = MainWindow()) {
        main->AxText_Visible = cb_gridtextvisible_main->isChecked();
        main->FormResize();
    }
}

void TPrefForm::cb_gridtextvisible_previewClick() {
    if (TGenericForm* preview = OverviewWindow()) {
        preview->AxText_Visible = cb_gridtextvisible_preview->isChecked();
        preview->FormResize();
    }
}

void TPrefForm::ListBox1Click() { ShowListColor(*ListBox1, *Shape1, MainWindow()); }
void TPrefForm::ListBox2Click() { ShowListColor(*ListBox2, *Shape2, OverviewWindow()); }
void TPrefForm::Shape1MouseDown() { ChooseListColor(*ListBox1, *Shape1, MainWindow()); }
void TPrefForm::Shape2MouseDown() { ChooseListColor(*ListBox2, *Shape2, OverviewWindow()); }

// When no colour field belongs to the current row, the swatch keeps its colour. ColorDialog1 then
// takes the swatch colour as the starting colour for the next chooser.
void TPrefForm::ShowListColor(QListWidget& list, QFrame& shape, TGenericForm* window) {
    if (window == nullptr) return;
    if (const platform::TColor* color = ListColor(*window, list.currentRow())) PaintSwatch(shape, *color);
    ColorDialog1 = SwatchColor(shape);
}

// ColorDialog1 is shared by both columns, so the chooser starts from whichever swatch was last
// shown.
void TPrefForm::ChooseListColor(QListWidget& list, QFrame& shape, TGenericForm* window) {
    const auto chosen = platform::PromptColor(ColorDialog1);
    if (!chosen || window == nullptr) return;
    platform::TColor* field = ListColor(*window, list.currentRow());
    if (field == nullptr) return;
    *field = *chosen;
    // Row 0 is the background entry. Besides the field, it repaints the window and both sliders in
    // the new colour.
    if (list.currentRow() == 0) {
        PaintWindow(*window, *chosen);
        window->Slider3->SetColor(*chosen);
        window->Slider4->SetColor(*chosen);
    }
    PaintSwatch(shape, *chosen);
    window->FormResize();
}

void TPrefForm::BitBtn1Click() { ChooseFont(FontDialogMain, MainWindow()); }
void TPrefForm::BitBtn3Click() { ChooseFont(FontDialogPreview, OverviewWindow()); }

// The dialog starts from the window's current font when there is a window. A font whose size is
// outside kFontSizeRange is refused and changes nothing.
void TPrefForm::ChooseFont(platform::TFont& dialogFont, TGenericForm* window) {
    if (window) dialogFont = window->GridtextFont;
    const auto chosen = platform::PromptFont(dialogFont);
    if (!chosen || window == nullptr) return;
    if (!kFontSizeRange.Holds(chosen->Size)) {
        platform::ShowMessage(std::to_string(chosen->Size) + " is not a valid font size. Sizes from " +
                              std::to_string(kFontSizeRange.low) + " to " +
                              std::to_string(kFontSizeRange.high) + " are valid.");
        return;
    }
    dialogFont = *chosen;
    window->GridtextFont = *chosen;
    platform::Canvas& canvas = window->Image1->Canvas();
    canvas.Font = *chosen;
    // After the canvas takes the new font, the height of a sample label is measured so the window
    // can size its axis text.
    window->heightX = canvas.TextHeight("1E234");
    window->FormResize();
}

void TPrefForm::ComboBox1Change() {
    // The combo's index is used as the language number: 0 for English, 1 for Deutsch.
    Language = static_cast<std::uint8_t>(ComboBox1->currentIndex());
    LocalizeAllForms();
}

// Non-integer text is refused without a range. Integer text is checked against kMarginRange for
// the eight margin edits and against kLineWidthRange for every other edit. Out-of-range text gets
// a second line naming the valid range.
std::optional<std::string> TPrefForm::NumberRefusal(const QLineEdit& edit) const {
    const std::string text = edit.text().toStdString();
    const std::string refusal = text + " is not a valid value. Please correct it.";
    if (!IsIntegerText(text)) return refusal;
    const std::array margins{Edit40, Edit41, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47};
    const TValueRange range =
        std::find(margins.begin(), margins.end(), &edit) != margins.end() ? kMarginRange : kLineWidthRange;
    if (range.Holds(StrToInt(text))) return std::nullopt;
    return refusal + "\nValues from " + std::to_string(range.low) + " to " + std::to_string(range.high) +
           " are valid.";
}

void TPrefForm::Edit1Exit(QLineEdit& edit) {
    // Set while OK shows its own refusal, which has already told the user about this edit.
    if (refusingOnOk_) return;
    const auto refusal = NumberRefusal(edit);
    if (!refusal) return;
    platform::ShowMessage(*refusal);
    // The edit control's undo takes back the whole typing since the edit got the focus.
    edit.setText(editTextOnEntry_);
}

// Writes exactly one entry per component, even for controls with no value, so positions in the
// list match positions in Components.
void SnapshotPrefForm(TPrefForm& form) {
    SettingsSnapshot.Clear();
    for (QWidget* component : form.Components) {
        if (const auto* box = qobject_cast<QCheckBox*>(component)) {
            SettingsSnapshot.Add(box->isChecked() ? "1" : "0");
        } else if (const auto* edit = qobject_cast<QLineEdit*>(component)) {
            SettingsSnapshot.Add(edit->text().toStdString());
        } else {
            SettingsSnapshot.Add(" ");
        }
    }
}

void RestorePrefForm(TPrefForm& form) {
    // Stops at the shorter of the two lists, so an empty snapshot restores nothing. Entries that
    // are neither check boxes nor edits are skipped.
    for (int i = 0; i < SettingsSnapshot.Count() && i < static_cast<int>(form.Components.size()); ++i) {
        QWidget* component = form.Components[static_cast<std::size_t>(i)];
        if (auto* box = qobject_cast<QCheckBox*>(component)) {
            box->setChecked(SettingsSnapshot[i] == "1");
        } else if (auto* edit = qobject_cast<QLineEdit*>(component)) {
            edit->setText(QString::fromStdString(SettingsSnapshot[i]));
        }
    }
}
