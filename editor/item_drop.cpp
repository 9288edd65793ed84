/*
 * A function dropped on the item grid becomes a new item. DroppedItem builds it from the target
 * row, dropBeyondBounds builds it on trial to check the sample limits, and dropOnCell builds it
 * again and either appends it or puts it in place of the row's item. Removal takes a function out
 * of an item, or the item out of ItemList, and RemovalChangesTheDocument tells beforehand whether
 * that surely alters what Save writes. Rows are ItemList indices, and any row at or past Count
 * lies on or below the drop row.
 */
#include "editor/item_drop.h"

#include <algorithm>

#include "editor/item_validation.h"
#include "model/document.h"
#include "model/sample_bounds.h"

namespace {

bool IsItemRow(int row) { return row >= 0 && row < ItemList.Count(); }
// A null function counts as invalid.
bool IsValid(const std::shared_ptr<TFunktion>& f) { return f && f->Funktion_Valid(); }

// The curve takes its look and its sample count from its function.
void TakeStyleOf(TFktItem& item, const TFunktion& f) {
    item.Color = f.Linienfarbe();
    item.PenTyp = f.Linienart();
    item.Breite = f.Strichstaerke();
    item.Punktemarkierung = f.PunkteMarkierung();
    item.SetN(f.nFu());
}

void DropOnFirstFunction(TFktItem& item, int row) {
    // Dropping on the first-function cell of a parametric row keeps that row's second function and
    // reference, so the new item stays parametric.
    if (IsItemRow(row)) {
        const TFktItem& target = *ItemList[row];
        if (target.fkttyp() == ftxtyt) {
            item.SetFkttyp(ftxtyt);
            item.Funktion2 = target.Funktion2;
            item.Referenz = target.Referenz;
        }
    }
    // Below the drop row the item keeps its defaults.
    if (row > ItemList.Count()) return;
    TakeStyleOf(item, *item.Funktion1);
    // A parametric item is valid only when both of its functions are, while an explicit one needs
    // only the first; a valid item is shown.
    item.Item_Valid = IsValid(item.Funktion1) && (item.fkttyp() != ftxtyt || IsValid(item.Funktion2));
    item.Darstellung = item.Item_Valid;
}

void DropOnSecondFunction(TFktItem& item, const std::shared_ptr<TFunktion>& f, int row) {
    // acceptsDrop admits this column only on an item row that has a first function, so the row
    // indexes ItemList here.
    const TFktItem& target = *ItemList[row];
    item.Funktion1 = target.Funktion1;
    item.Referenz = target.Referenz;
    // Of the target's style only the line width is kept here.
    item.Breite = target.Breite;
    item.Funktion2 = f;
    item.SetFkttyp(ftxtyt);
    item.Item_Valid = IsValid(item.Funktion1) && IsValid(item.Funktion2);
    // A valid parametric item is shown and active at once.
    item.Darstellung = item.active = item.Item_Valid;
}

// The item the drop makes, with no point lists yet.
std::unique_ptr<TFktItem> DroppedItem(const std::shared_ptr<TFunktion>& f, int col, int row) {
    auto item = std::make_unique<TFktItem>();
    // Every dropped item starts explicit; only the second-function branch, or a parametric target
    // row, makes it parametric.
    item->SetFkttyp(fty);
    item->Funktion1 = f;
    if (col == kFirstFunctionCol)
        DropOnFirstFunction(*item, row);
    else
        DropOnSecondFunction(*item, f, row);
    return item;
}

}  // namespace

bool acceptsDrop(int col, int row) {
    if (col == kFirstFunctionCol) return true;
    return col == kSecondFunctionCol && IsItemRow(row) && ItemList[row]->Funktion1 != nullptr;
}

std::string dropBeyondBounds(const std::shared_ptr<TFunktion>& f, int col, int row) {
    const std::unique_ptr<TFktItem> item = DroppedItem(f, col, row);
    // An item without a sample count gets its first point lists with the default one.
    const int samples = item->n() > 0 ? item->n() : kDefaultItemSamples;
    // On the drop row or below it, no present item goes along.
    return SamplesBeyondBounds(*item, samples, IsItemRow(row) ? ItemList[row].get() : nullptr);
}

bool DropAppends(int row) { return !IsItemRow(row); }

bool dropOnCell(const std::shared_ptr<TFunktion>& f, int col, int row) {
    // Every item becomes inactive before the new item is made.
    for (const auto& other : ItemList) other->active = false;
    std::unique_ptr<TFktItem> item = DroppedItem(f, col, row);
    CurrentItem = item.get();

    if (DropAppends(row)) {
        // An appended item gets one point list per parameter of its first function, and at least
        // one: a function with 3 parameters gives 3 lists in each of the two lists of lists.
        const int lists = item->Funktion1 ? std::max(item->Funktion1->getParameterCount(), 1) : 1;
        item->FeldlistenListeanpassen(item->FeldListenListem, lists);
        item->FeldlistenListeanpassen(item->FeldListenListep, lists);
        ItemList.Add(std::move(item));
        return true;
    }
    std::unique_ptr<TFktItem>& slot = ItemList[row];
    item->Color = slot->Color;
    // A replacing item gets a single point list in each.
    item->FeldlistenListeanpassen(item->FeldListenListem, 1);
    item->FeldlistenListeanpassen(item->FeldListenListep, 1);
    // The raw pointer is taken before the move, since item is empty afterwards.
    TFktItem* placed = item.get();
    // The old item is released before its slot takes the new one.
    ReleaseItem(slot);
    slot = std::move(item);
    CurrentItem = placed;
    return false;
}

bool RemovalChangesTheDocument(int col, int row) {
    if (!IsItemRow(row)) return false;
    const bool parametric = ItemList[row]->fkttyp() == ftxtyt;
    // Example: the first-function cell of an explicit item removes the item, and the
    // second-function cell of a parametric item makes it explicit. Other cells, such as the first
    // function of a parametric item, may leave what Save writes unchanged.
    return col == kFirstFunctionCol ? !parametric : col == kSecondFunctionCol && parametric;
}

void RemoveFunctionFromItem(int col, int row) {
    if (!IsItemRow(row)) return;
    std::unique_ptr<TFktItem>& slot = ItemList[row];
    TFktItem& item = *slot;
    if (col == kFirstFunctionCol) {
        if (item.fkttyp() == ftxtyt) {
            item.Funktion1.reset();
            // A parametric item without its first function stays in the list, invalid, hidden and
            // inactive.
            item.Item_Valid = item.Darstellung = item.active = false;
        } else {
            ReleaseItem(slot);
            // Deleting shifts every later row up by one.
            ItemList.Delete(row);
        }
    } else if (col == kSecondFunctionCol && item.fkttyp() == ftxtyt) {
        item.Funktion2.reset();
        item.SetFkttyp(fty);
        // The item keeps its shown state; only its validity is recomputed from the first function.
        item.Item_Valid = IsValid(item.Funktion1);
    }
}
