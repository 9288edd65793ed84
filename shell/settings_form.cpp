/*
 * Builds the grid-settings dialog with three tab pages: grid type and axis kinds, the displayed
 * range with the view mode and reference chooser, and the curve variable's start and stop values.
 * The constructor installs the requests through which the views reach the dialog by the
 * program-wide pointer. An event filter watches the six range edits: it saves the text on entering
 * an edit and puts it back when the user leaves it holding no number. get_options copies the edits
 * into the main view and setphiminphimax copies them back. A view-mode click goes through
 * PreviewForm->SetScalemode, which calls ShowScalemode in turn.
 */
#include "shell/settings_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "editor/functions_form.h"
#include "model/catalogue_numbers.h"
#include "model/globals.h"
#include "model/value_conversions.h"
#include "platform/component_tag.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/number_text.h"
#include "platform/qt_colors.h"
#include "platform/radio_group.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/reference_chooser.h"
#include "shell/shell_helpers.h"
#include "views/plot_view.h"
#include "views/tool_window.h"
#include "views/view_requests.h"
#include "views/view_state.h"

// Stays null until a dialog is constructed; every installed request checks it before use.
TSettingsForm* SettingsForm = nullptr;

namespace {

QLineEdit* RangeEdit(QWidget* parent, const char* text, QRect bounds) {
    auto* edit = new QLineEdit(parent);
    edit->setText(QString::fromLatin1(text));
    edit->setGeometry(bounds);
    return edit;
}

// The caption beside an edit, translated by its tag.
void Caption(QWidget* parent, const char* text, int tag, QPoint at) {
    // The label is owned by its parent, and no pointer to it is kept.
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    platform::SetTag(*label, tag);
    label->move(at);
}

platform::RadioGroup* NewRadioGroup(QWidget* parent, const char* title, int tag,
                                    const std::vector<std::string>& items, int index, QRect bounds) {
    auto* group = new platform::RadioGroup(parent);
    group->setTitle(QString::fromLatin1(title));
    platform::SetTag(*group, tag);
    group->SetItems(items);
    group->SetItemIndex(index);
    group->setGeometry(bounds);
    return group;
}

QWidget* NewPage(QTabWidget* tabs, const char* caption, int tag) {
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QString::fromLatin1(caption));
    platform::SetTag(*page, tag);
    return page;
}

QToolButton* NewPlacedBarButton(QWidget* parent, const char* caption, const char* hint, bool checkable,
                                int left) {
    // Places the 22-by-22 button 2 pixels from the top of the 26-pixel bar, at the given left
    // edge.
    QToolButton* button = NewBarButton(parent, caption, hint, checkable);
    button->setGeometry(left, 2, 22, 22);
    return button;
}

QString EditText(Extended value) { return QString::fromStdString(platform::FormatGeneral(value)); }

// Each axis has letters of its own, so Alt and a letter choose one button of the window.
const std::vector<std::string> kHorizontalKinds = {"&linear", "l&ogarithmic", "&dB"};
const std::vector<std::string> kVerticalKinds = {"li&near", "logari&thmic", "d&B"};

// The views reach this window through the program-wide pointer, as when they named it: a
// grid-settings window that is not the program's one answers nothing.
void InstallGridSettingsRequests() {
    // Each call replaces the earlier handlers. With no dialog, reading the range edits reports
    // success, so callers go on with the ranges they already have.
    ViewRequests& requests = InstalledViewRequests();
    requests.gridSettingsExist = [] { return SettingsForm != nullptr; };
    requests.readRangeEdits = [] { return !SettingsForm || SettingsForm->get_options(); };
    requests.writeRangeEdits = [] {
        if (SettingsForm) SettingsForm->setphiminphimax();
    };
    requests.setGridId = [](TGridtype value) {
        if (SettingsForm) SettingsForm->SetGridId(value);
    };
    requests.showScalemode = [](TScale v) {
        if (SettingsForm) SettingsForm->ShowScalemode(v);
    };
    requests.activateGridSettings = [] {
        if (SettingsForm) SettingsForm->FormActivate();
    };
}

}  // namespace

