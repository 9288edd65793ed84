/*
 * Builds the line-style dialog with fixed geometry. Each activation fills it from CurrentItem:
 * function combos listing the valid functions, the definitions, and the colour, pen, width, marker
 * and sample count. Definition edits are mirrored into the function editor's input line and
 * entered there as if Enter had been pressed. The marker choice is written at once. OK first
 * checks the sample bounds, then writes changed fields into the item, takes the chosen functions,
 * enters edited definitions and commits. Cancel restores the editor's input line and still
 * commits. edit_ is created on show and consumed by CommitChanges, and applying_ stops activations
 * from refilling the controls during OK.
 */
#include "editor/styles_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "editor/color_shape.h"
#include "editor/document_edit.h"
#include "editor/form_activation.h"
#include "editor/functions_form.h"
#include "editor/item_validation.h"
#include "editor/kind_pictures.h"
#include "editor/message_window.h"
#include "editor/owner_draw_combo.h"
#include "editor/parameter_form.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/document_bounds.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/sample_bounds.h"
#include "model/value_conversions.h"
#include "model/window_requests.h"
#include "platform/canvas.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "views/bar_button.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"
#include "views/point_markers.h"
#include "views/view_state.h"

// The dialog instance, null at start.
TStylesForm* StylesForm = nullptr;

