#include "editor/item_validation.h"

#include "editor/draw_grid.h"
#include "editor/editor_requests.h"
#include "editor/functions_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "views/plot_view.h"
#include "views/plot_window.h"
#include "views/view_requests.h"
#include "views/view_state.h"

namespace {

bool IsValid(const std::shared_ptr<TFunktion>& f) { return f && f->Funktion_Valid(); }
bool IsDestroyed(const std::shared_ptr<TFunktion>& f) { return f && f->Status() == sdestroy; }

// Every validation takes the reference mark away; the preview then scales to all curves.
void ClearReference(TFktItem& item) {
    if (!item.Referenz) return;
    item.Referenz = false;
    SetPreviewScalemode(stglobal);
}

std::uint64_t validations = 0;

// Many items may draw the same functions, or functions calling the same ones: the reads
// collect each function's parameters once for all items.
void SizePointLists(TFktItem& item, DependenceReads& reads) {
    if (!IsValid(item.Funktion1)) return;
    int n = ParameterCountOf(reads.Of(*item.Funktion1));
    if (n == 0) n = 1;
    item.isanimated = n > 1;
    item.FeldlistenListeanpassen(item.FeldListenListem, n);
    item.FeldlistenListeanpassen(item.FeldListenListep, n);
}

}  // namespace

void SizeToItsParameters(TFktItem& item) {
    DependenceReads reads;
    SizePointLists(item, reads);
}

void ReleaseItem(std::unique_ptr<TFktItem>& slot) {
    if (CurrentItem == slot.get()) CurrentItem = nullptr;
    slot.reset();
}

void SetPlotWindowsReady(bool ready) {
    if (MainView) MainView->Ready = ready;
    if (TGenericForm* overview = OverviewWindow()) overview->Ready = ready;
}

void SetPreviewScalemode(TScale mode) {
    if (!OverviewWindow()) return;
    if (MainView && GridSettingsExist()) {
        ChangeScalemode(mode);
    } else {
        CurrentViewState().scalemode = mode;
    }
}

std::uint64_t ItemValidations() { return validations; }

std::vector<bool> ItemValidity() {
    std::vector<bool> valid;
    for (const auto& item : ItemList) valid.push_back(item->Item_Valid);
    return valid;
}

std::vector<bool> ReferenceFlags() {
    std::vector<bool> flags;
    for (const auto& item : ItemList) flags.push_back(item->Referenz);
    return flags;
}

void ValidateFktItems() {
    ++validations;
    SetPlotWindowsReady(false);
    DependenceReads reads;
    // Released items leave empty slots until the end: the view-mode switch reads the list.
    std::vector<bool> released(ItemList.Count(), false);
    const int count = ItemList.Count();
    for (int i = 0; i < count; ++i) {
        TFktItem& item = *ItemList[i];
        SizePointLists(item, reads);
        switch (item.fkttyp()) {
            case fty:
                ClearReference(item);
                item.Item_Valid = IsValid(item.Funktion1);
                if (IsDestroyed(item.Funktion1)) {
                    released[i] = true;
                } else if (!item.Funktion1) {
                    released[i] = true;
                    CurrentItem = nullptr;
                }
                break;
            case ftxtyt:
                ClearReference(item);
                item.Item_Valid = IsValid(item.Funktion1) && IsValid(item.Funktion2);
                if (IsDestroyed(item.Funktion2)) {
                    item.Funktion2.reset();
                    item.SetFkttyp(fty);
                }
                if (!item.Funktion2) {
                    released[i] = true;
                    CurrentItem = nullptr;
                } else if (IsDestroyed(item.Funktion1)) {
                    released[i] = true;
                } else if (!item.Funktion1) {
                    item.Item_Valid = false;
                    item.Darstellung = false;
                }
                break;
            case ftfxy:
                break;
        }
    }
    for (int i = 0; i < count; ++i)
        if (released[i]) ReleaseItem(ItemList[i]);
    ItemList.Pack();
    if (ItemList.Empty()) CurrentItem = nullptr;
    SetPlotWindowsReady(true);
    // The families may have changed: the Animate button shows at once, not after a Redraw.
    if (FunctionsForm) FunctionsForm->Animatebutton();
    // An edit may leave no item that a value file left unread would overflow: its values are
    // read, as a reopen would, and the items sized for them.
    if (ReadValueFilesNowInBounds()) ValidateFktItems();
}

void DropEmptyItems() {
    for (auto& slot : ItemList)
        if (!slot->Funktion1 && !slot->Funktion2) ReleaseItem(slot);
    ItemList.Pack();
    if (FunctionsForm) FunctionsForm->DrawGrid1->SetRowCount(ItemList.Count() + 1);
}