// Each initializer uses widgets made by earlier ones (the bar before its buttons, the tabs before
// their pages, the group box before its edits), so the members must be declared in this order.
TSettingsForm::TSettingsForm(QWidget* parent)
    : QDialog(parent),
      Panel7(new QWidget(this)),
      ontop(NewPlacedBarButton(Panel7, "^", "Stay on top", true, 2)),
      SpeedButton1(NewPlacedBarButton(Panel7, "?", "Help", false, 26)),
      Grid(new QTabWidget(this)),
      TabSheet1(NewPage(Grid, "&Grid", kTagGridPage)),
      RadioGroup3(
          NewRadioGroup(TabSheet1, "G&ridtype", kTagGridType, {"&cartesian", "&polar"}, 0, {8, 8, 110, 80})),
      RadioGroup4(NewRadioGroup(TabSheet1, "horizontal", kTagHorizontal, kHorizontalKinds, 0, {126, 8, 120, 100})),
      RadioGroup5(NewRadioGroup(TabSheet1, "vertical", kTagVertical, kVerticalKinds, 0, {254, 8, 120, 100})),
      TabSheet2(NewPage(Grid, "D&isplay", kTagDisplayPage)),
      ScaleModeRadioGroup(NewRadioGroup(TabSheet2, "View mode", kTagViewMode,
                                        {"User definied", "Reference", "Global"}, 2, {4, 8, 142, 100})),
      GroupBox9(new QGroupBox("Displayed Range", TabSheet2)),
      Edit1(RangeEdit(GroupBox9, "-1.5", {52, 74, 170, 22})),
      Edit2(RangeEdit(GroupBox9, "1.5", {52, 100, 170, 22})),
      Edit3(RangeEdit(GroupBox9, "-1.5", {52, 22, 170, 22})),
      Edit4(RangeEdit(GroupBox9, "1.5", {52, 48, 170, 22})),
      ComboBox1(new TReferenceChooser(TabSheet2)),
      TabSheet4(NewPage(Grid, "&Variable", kTagVariablePage)),
      editphimin(RangeEdit(TabSheet4, "1", {100, 12, 170, 22})),
      editphimax(RangeEdit(TabSheet4, "10", {100, 44, 170, 22})),
      Redraw(new QPushButton("Redraw", this)) {
    // FormCreate: a normal tool window, not on top.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    platform::SetTag(*this, kTagSettingsWindow);
    setWindowTitle("Settings");
    // The dialog's fixed size is laid out for the small dialog font; in the desktop's larger
    // one the longer German texts would be cut.
    setFont(platform::ToQFont({.Name = "Arial", .Size = 8}));
    // Together with the geometry below, the fixed size places every widget at absolute
    // coordinates.
    setFixedSize(395, 255);
    ontop->setChecked(false);
    BindOnTopButton(*ontop);
    InstallGridSettingsRequests();

    Panel7->setGeometry(0, 0, 395, 26);
    Grid->setGeometry(4, 28, 387, 190);
    platform::SetTag(*Grid, kTagVisibility);
    Redraw->setGeometry(307, 224, 84, 26);

    GroupBox9->setGeometry(150, 4, 228, 130);
    platform::SetTag(*GroupBox9, kTagDisplayedRange);
    Caption(GroupBox9, "x-min", 573, {8, 25});
    Caption(GroupBox9, "x-max", 574, {8, 51});
    Caption(GroupBox9, "y-min", 575, {8, 77});
    Caption(GroupBox9, "y-Max", 576, {8, 103});
    for (QLineEdit* edit : {Edit3, Edit1, Edit2}) edit->setEnabled(false);
    ComboBox1->setGeometry(150, 12, 228, 26);
    // The chooser stays hidden until ShowScalemode selects the reference mode.
    ComboBox1->hide();
    Caption(TabSheet4, "Startvalue", 567, {8, 16});
    Caption(TabSheet4, "Stopvalue", 568, {8, 48});

    // All three grid groups share one handler.
    for (platform::RadioGroup* group : {RadioGroup3, RadioGroup4, RadioGroup5})
        connect(group, &platform::RadioGroup::Click, this,
                platform::GuardedSlot([this] { RadioGroup3Click(); }));
    connect(ScaleModeRadioGroup, &platform::RadioGroup::Click, this,
            platform::GuardedSlot([this] { ScaleModeRadioGroupClick(); }));
    connect(ComboBox1, &QComboBox::activated, this, platform::GuardedSlot([this] { ComboBox1Change(); }));
    connect(Redraw, &QPushButton::clicked, this, platform::GuardedSlot([] {
                if (FunctionsForm) FunctionsForm->BitBtn1Click(nullptr);
            }));
    connect(SpeedButton1, &QAbstractButton::clicked, this, platform::GuardedSlot([] {
                if (MainForm) MainForm->Help2Click();
            }));
    // The dialog filters the focus events of all six edits for the check made on leaving an edit.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, editphimin, editphimax})
        edit->installEventFilter(this);
}

