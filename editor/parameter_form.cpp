/*
 * Edits the parameters that CurrentFunktion depends on in a dialog, working directly on the global
 * ParameterList. FormShow snapshots ParameterList into acopyParameterHandlerList and fills the
 * combo with the parameter names. ShowParameterItem loads one parameter into the controls, and
 * Apply checks them and stores them back. Switching the combo line or pressing OK first applies
 * the line given by ParameterComboIndex; Cancel rebuilds ParameterList from the snapshot. After
 * each accepted store or restore, the items' point lists are resized to the new value counts.
 */
#include "editor/parameter_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>

#include "editor/form_activation.h"
#include "editor/functions_form.h"
#include "editor/input_checks.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/sample_bounds.h"
#include "model/value_conversions.h"
#include "model/value_list_file.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/number_text.h"
#include "platform/radio_group.h"
#include "platform/string_list.h"
#include "platform/text_file.h"

TParameterForm* ParameterForm = nullptr;
int ParameterComboIndex = 0;

namespace {

// Description and pattern pairs shared by Browse, Load and Save.
constexpr char kListFilter[] = "Listendateien|*.fx1|Alle|*.*";
constexpr char kListFileName[] = "Liste.fx1";

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }
QString NumberText(Extended value) { return Q(platform::FormatGeneral(value)); }

// Copies leave out the file values and the animation mark; what Cancel gives back must not.
void TakeOverFileValuesAndMark(TParameterItem& copy, const TParameterItem& original) {
    copy.SetWerte_in_File_List(original.Werte_in_File_List());
    copy.fParameter_is_animated = original.fParameter_is_animated;
}

platform::StringList MemoLines(const QPlainTextEdit& memo) {
    platform::StringList lines;
    lines.SetText(S(memo.toPlainText()));
    return lines;
}

void SetMemoLines(QPlainTextEdit& memo, const platform::StringList& lines) {
    std::string text;
    // Lines are joined with "\n" and no newline follows the last, so an empty list gives an empty
    // memo.
    for (int i = 0; i < lines.Count(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
    memo.setPlainText(Q(text));
}

// The function editor commits its definitions again when it is left, so that the plots and
// the document's changed mark follow what was changed here.
void MarkEditorModified() {
    if (FunctionsForm) FunctionsForm->ed_EingabeFunktion->setModified(true);
}

// The cursor goes to the start of line index of the memo, which takes the focus.
void PutCursorOnLine(QPlainTextEdit& memo, int index) {
    // Lines count from 0, as the blocks of the memo's document do.
    QTextCursor cursor(memo.document()->findBlockByNumber(index));
    memo.setTextCursor(cursor);
    memo.setFocus();
}

void FocusAll(QLineEdit& edit) {
    edit.setFocus();
    // Selecting the whole text lets the user type straight over the refused value.
    edit.selectAll();
}

// The value list holds numbers only, no more than a parameter may have; shows the first
// line that is none and puts the cursor there.
bool ValueListUsable(const std::string& name, QPlainTextEdit& memo) {
    const platform::StringList lines = MemoLines(memo);
    // The count is checked before the numbers, so a list that is too long is refused even when
    // every line is a number.
    if (lines.Count() > kMaxParameterValues) {
        platform::ShowMessage(TooManyParameterValues(name, lines.Count()));
        // Line index kMaxParameterValues is the first line beyond the limit, counting from 0. With
        // a limit of 100 and 101 lines, the cursor goes to the 101st.
        PutCursorOnLine(memo, kMaxParameterValues);
        return false;
    }
    for (int i = 0; i < lines.Count(); ++i) {
        // A line strtoextended cannot read comes back as NaN. The message numbers lines from 1,
        // while the cursor index counts from 0.
        if (std::isnan(strtoextended(lines[i]))) {
            platform::ShowMessage("Line " + std::to_string(i + 1) +
                                  " of the value list is no number: " + lines[i]);
            PutCursorOnLine(memo, i);
            return false;
        }
    }
    return true;
}

// The number an edit holds, or nothing after the conversion error's message with the cursor
// in that edit.
template <class Number>
std::optional<Number> Converted(QLineEdit& edit, Number (*convert)(std::string_view)) {
    try {
        // convert throws for a text it cannot read, and its message is shown as it stands.
        return convert(S(edit.text()));
    } catch (const std::exception& error) {
        platform::ShowMessage(error.what());
        FocusAll(edit);
        return std::nullopt;
    }
}

// Every source of the parameter within its bound, and every item within its own and the
// document's; shows what is beyond.
bool ParameterWithinBounds(const TParameterItem& item) {
    // Both the series count and the file count are checked, whichever source is selected, so a
    // long value file is refused even while the list is in use.
    const int values = std::max(item.ParameterAnzahlbetweenStartStop(), item.ParameterAnzahl_in_File());
    if (values > kMaxParameterValues) {
        platform::ShowMessage(TooManyParameterValues(item.ParameterName(), values));
        return false;
    }
    const std::string beyond = DocumentBeyondBounds();
    // A non-empty text from DocumentBeyondBounds is shown and refuses the store.
    if (!beyond.empty()) platform::ShowMessage(beyond);
    return beyond.empty();
}

// Every item's point lists follow the value counts of its functions' parameters.
void ResizeItemsToParameterCounts() {
    for (int i = 0; i < ItemList.Count(); ++i) {
        TFktItem& item = *ItemList[i];
        // Items without a first function keep their point lists as they are.
        if (!item.Funktion1) continue;
        // Example: functions with 3 and 4 parameter values give 12 point lists. Without Funktion2,
        // the first count stands alone.
        int c = SaturatedProduct(item.Funktion1->getParameterCount(),
                                 item.Funktion2 ? item.Funktion2->getParameterCount() : 1);
        // A count of 0 still keeps one entry in both FeldListenListem and FeldListenListep.
        if (c == 0) c = 1;
        item.FeldlistenListeanpassen(item.FeldListenListem, c);
        item.FeldlistenListeanpassen(item.FeldListenListep, c);
    }
}

QLabel* SeriesLabel(QWidget* parent, int tag, const char* text, int y) {
    auto* label = new QLabel(text, parent);
    platform::SetTag(*label, tag);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(15);
    label->setFont(font);
    label->setGeometry(8, y, 200, 18);
    return label;
}

QLineEdit* SeriesEdit(QWidget* parent, int y) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(8, y, 150, 21);
    return edit;
}

}  // namespace