namespace {

// Height 307 shows one function group; Panel3 sits at y 307, so it becomes visible only at the 463
// height used for two functions.
constexpr int kWidth = 470;
constexpr int kHeightOneFunction = 307;
constexpr int kHeightTwoFunctions = 463;
constexpr int kMinSamples = 2;
// Marker combo entries 0 to 16, each index read as a TPunkteModus.
constexpr int kMarkerEntries = 17;

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Typed and set text alike shows in capitals.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts anything, so the validator never refuses text.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

QLabel* TaggedLabel(QWidget* parent, int tag, const char* text, int x, int y) {
    auto* label = new QLabel(text, parent);
    platform::SetTag(*label, tag);
    // Every tagged label gets the same 140 by 16 box.
    label->setGeometry(x, y, 140, 16);
    return label;
}

// The group of one function: its choice, definition, flat term and parameter button.
QGroupBox* FunctionGroup(QWidget* panel, QComboBox*& combo, QLineEdit*& edit, QPlainTextEdit*& memo,
                         QPushButton*& parameters) {
    auto* group = new QGroupBox(panel);
    group->setGeometry(0, 0, panel->width(), panel->height());
    combo = new QComboBox(group);
    combo->setGeometry(10, 20, 150, 23);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    parameters = new QPushButton("Change Parameter", group);
    platform::SetTag(*parameters, kTagChangeParameter);
    parameters->setGeometry(168, 19, 118, 25);
    parameters->setAutoDefault(false);
    edit = new QLineEdit(group);
    edit->setGeometry(10, 52, 276, 21);
    // The flat term is shown, not edited.
    auto* memoPanel = new QWidget(group);
    // The memo panel fills the group below the edit, leaving 10 pixels at the bottom; disabling
    // the panel disables the memo inside it as well.
    memoPanel->setGeometry(10, 80, 276, panel->height() - 90);
    memoPanel->setEnabled(false);
    memo = new QPlainTextEdit(memoPanel);
    memo->setGeometry(0, 0, memoPanel->width(), memoPanel->height());
    return group;
}

void ShowFunction(TFunktion& f, const std::string& definition, QLineEdit& edit, QPlainTextEdit& memo,
                  QComboBox& combo, QPushButton& parameters) {
    edit.setText(Q(definition));
    const std::string flat = f.Leftname() + "=" + f.Flatterm();
    memo.setPlainText(Q(flat));
    // findText gives -1 for a name not listed, which leaves no entry chosen while the edit text
    // still shows the name.
    combo.setCurrentIndex(combo.findText(Q(f.Leftname())));
    combo.setEditText(Q(f.Leftname()));
    // The parameter button shows only for a function with dependence parameters.
    parameters.setVisible(!f.getDependenceParams().Empty());
    // Flat terms longer than 200 characters get a permanent scroll bar.
    memo.setVerticalScrollBarPolicy(flat.size() > 200 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// The valid function listed in a function combo under its Leftname.
std::shared_ptr<TFunktion> ChosenFunction(const QComboBox& combo) {
    if (combo.currentIndex() < 0) return nullptr;
    // Reads the text of the chosen entry, not the typed edit text, so a name typed but not chosen
    // counts for nothing; if two valid functions share a Leftname, the first one found wins.
    const std::string leftname = S(combo.itemText(combo.currentIndex()));
    const auto functions = ValidFunctions();
    const auto found =
        std::ranges::find_if(functions, [&](const auto& f) { return f->Leftname() == leftname; });
    return found != functions.end() ? *found : nullptr;
}

void SetEditorInputLine(const QString& text) {
    if (FunctionsForm) FunctionsForm->ed_EingabeFunktion->setText(text);
}

// The editor's input handling, as if Enter had been pressed in its input line.
void EnterIntoEditor(QLineEdit& edit) {
    if (!FunctionsForm) return;
    SetEditorInputLine(edit.text());
    char Key = TFunctionsForm::Enter;
    FunctionsForm->ed_EingabeFunktionKeyPress(&edit, Key);
}

// A valid item of one or two functions takes the functions chosen in the combos.
bool TakesChosenFunctions(const TFktItem& item) {
    // ftfxy items take no function from the combos.
    return item.Item_Valid && (item.fkttyp() == fty || item.fkttyp() == ftxtyt);
}

}  // namespace

TStylesForm::TStylesForm(QWidget* parent)
    : TActivatingDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    platform::SetTag(*this, kTagLinestyleWindow);
    setWindowTitle("Linestyle Window");
    // Starts at the one-function height; FormShow resizes for the item.
    setFixedSize(kWidth, kHeightOneFunction);
    platform::OpenCentred(*this);

    ontop = new TBarButton(this);
    ontop->setGeometry(438, 8, 24, 24);
    ontop->setCheckable(true);
    ontop->setChecked(true);
    ontop->setEnabled(false);
    ontop->setText("^");
    SpeedButton1 = new TBarButton(this);
    SpeedButton1->setGeometry(438, 36, 24, 24);
    SpeedButton1->setText("?");

    Panel1 = new QWidget(this);
    Panel1->setGeometry(8, 8, 296, 170);
    GroupBox1 = FunctionGroup(Panel1, Funktion1combo, Edit1, Memo1, Button2);
    GroupBox1->setTitle("y(x)");

    Panel3 = new QWidget(this);
    Panel3->setGeometry(8, kHeightOneFunction, 296, 150);
    GroupBox2 = FunctionGroup(Panel3, Funktion2combo, Edit2, Memo2, Button4);
    GroupBox2->setTitle("y(t)");
    Edit2->setValidator(new UpperCaseValidator(Edit2));

    Label1 = TaggedLabel(this, kTagFunctionType, "Functiontype", 312, 8);
    Image1 = new QLabel(this);
    Image1->setGeometry(312, 26, 64, 64);

    Button1 = new QPushButton("Change Color", this);
    platform::SetTag(*Button1, kTagChangeColor);
    Button1->setGeometry(312, 104, 100, 25);
    Shape1 = new TColorShape(this);
    Shape1->setGeometry(420, 104, 42, 25);

    Label2 = TaggedLabel(this, kTagLineType, "Linetype", 8, 186);
    ComboBox1 = new OwnerDrawCombo(
        this, [this](platform::Canvas& canvas, int index, const platform::TRect& rect, bool selected) {
            ComboBox1DrawItem(canvas, index, rect, selected, false);
        });
    ComboBox1->setGeometry(8, 204, 140, 22);
    // Line-type entries 0 to 5 are pen styles; width entries 1 to 6 are drawn at index + 1 pixels.
    for (int i = 0; i <= 5; ++i) ComboBox1->addItem(QString::number(i));

    Label3 = TaggedLabel(this, kTagPenWidth, "Penwidth", 160, 186);
    ComboBox2 = new OwnerDrawCombo(
        this, [this](platform::Canvas& canvas, int index, const platform::TRect& rect, bool selected) {
            ComboBox1DrawItem(canvas, index, rect, selected, true);
        });
    ComboBox2->setGeometry(160, 204, 140, 22);
    for (int i = 1; i <= 6; ++i) ComboBox2->addItem(QString::number(i));

    Label4 = TaggedLabel(this, kTagMarks, "&Marks", 8, 232);
    ComboBox3 =
        new OwnerDrawCombo(this, [this](platform::Canvas& canvas, int index, const platform::TRect& rect,
                                        bool selected) { ComboBox3DrawItem(canvas, index, rect, selected); });
    ComboBox3->setGeometry(8, 250, 140, 22);
    for (int i = 0; i < kMarkerEntries; ++i) ComboBox3->addItem(QString::number(i));
    Label4->setBuddy(ComboBox3);

    Label5 = TaggedLabel(this, kTagResolution, "Resolution", 160, 232);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setGeometry(160, 250, 140, 22);
    ComboBox4->setEditable(true);
    ComboBox4->setInsertPolicy(QComboBox::NoInsert);
    // The number typed is the number taken, not the first choice it begins.
    ComboBox4->setCompleter(nullptr);
    for (const char* count :
         {"10", "100", "200", "500", "1000", "2000", "5000", "10000", "20000", "50000", "100000"})
        ComboBox4->addItem(count);

    okbtn = new QPushButton("OK", this);
    okbtn->setGeometry(312, 248, 70, 25);
    // None of the buttons becomes the dialog's default when focused, so Enter does not press one.
    okbtn->setAutoDefault(false);
    BitBtn2 = new QPushButton("&Cancel", this);
    platform::SetTag(*BitBtn2, kTagCancel);
    BitBtn2->setGeometry(390, 248, 72, 25);
    BitBtn2->setAutoDefault(false);
    Button1->setAutoDefault(false);

    connect(SpeedButton1, &QToolButton::clicked, this, platform::GuardedSlot(ShowProgramHelp));
    connect(Button1, &QPushButton::clicked, this, platform::GuardedSlot([this] { Button1Click(); }));
    // Clicking the colour swatch works like the Change Color button.
    connect(Shape1, &TColorShape::MouseDown, this, platform::GuardedSlot([this] { Button1Click(); }));
    connect(ComboBox3, &QComboBox::activated, this, platform::GuardedSlot([this] { ComboBox3Change(); }));
    connect(Funktion1combo, &QComboBox::activated, this,
            platform::GuardedSlot([this] { Funktion1comboChange(); }));
    connect(Funktion2combo, &QComboBox::activated, this,
            platform::GuardedSlot([this] { Funktion2comboChange(); }));
    // Both edits share one handler, which tells them apart by the sender.
    connect(Edit1, &QLineEdit::textChanged, this, platform::GuardedSlot([this] { Edit1Change(Edit1); }));
    connect(Edit2, &QLineEdit::textChanged, this, platform::GuardedSlot([this] { Edit1Change(Edit2); }));
    connect(Button2, &QPushButton::clicked, this, platform::GuardedSlot([this] { Button2Click(Button2); }));
    connect(Button4, &QPushButton::clicked, this, platform::GuardedSlot([this] { Button2Click(Button4); }));
    connect(okbtn, &QPushButton::clicked, this, platform::GuardedSlot([this] { okbtnClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, platform::GuardedSlot([this] { BitBtn2Click(); }));
    // Lets eventFilter catch Enter in the definition edits.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

// Return or Enter in a definition edit is entered into the function editor and consumed by
// returning true, so QDialog never sees it and cannot close the dialog; every other event passes
// on.
bool TStylesForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* edit = static_cast<QLineEdit*>(watched);
            platform::Guarded([this, edit] { Edit1KeyPress(edit); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TStylesForm::FormShow() {
    // A fresh DocumentEdit per showing; CommitChanges commits only if it reports Changed.
    edit_.emplace();
    // The keyboard starts on the line type, where it shows: the small buttons above show
    // no focus.
    ComboBox1->setFocus();
    const bool two = CurrentItem && CurrentItem->Funktion1 && CurrentItem->Funktion2;
    const QSize size(kWidth, two ? kHeightTwoFunctions : kHeightOneFunction);
    // When the size already fits, the dialog is not placed again.
    if (size == this->size()) return;
    setFixedSize(size);
    platform::PlaceDialog(*this);
}

void TStylesForm::FormActivate() {
    // OK shows messages and recalculates the plots; the activations that follow must not
    // refill the controls from the item while OK still reads them.
    if (applying_) return;
    // Clears the modified flags and saves the editor's input line so that Cancel can restore it.
    Funktion1mod = false;
    Funktion2mod = false;
    Edit1_sav = FunctionsForm ? S(FunctionsForm->ed_EingabeFunktion->text()) : std::string();

    // The combos are rebuilt from the valid functions on each activation, in the same order.
    Funktion1combo->clear();
    Funktion2combo->clear();
    for (const auto& f : ValidFunctions()) {
        Funktion1combo->addItem(Q(f->Leftname()));
        Funktion2combo->addItem(Q(f->Leftname()));
    }
    // With no item, the other controls keep whatever they showed before.
    if (!CurrentItem) return;

    if (const auto& F = CurrentItem->Funktion1) {
        // The first function shows its InputString and the second its Fullstring.
        ShowFunction(*F, F->InputString(), *Edit1, *Memo1, *Funktion1combo, *Button2);
        Panel1->show();
    } else {
        Panel1->hide();
    }
    if (const auto& G = CurrentItem->Funktion2) {
        ShowFunction(*G, G->Fullstring(), *Edit2, *Memo2, *Funktion2combo, *Button4);
        Panel3->show();
    } else {
        Panel3->hide();
    }

    Shape1->SetBrushColor(CurrentItem->Color);
    RepaintStyleCombos();
    ComboBox1->setCurrentIndex(CurrentItem->PenTyp);
    // Breite runs from 1 to 6, so a width of 3 selects index 2.
    ComboBox2->setCurrentIndex(CurrentItem->Breite - 1);
    ComboBox3->setCurrentIndex(CurrentItem->Punktemarkierung);
    // The count goes in as edit text, so a count that is not among the listed choices still shows.
    ComboBox4->setEditText(QString::number(CurrentItem->n()));
    ShowKind();
}

void TStylesForm::ShowKind() {
    // ftfxy keeps the group titles from before; ShowKind expects a non-null CurrentItem.
    const bool polar = GridTypeRow(CurrentGridId()).polar;
    switch (CurrentItem->fkttyp()) {
        case fty:
            ImageName = polar ? "R_PHI" : "Y";
            GroupBox1->setTitle(polar ? "r(phi)" : "y(x)");
            break;
        case ftxtyt:
            ImageName = polar ? "RTPHIT" : "XTYT";
            // On the polar grid the first function gives the angle, as x gives it for r(phi).
            GroupBox1->setTitle(polar ? "phi(t)" : "x(t)");
            GroupBox2->setTitle(polar ? "r(t)" : "y(t)");
            break;
        case ftfxy:
            ImageName = polar ? "FPHIR" : "FXY";
            break;
    }
    Image1->setPixmap(QPixmap::fromImage(KindPicture(ImageName)));
}

void TStylesForm::Button1Click() {
    // A cancelled colour prompt changes nothing; the colour lives only in Shape1 until OK.
    if (const auto color = platform::PromptColor(Shape1->BrushColor())) {
        Shape1->SetBrushColor(*color);
        // The style combos draw their samples in Shape1's colour, so they must repaint.
        RepaintStyleCombos();
    }
}

void TStylesForm::RepaintStyleCombos() {
    ComboBox1->update();
    ComboBox2->update();
    ComboBox3->update();
}

void TStylesForm::ComboBox1DrawItem(platform::Canvas& canvas, int Index, const platform::TRect& Rect,
                                    bool selected, bool widths) {
    canvas.Brush.Color = selected ? platform::clHighlight : platform::clWhite;
    canvas.FillRect(Rect);
    canvas.Pen.Color = Shape1->BrushColor();
    // For widths the index becomes a solid pen of index + 1 pixels; otherwise the index is the pen
    // style at width 1.
    canvas.Pen.Style = widths ? platform::psSolid : static_cast<platform::TPenStyle>(Index);
    canvas.Pen.Width = widths ? Index + 1 : 1;
    canvas.MoveTo(Rect.Left + 10, Rect.Top + 7);
    canvas.LineTo(Rect.Right - 10, Rect.Top + 7);
}

void TStylesForm::ComboBox3DrawItem(platform::Canvas& canvas, int Index, const platform::TRect& Rect,
                                    bool selected) {
    canvas.Brush.Color = selected ? platform::clHighlight : platform::clWhite;
    canvas.FillRect(Rect);
    canvas.Pen.Color = Shape1->BrushColor();
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Width = 1;
    // The centre of the row: a row from 0 to 22 gives cy 11.
    const int cx = (Rect.Left + Rect.Right) / 2;
    const int cy = (Rect.Top + Rect.Bottom) / 2;
    // The markers sit on the line, which they cover with the background inside.
    if (Index == bmverbunden || Index >= bmKreise) {
        canvas.MoveTo(Rect.Left + 10, cy);
        canvas.LineTo(Rect.Right - 10, cy);
    }
    switch (Index) {
        case bmallePunkte:
            // Six 8-pixel circles spaced 10 pixels apart from the left edge.
            for (int i = 0; i < 6; ++i)
                canvas.Ellipse(Rect.Left + 10 + 10 * i, cy - 4, Rect.Left + 18 + 10 * i, cy + 4);
            break;
        case bmhisto: {
            std::string text;
            CatalogText(kHistogramText, text);
            canvas.TextOut(Rect.Left + 10, Rect.Top, text);
            break;
        }
        default:
            // When DrawShapeMarker returns true, nothing more is drawn for this entry.
            if (DrawShapeMarker(canvas, static_cast<TPunkteModus>(Index), cx, cy)) break;
            if (Index >= bm1 && Index <= bm9)
                canvas.TextOut(cx - 3, Rect.Top, std::to_string(Index - bm1 + 1));
            break;
    }
}

void TStylesForm::ComboBox3Change() {
    const auto marker = static_cast<TPunkteModus>(ComboBox3->currentIndex());
    if (!CurrentItem || CurrentItem->Punktemarkierung == marker) return;
    // Taken at once and kept on Cancel; marked when the dialog closes, so that a marker
    // chosen and then chosen back changes nothing.
    CurrentItem->Punktemarkierung = marker;
}

void TStylesForm::Funktion1comboChange() {
    const auto f = ChosenFunction(*Funktion1combo);
    if (!f) return;
    // setText fires textChanged when the text differs, which runs Edit1Change, mirrors the
    // definition into the editor's input line and sets the modified flag that OK acts on.
    CurrentFunktion = f;
    Edit1->setText(Q(f->Fullstring()));
    Memo1->setPlainText(Q(f->Leftname() + "=" + f->Flatterm()));
}

void TStylesForm::Funktion2comboChange() {
    const auto f = ChosenFunction(*Funktion2combo);
    if (!f) return;
    CurrentFunktion = f;
    Edit2->setText(Q(f->Fullstring()));
    Memo2->setPlainText(Q(f->Leftname() + "=" + f->Flatterm()));
}

void TStylesForm::Edit1Change(QLineEdit* Sender) {
    // The editor's input line follows every keystroke; Cancel puts back Edit1_sav.
    SetEditorInputLine(Sender->text());
    (Sender == Edit1 ? Funktion1mod : Funktion2mod) = true;
}

// Enter applies the definition at once, so it stays even when the dialog is cancelled.
void TStylesForm::Edit1KeyPress(QLineEdit* Sender) { EnterIntoEditor(*Sender); }

void TStylesForm::Button2Click(QPushButton* Sender) {
    if (!CurrentItem) return;
    // Points CurrentFunktion at the item's own function, not at the function chosen in the combo.
    CurrentFunktion = Sender == Button2 ? CurrentItem->Funktion1 : CurrentItem->Funktion2;
    // The dialog itself refuses what it cannot store and stays open for it.
    EditParameters();
}

void TStylesForm::okbtnClick() {
    if (!CurrentItem) {
        // With no item there is nothing to take and the dialog simply closes.
        done(platform::mrOk);
        return;
    }
    TFktItem& item = *CurrentItem;
    const std::optional<int> typed = TypedSampleCount();
    // More samples than the item or the document may hold, through the count or a function
    // with more parameter values, are refused before anything changes, and the dialog stays
    // open for another choice.
    const std::string beyond = ChoiceBeyondBounds(typed);
    if (!beyond.empty()) {
        platform::ShowMessage(beyond);
        return;
    }
    // applying_ is true until okbtnClick returns, by any path.
    const QScopedValueRollback applying(applying_, true);
    // Every change that differs from the item marks the document changed.
    auto take = [](auto& field, auto value) {
        if (field == value) return;
        field = value;
        MarkFileChanged(true);
    };
    take(item.Color, Shape1->BrushColor());
    // A style that no entry shows (from a file) stays as it is unless another is chosen.
    if (ComboBox1->currentIndex() >= 0)
        take(item.PenTyp, static_cast<platform::TPenStyle>(ComboBox1->currentIndex()));
    if (ComboBox2->currentIndex() >= 0)
        take(item.Breite, static_cast<std::uint8_t>(ComboBox2->currentIndex() + 1));
    if (ComboBox3->currentIndex() >= 0)
        take(item.Punktemarkierung, static_cast<TPunkteModus>(ComboBox3->currentIndex()));

    if (!typed) {
        // An unreadable count shows the item's count again and closes without taking the chosen
        // functions or the edited definitions.
        ComboBox4->setEditText(QString::number(item.n()));
        CommitChanges();
        done(platform::mrOk);
        return;
    }
    int count = *typed;
    // Out-of-range counts are clamped and the box shows the clamped value: 300000 becomes
    // kMaxCurveSamples and 1 becomes 2, each with a message.
    if (count > kMaxCurveSamples) {
        count = kMaxCurveSamples;
        ComboBox4->setEditText(QString::number(count));
        ShowMeldung(Language, kTooManySamples, kButtonsOk);
    } else if (count < kMinSamples) {
        count = kMinSamples;
        ComboBox4->setEditText(QString::number(count));
        ShowMeldung(Language, kTooFewSamples, kButtonsOk);
    }
    if (count != item.n()) {
        item.SetN(count);
        MarkFileChanged(true);
    }

    const std::shared_ptr<TFunktion> firstBefore = item.Funktion1;
    // A y(x) item also hands its colour, pen, width and marker to the chosen function.
    if (TakesChosenFunctions(item) && item.fkttyp() == fty) {
        if (const auto f = ChosenFunction(*Funktion1combo)) {
            take(item.Funktion1, f);
            f->SetLinienfarbe(item.Color);
            f->SetLinienart(item.PenTyp);
            f->SetStrichstaerke(item.Breite);
            f->SetPunkteMarkierung(item.Punktemarkierung);
        }
    } else if (TakesChosenFunctions(item)) {
        if (const auto f = ChosenFunction(*Funktion1combo)) take(item.Funktion1, f);
        if (const auto g = ChosenFunction(*Funktion2combo)) take(item.Funktion2, g);
    }
    // Saved with the item, and what a reopened document takes from the function.
    if (item.Funktion1 != firstBefore) {
        SizeToItsParameters(item);
        if (FunctionsForm) FunctionsForm->Animatebutton();
    }

    // The definition input marks the document when a definition changes it.
    if (Funktion1mod) {
        // The edit's text is entered as a definition in the function editor, which marks the
        // document when that changes it.
        EnterIntoEditor(*Edit1);
        Funktion1mod = false;
    }
    if (Funktion2mod) {
        EnterIntoEditor(*Edit2);
        Funktion2mod = false;
    }

    CommitChanges();
    done(platform::mrOk);
}

void TStylesForm::CommitChanges() {
    // Does nothing without a pending edit or when nothing changed. The reset makes a second call a
    // no-op until the next FormShow.
    if (!edit_ || !edit_->Changed()) return;
    edit_.reset();
    MarkFileChanged(true);
    RecalcBothWindows();
    RefreshLegend();
    if (FunctionsForm) FunctionsForm->update();
}

std::string TStylesForm::ChoiceBeyondBounds(std::optional<int> typed) const {
    const TFktItem& item = *CurrentItem;
    // A scratch item that holds the functions OK would take: the first combo's choice for one or
    // two functions, and the second only for x(t), y(t).
    TFktItem chosen;
    chosen.Funktion1 = item.Funktion1;
    chosen.Funktion2 = item.Funktion2;
    if (TakesChosenFunctions(item)) {
        if (const auto f = ChosenFunction(*Funktion1combo)) chosen.Funktion1 = f;
        if (item.fkttyp() == ftxtyt)
            if (const auto g = ChosenFunction(*Funktion2combo)) chosen.Funktion2 = g;
    }
    // The count is clamped as OK clamps it, so 1 is checked as 2; with no count typed, the item's
    // own count is used.
    const int samples = typed ? std::clamp(*typed, kMinSamples, kMaxCurveSamples) : item.n();
    // Only what grows can pass a bound the item kept so far.
    if (ItemSamples(chosen, samples) <= ItemSamples(item, item.n())) return {};
    return SamplesBeyondBounds(chosen, samples, &item);
}

std::optional<int> TStylesForm::TypedSampleCount() const {
    try {
        // StrToInt throwing on text such as "abc" gives no value, while "500" gives 500.
        return StrToInt(S(ComboBox4->currentText()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void TStylesForm::BitBtn2Click() {
    // Undoes the mirroring that Edit1Change did while typing.
    SetEditorInputLine(Q(Edit1_sav));
    // The marker and definitions entered with Enter stay.
    CommitChanges();
    done(platform::mrCancel);
}

void TStylesForm::reject() { BitBtn2Click(); }