void TSettingsForm::init(const QRect& bounds, bool down, bool visible) {
    // With no entries, index 0 does not exist, and the chooser keeps no selection.
    ComboBox1->setCurrentIndex(0);
    PlaceToolWindowAtStart(*this, *ontop, bounds, down, visible);
}

bool TSettingsForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) platform::Guarded([this] { FormActivate(); });
    return QDialog::event(event);
}

bool TSettingsForm::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // Switching to another window or opening a popup neither enters nor leaves an edit.
    if (edit && focus && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The text is saved on entry so it can be restored after a bad edit.
        if (event->type() == QEvent::FocusIn) Edit3Enter(*edit);
        if (event->type() == QEvent::FocusOut) platform::Guarded([this, edit] { Edit3Exit(*edit); });
    }
    return QDialog::eventFilter(watched, event);
}

void TSettingsForm::Edit3Enter(QLineEdit& edit) { atext = edit.text().toStdString(); }

void TSettingsForm::Edit3Exit(QLineEdit& edit) {
    // strtoextended gives NaN for text that is not a number. In that case the message is shown and
    // the text saved on entry is put back.
    if (!std::isnan(strtoextended(edit.text().toStdString()))) return;
    platform::ShowMessage("This input data is wrong! Please correct.");
    edit.setText(QString::fromStdString(atext));
}

void TSettingsForm::ScaleModeRadioGroupClick() {
    static constexpr TScale kModes[] = {stuser, streference, stglobal};
    const int index = ScaleModeRadioGroup->ItemIndex();
    // The index is checked against the three modes; -1, meaning no selection, does nothing.
    if (PreviewForm && index >= 0 && index < 3) PreviewForm->SetScalemode(kModes[index]);
}

void TSettingsForm::ShowScalemode(TScale v) {
    // The mode value is used directly as the button index, in the same order as kModes: user 0,
    // reference 1, global 2.
    ScaleModeRadioGroup->SetItemIndex(v);
    ScaleModeRadioGroup->setEnabled(true);
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) edit->setEnabled(v == stuser);
    // In the reference mode the chooser takes the place of the range group.
    GroupBox9->setVisible(v != streference);
    ComboBox1->setVisible(v == streference);
}

bool TSettingsForm::get_options() {
    // Both status values are reset before reading, even if a read fails.
    ErrorNumber = 0;
    CurrentViewState().gridStatus = 0;
    TPlotView& main = *MainView;
    // An edit that holds no number leaves its field, and the fields after it, as they were:
    // a NaN kept there would be drawn from and saved.
    auto read = [](const QLineEdit* edit, Extended& field) {
        const Extended value = strtoextended(edit->text().toStdString());
        if (std::isnan(value)) return false;
        field = value;
        return true;
    };
    // The order is variable, x, then y. A failure returns false at once, so earlier fields keep
    // their new values and later ones their old values.
    if (!read(editphimin, main.phimin) || !read(editphimax, main.phimax)) return false;
    if (main.phimax < main.phimin) SwapExtended(main.phimin, main.phimax);
    // Equal bounds are pulled apart by 1e-18 on each side. For example, 5 and 5 become 5-1e-18 and
    // 5+1e-18, so the range is never empty.
    if (std::fabs(main.phimax - main.phimin) < 1e-18L) {
        main.phimin -= 1e-18L;
        main.phimax += 1e-18L;
    }
    if (!read(Edit3, main.xmin) || !read(Edit4, main.xmax)) return false;
    if (main.xmin >= main.xmax) SwapExtended(main.xmin, main.xmax);
    if (!read(Edit1, main.ymin) || !read(Edit2, main.ymax)) return false;
    if (main.ymin >= main.ymax) SwapExtended(main.ymin, main.ymax);
    return true;
}

void TSettingsForm::setphiminphimax() {
    // The inverse of get_options: every edit is written from the main view, which must exist.
    const TPlotView& main = *MainView;
    editphimin->setText(EditText(main.phimin));
    editphimax->setText(EditText(main.phimax));
    Edit1->setText(EditText(main.ymin));
    Edit2->setText(EditText(main.ymax));
    Edit3->setText(EditText(main.xmin));
    Edit4->setText(EditText(main.xmax));
}