TParameterForm::TParameterForm(QWidget* parent) : TActivatingDialog(parent, Qt::Tool) {
    platform::SetTag(*this, kTagParameterWindow);
    setWindowTitle("Parameter Window");
    // Made always on top in its design, but a normal window from the start.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setFixedSize(266, 462);
    platform::OpenCentred(*this);

    Label1 = new QLabel("Parameter", this);
    platform::SetTag(*Label1, kTagParameter);
    Label1->setGeometry(16, 16, 177, 16);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(16, 32, 177, 23);

    RadioGroup1 = new platform::RadioGroup(this);
    platform::SetTag(*RadioGroup1, kTagParameter);
    RadioGroup1->setTitle("Parameter");
    RadioGroup1->SetItems({"from List", "automatic", "from File"});
    RadioGroup1->setGeometry(24, 80, 169, 97);
    RadioGroup1->SetItemIndex(ptfromList);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(24, 200, 177, 153);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A value a line: Tab leaves the list for the next control instead of typing a gap.
    Memo1->setTabChangesFocus(true);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    // Panel1 and Panel2 lie over the memo's area; RadioGroup1Click shows only the control for the
    // selected source.
    Panel1 = new QWidget(this);
    Panel1->setGeometry(16, 216, 225, 145);
    Label5 = SeriesLabel(Panel1, kTagStartValue, "Start value", 0);
    Edit4 = SeriesEdit(Panel1, 20);
    Label6 = SeriesLabel(Panel1, kTagStopValue, "Stop value", 48);
    Edit5 = SeriesEdit(Panel1, 68);
    Label7 = SeriesLabel(Panel1, kTagCount, "Count", 96);
    Edit6 = SeriesEdit(Panel1, 116);
    Panel1->hide();

    Panel2 = new QWidget(this);
    Panel2->setGeometry(24, 200, 201, 153);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setGeometry(0, 8, 185, 21);
    Button1 = new QPushButton("Browse", Panel2);
    platform::SetTag(*Button1, kTagBrowse);
    Button1->setGeometry(0, 40, 75, 25);
    Panel2->hide();

    AnimateCheckBox = new QCheckBox("animate Parameter.", this);
    platform::SetTag(*AnimateCheckBox, kTagAnimateParameter);
    AnimateCheckBox->setGeometry(24, 376, 200, 17);
    AnimateCheckBox->setChecked(true);

    ok = new QPushButton("&OK", this);
    ok->setGeometry(36, 404, 75, 25);
    ok->setDefault(true);
    Abbrechen = new QPushButton("&Cancel", this);
    platform::SetTag(*Abbrechen, kTagCancel);
    Abbrechen->setGeometry(156, 404, 75, 25);

    PopupMenu1 = new QMenu(this);
    Laden1 = PopupMenu1->addAction("Load");
    platform::SetTag(*Laden1, kTagLoadValues);
    Speichern1 = PopupMenu1->addAction("Save");
    platform::SetTag(*Speichern1, kTagSaveValues);

    auto guarded = [this](void (TParameterForm::*handler)()) {
        // Each combo, button and menu handler runs inside platform::Guarded; the text-change
        // handler below is connected directly.
        return [this, handler] { platform::Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TParameterForm::ComboBox1Change));
    connect(RadioGroup1, &platform::RadioGroup::Click, this, guarded(&TParameterForm::RadioGroup1Click));
    connect(ok, &QPushButton::clicked, this, guarded(&TParameterForm::okClick));
    connect(Abbrechen, &QPushButton::clicked, this, guarded(&TParameterForm::AbbrechenClick));
    connect(Button1, &QPushButton::clicked, this, guarded(&TParameterForm::Button1Click));
    connect(Laden1, &QAction::triggered, this, guarded(&TParameterForm::Laden1Click));
    connect(Speichern1, &QAction::triggered, this, guarded(&TParameterForm::Speichern1Click));
    // The memo and all four edits report changes to Memo1Change, which ignores those made while a
    // parameter is being shown.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TParameterForm::Memo1Change);
    for (QLineEdit* edit : {Edit1, Edit4, Edit5, Edit6})
        connect(edit, &QLineEdit::textChanged, this, &TParameterForm::Memo1Change);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(position)); });
}

