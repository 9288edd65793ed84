/*
 * Clicks on an item's active, shown and reference marks are applied to the item flags in ItemList.
 * Making an item active or the reference clears that flag on every other item. A refused click
 * sets the item's refusal flag and stamps GridBlinkTick with TickCount, which the grid's painting
 * compares against to blink the crossed picture. Hiding the reference item, or turning its
 * reference off, switches the preview back to global scaling.
 */
#include "editor/item_clicks.h"

#include <chrono>

#include "editor/item_validation.h"
#include "model/document.h"
#include "platform/hooks.h"
#include "views/plot_window.h"

int GridCol = 0;
int GridRow = 0;
std::int64_t GridBlinkTick = 0;

namespace {

void RefuseActivation(TFktItem& item) {
    item.no_active = true;
    GridBlinkTick = TickCount();
}

void RefuseReference(TFktItem& item) {
    item.No_Ref = true;
    GridBlinkTick = TickCount();
}

void MakeOnlyActive(TFktItem& item) {
    for (auto& other : ItemList) other->active = false;
    item.active = true;
}

}  // namespace

std::int64_t TickCount() {
    using namespace std::chrono;
    // steady_clock is monotonic, so differences of ticks hold even when the wall clock is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ClickActiveMark(TFktItem& item) {
    // An invalid item never becomes active; the click is refused.
    if (!item.Item_Valid) return RefuseActivation(item);
    if (!item.Darstellung) {
        if (item.active)
            platform::ShowMessage(item.Referenz ? "unerlaubter Zustand 3" : "unerlaubter Zustand 2");
        else if (item.Referenz)
            platform::ShowMessage("unerlaubter Zustand 1");
        else
            RefuseActivation(item);
        return;
    }
    // Clicking a shown, inactive item makes it the only active one.
    if (!item.active) return MakeOnlyActive(item);
    // Clicking the active item passes the activity to the first shown item in list order, which
    // may be the item itself.
    item.active = false;
    for (auto& other : ItemList) {
        if (!other->Darstellung) continue;
        other->active = true;
        CurrentItem = other.get();
        return;
    }
}

void ClickShownMark(TFktItem& item) {
    if (!item.Item_Valid) {
        // An invalid item loses all three flags, whatever its state was.
        item.Darstellung = item.active = item.Referenz = false;
    } else {
        item.Darstellung = !item.Darstellung;
        for (auto& other : ItemList) other->active = false;
        // The clicked item ends active exactly when it is now shown; every other item is inactive.
        item.active = item.Darstellung;
        if (item.Referenz && !item.Darstellung) {
            item.Referenz = false;
            // The plot windows are held not ready while the scale mode goes back to global.
            SetPlotWindowsReady(false);
            SetPreviewScalemode(stglobal);
            SetPlotWindowsReady(true);
        }
    }
    RecalcBothWindows();
}

void ClickReferenceMark(TFktItem& item) {
    // A reference click is refused on an invalid item, or on one that is neither shown nor the
    // reference.
    if (!item.Item_Valid || (!item.Darstellung && !item.Referenz)) return RefuseReference(item);
    if (!item.Darstellung) return platform::ShowMessage("unerlaubter Zustand 1");
    if (!item.Referenz) {
        // Setting the reference clears it on every item first.
        for (auto& other : ItemList) other->Referenz = false;
        item.Referenz = true;
        SetPreviewScalemode(streference);
    } else {
        item.Referenz = false;
        SetPreviewScalemode(stglobal);
    }
}
