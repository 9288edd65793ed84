// The view mode: the one place it changes, keeping the dialog, the buttons and both plot
// windows in step.
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <string>
#include <vector>

#include "editor/item_validation.h"
#include "model/document.h"
#include "model/window_requests.h"
#include "platform/convert_error.h"
#include "platform/number_text.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/main_window_requests.h"

namespace {

// Throws instead of returning a default, so the caller stops before it changes anything. For the
// text "abc" the message reads 'abc' is not a valid floating point value.
Extended EditNumber(const QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    Extended value = 0;
    if (!platform::ParseExtended(text, value))
        throw platform::EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

QString NumberText(Extended value) { return QString::fromStdString(platform::FormatGeneral(value)); }

// An item counts as shown only when it is both displayed and valid; an invalid item is never
// chosen as the reference.
bool IsShown(const TFktItem& item) { return item.Darstellung && item.Item_Valid; }

}  // namespace

void TPreviewForm::SetScalemode(TScale v) {
    // The curve variable's edits are read first: one that holds no number stops the switch
    // with its message before anything changed, rather than halfway.
    Extended phimin = 0;
    Extended phimax = 0;
    // Without the dialog or the main view the edits are not read; the zeros are never used,
    // because the function returns before they would be written.
    if (SettingsForm && MainView) {
        phimin = EditNumber(SettingsForm->editphimin);
        phimax = EditNumber(SettingsForm->editphimax);
    }
    CurrentViewState().scalemode = v;
    if (SettingsForm) SettingsForm->ShowScalemode(v);
    if (MainForm) {
        MainForm->GlobalView1->setChecked(v == stglobal);
        MainForm->ReferenceView1->setChecked(v == streference);
        MainForm->UserView1->setChecked(v == stuser);
    }
    // On a polar grid all three number boxes are hidden. The separate x and y factor boxes show
    // only in the user mode.
    const bool polar = GridTypeRow(CurrentGridId()).polar;
    UpDowna->setVisible(v == stuser && !polar);
    UpDownb->setVisible(v == stuser && !polar);
    UpDown1->setVisible(!polar);
    if (!SettingsForm || !MainView) return;

    // The variable range read at the start is written only now, after the mode, dialog, menu and
    // buttons have changed.
    TPlotView& main = *MainView;
    main.phimin = phimin;
    main.phimax = phimax;
    // The reference flags a mode sets or puts aside are saved with the items.
    const std::vector<bool> referenceBefore = ReferenceFlags();
    switch (v) {
        // Only the user mode enables the x range edits, and it fills all four range edits from the
        // main view so the dialog shows the ranges now drawn.
        case stuser:
            user->setChecked(true);
            SettingsForm->Edit3->setEnabled(true);
            SettingsForm->Edit4->setEnabled(true);
            SettingsForm->Edit3->setText(NumberText(main.xmin));
            SettingsForm->Edit4->setText(NumberText(main.xmax));
            SettingsForm->Edit1->setText(NumberText(main.ymin));
            SettingsForm->Edit2->setText(NumberText(main.ymax));
            SetReferenceAside();
            break;
        case streference:
            ref->setChecked(true);
            ChooseReference();
            break;
        case stglobal:
            global->setChecked(true);
            SettingsForm->Edit3->setEnabled(false);
            SettingsForm->Edit4->setEnabled(false);
            // Clearing the remembered index first means that only a reference flagged now is
            // remembered; with none flagged it stays -1.
            ReferenceFktItem_sav = -1;
            SetReferenceAside();
            break;
    }
    // The file counts as changed only if a flag really moved. For example, switching to user mode
    // with no reference flagged leaves it unchanged.
    if (ReferenceFlags() != referenceBefore) MarkFileChanged(true);
    RefreshItemGrid();
    if (LegendeForm) LegendeForm->RepaintList();
    RecalcBothWindows();
}

// Stops at the first flagged item. When no item is flagged, ReferenceFktItem_sav keeps whatever
// value it had.
void TPreviewForm::SetReferenceAside() {
    for (int i = 0; i < ItemList.Count(); ++i) {
        if (!ItemList[i]->Referenz) continue;
        ItemList[i]->Referenz = false;
        ReferenceFktItem_sav = i;
        return;
    }
}

// The order is: an item already flagged is only selected in the chooser; otherwise a stale index
// falls back to item 0, a shown remembered item is taken, and else the first shown item is. With
// nothing shown, nothing is flagged.
void TPreviewForm::ChooseReference() {
    for (const auto& item : ItemList) {
        if (item->Referenz) {
            SettingsForm->SelectReferenceEntry(item.get());
            return;
        }
    }
    // The list became shorter than the item set aside.
    if (ReferenceFktItem_sav >= ItemList.Count()) {
        // This branch takes item 0 whether or not it is shown. For example, with a remembered
        // index of 3 and two items, item 0 becomes the reference.
        if (ItemList.Count() > 0) MakeReference(0);
        return;
    }
    if (ReferenceFktItem_sav != -1 && IsShown(*ItemList[ReferenceFktItem_sav])) {
        MakeReference(ReferenceFktItem_sav);
        return;
    }
    for (int i = 0; i < ItemList.Count(); ++i) {
        if (IsShown(*ItemList[i])) {
            MakeReference(i);
            return;
        }
    }
}

// The callers pass only an index that lies inside ItemList.
void TPreviewForm::MakeReference(int index) {
    ItemList[index]->Referenz = true;
    SettingsForm->SelectReferenceEntry(ItemList[index].get());
}