void TParameterForm::keyPressEvent(QKeyEvent* event) {
    // In the series Enter steps on from edit to edit instead of closing the dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A focused button keeps its own Enter, so OK and Cancel still answer it while the series is
    // shown.
    if (enter && !Panel1->isHidden() && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    TActivatingDialog::keyPressEvent(event);
}

void TParameterForm::FormShow() {
    // The snapshot is remade on each showing, so Cancel returns to this state, not to an earlier
    // one.
    acopyParameterHandlerList.Clear();
    ParameterList.copy(acopyParameterHandlerList);
    for (int i = 0; i < ParameterList.Count(); ++i)
        TakeOverFileValuesAndMark(*acopyParameterHandlerList[i], *ParameterList[i]);
    // The item's animation mark is kept apart from the parameters, for Cancel to put back.
    itemAnimatedOnShow_ = CurrentItem != nullptr && CurrentItem->isanimated;

    ComboBox1->clear();
    // The focus follows whichever panel the previous showing left visible; ShowParameterItem below
    // may move it through RadioGroup1Click.
    if (!Panel1->isHidden())
        Edit4->setFocus();
    else if (!Memo1->isHidden())
        Memo1->setFocus();
    else
        Edit1->setFocus();

    platform::StringList names;
    if (CurrentFunktion) names = CurrentFunktion->getDependenceParams();
    platform::StringList sorted;
    // Names come out sorted, and a name that getDependenceParams lists twice stays twice in the
    // combo.
    sorted.SetDuplicates(platform::Duplicates::Accept);
    sorted.SetSorted(true);
    sorted.AddStrings(names);
    for (int i = 0; i < sorted.Count(); ++i) ComboBox1->addItem(Q(sorted[i]));

    // With no names the combo is empty, and ShowParameterItem only sets ParameterComboIndex to 0.
    ShowParameterItem(0);
}

// The dialog is modal, so nothing else changes the parameters while it is open; the return
// from a message box must not throw away what the user typed.
void TParameterForm::FormActivate() {}

void TParameterForm::ShowParameterItem(int index) {
    // Set even when index lies outside the combo; Apply then finds it out of range and stores
    // nothing.
    ParameterComboIndex = index;
    // Showing a parameter is no change of it.
    const QScopedValueRollback showing(showingParameter_, true);
    // A function without parameters leaves nothing to show.
    if (index < 0 || index >= ComboBox1->count()) return;
    // The combo names the parameter the fields edit.
    ComboBox1->setCurrentIndex(index);
    const std::string name = S(ComboBox1->itemText(index));
    TParameterItem* item = ParameterList.getParameterItem(name);
    // A name missing from ParameterList leaves the controls as the previous parameter left them.
    if (!item) return;

    // Panel2 is not set here. When the radio group already shows the source, Panel2's visibility
    // is already right; otherwise RadioGroup1Click below sets all three.
    Memo1->setVisible(item->ParameterVorzugstype() == ptfromList);
    Panel1->setVisible(item->ParameterVorzugstype() == ptautomatic);

    Edit1->setText(Q(item->FileName()));
    Edit4->setText(NumberText(item->ParameterStartWert()));
    Edit5->setText(NumberText(item->ParameterStopWert()));
    Edit6->setText(QString::number(item->ParameterAnzahlbetweenStartStop()));
    // Each field is loaded whatever the source, so switching source shows the stored values of the
    // other sources.
    SetMemoLines(*Memo1, item->WerteList());

    const int source = item->ParameterVorzugstype();
    if (RadioGroup1->ItemIndex() != source) {
        RadioGroup1->SetItemIndex(source);
        // Called here so the panels and the focus follow the newly selected source.
        RadioGroup1Click();
    }

    // The box shows the parameter's own mark: opening the dialog and OK change nothing.
    AnimateCheckBox->setChecked(item->fParameter_is_animated);
}

void TParameterForm::RadioGroup1Click() {
    const int source = RadioGroup1->ItemIndex();
    // One of the memo, the series panel and the file panel is shown for each of the three sources;
    // with no selection, none is.
    Memo1->setVisible(source == ptfromList);
    Panel1->setVisible(source == ptautomatic);
    Panel2->setVisible(source == ptfromFile);
    if (source == ptfromList)
        Memo1->setFocus();
    else if (source == ptautomatic)
        Edit4->setFocus();
    else if (source == ptfromFile)
        Edit1->setFocus();
}

void TParameterForm::ComboBox1Change() {
    // Refused edits stay in the controls, with their parameter, for the user to mend.
    if (!Apply(ParameterComboIndex)) {
        // Returns the combo to the line whose refused fields stay on screen.
        ComboBox1->setCurrentIndex(ParameterComboIndex);
        return;
    }
    // The newly chosen parameter is loaded only after a store that succeeded.
    ShowParameterItem(ComboBox1->currentIndex());
}

std::optional<TParameterForm::Fields> TParameterForm::CheckedFields(const std::string& name) {
    const int source = RadioGroup1->ItemIndex();
    // The value list and file name are checked for every source, so a bad line in a list not in
    // use still refuses the store.
    if (!ValueListUsable(name, *Memo1) || !FileNameCanBeStored(S(Edit1->text()))) return std::nullopt;
    if (source == ptfromList && MemoLines(*Memo1).Empty()) {
        platform::ShowMessage("Bitte in Liste Wert eintragen!");
        Memo1->setFocus();
        return std::nullopt;
    }
    // Start, stop and count must be numbers even when the series is not the source.
    const auto start = Converted(*Edit4, StrToFloat);
    if (!start) return std::nullopt;
    const auto stop = Converted(*Edit5, StrToFloat);
    if (!stop) return std::nullopt;
    const auto count = Converted(*Edit6, StrToInt);
    if (!count) return std::nullopt;
    // A series of no values would make the family vanish.
    if (source == ptautomatic && *count <= 0) {
        platform::ShowMessage("Anzahl muß größer Null sein !");
        // Both messages are shown one after the other before the count is selected.
        platform::ShowMessage("Keine gültige Eingabe!");
        FocusAll(*Edit6);
        return std::nullopt;
    }
    if (source == ptfromFile) {
        // The value file is checked only when it is the source; a non-empty text from
        // ValueFileProblem is the message shown.
        if (const std::string problem = ValueFileProblem(S(Edit1->text())); !problem.empty()) {
            platform::ShowMessage(problem);
            FocusAll(*Edit1);
            return std::nullopt;
        }
    }
    return Fields{*start, *stop, *count};
}

bool TParameterForm::Apply(int lastindex) {
    // An index outside the combo, as with a function without parameters, has nothing to store and
    // counts as success.
    if (lastindex < 0 || lastindex >= ComboBox1->count()) return true;
    const std::string name = S(ComboBox1->itemText(lastindex));
    const auto src = static_cast<TParameterType>(RadioGroup1->ItemIndex());
    TParameterItem* parameter = ParameterList.getParameterItem(name);
    if (!parameter) return true;
    // A refused field stores nothing, so that Cancel finds the parameter as it was.
    const std::optional<Fields> fields = CheckedFields(name);
    if (!fields) return false;
    // Copied only after the fields pass, so a refused field needs no restore.
    const TParameterItem before = *parameter;

    // The file name is stored whether or not the source below is accepted.
    ParameterList.setParameterFileName(name, S(Edit1->text()));
    // With no radio item chosen, or when setParameterVorzugstype returns false, only the file name
    // is stored.
    if (RadioGroup1->ItemIndex() >= 0 && ParameterList.setParameterVorzugstype(name, src)) {
        ParameterList.setWerteList(name, MemoLines(*Memo1));
        ParameterList.setParameterStartWert(name, fields->start);
        ParameterList.setParameterStopWert(name, fields->stop);
        ParameterList.setParameterAnzahlbetweenStartStop(name, fields->count);
        ParameterList.setParameterFileName(name, S(Edit1->text()));
        ParameterList.setWerte_in_File_List(name);
        ParameterList.setParameter_is_animated(name, AnimateCheckBox->isChecked());
    }
    // Refused before any point list grows: the parameter goes back to what it was.
    if (!ParameterWithinBounds(*parameter)) {
        *parameter = before;
        // Returning here skips the resize below, so the items keep their point lists.
        return false;
    }

    // Only an accepted store resizes the point lists.
    ResizeItemsToParameterCounts();
    // The current item's mark follows the check box, as the parameter's mark does.
    if (CurrentItem) CurrentItem->isanimated = AnimateCheckBox->isChecked();
    return true;
}

void TParameterForm::okClick() {
    // The dialog stays open when Apply refuses, with the fields as typed; the editor is marked
    // modified in either case.
    if (Apply(ParameterComboIndex)) done(platform::mrOk);
    MarkEditorModified();
}

void TParameterForm::AbbrechenClick() {
    // ParameterList is rebuilt from fresh copies, so the snapshot itself stays unchanged.
    ParameterList.Clear();
    for (int i = 0; i < acopyParameterHandlerList.Count(); ++i) {
        const TParameterItem& saved = *acopyParameterHandlerList[i];
        auto restored = saved.copy();
        TakeOverFileValuesAndMark(*restored, saved);
        ParameterList.Add(std::move(restored));
    }
    // The point lists shrink or grow back to the restored counts.
    ResizeItemsToParameterCounts();
    // Puts back the mark recorded by FormShow, undoing what Apply set from the check box.
    if (CurrentItem) CurrentItem->isanimated = itemAnimatedOnShow_;
    done(platform::mrCancel);
}

void TParameterForm::reject() { AbbrechenClick(); }

void TParameterForm::Memo1Change() {
    // Edits made while ShowParameterItem fills the controls do not mark the editor.
    if (!showingParameter_) MarkEditorModified();
}

void TParameterForm::Button1Click() {
    // Cancelling the prompt leaves the file name as it was.
    if (const auto name = platform::PromptOpenFile(S(windowTitle()), kListFilter, kListFileName))
        Edit1->setText(Q(*name));
}

void TParameterForm::Laden1Click() {
    if (const auto name = platform::PromptOpenFile(S(windowTitle()), kListFilter, kListFileName)) {
        // Loaded values replace the whole list; nothing reaches the parameter until Apply.
        SetMemoLines(*Memo1, LoadValueList(*name));
    }
}

void TParameterForm::Speichern1Click() {
    // The memo's text is checked before the prompt, so a text the file cannot hold never asks for
    // a name.
    if (!FileTextCanHold(S(Memo1->toPlainText()))) return;
    // "fx1" is passed as the default extension for the saved list.
    if (const auto name = platform::PromptSaveFile(S(windowTitle()), kListFilter, kListFileName, "fx1"))
        platform::SaveToFile(MemoLines(*Memo1), *name);
}
