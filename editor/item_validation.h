#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "views/view_types.h"

class TFktItem;

// Item maintenance after the functions or the items changed. ValidateFktItems itself is
// declared with the editor's requests (editor/editor_requests.h).

// How many times ValidateFktItems ran.
std::uint64_t ItemValidations();

// Each item's validity, in list order. Items a validation made valid were never sampled while
// they were invalid: when this changes, the windows recalculate, so that they are drawn and a
// global view spans them.
std::vector<bool> ItemValidity();
// Which items are the reference curve, in list order: saved with them, so a change is marked.
std::vector<bool> ReferenceFlags();

// An item given another first function takes its animate mark and point lists from that
// function's parameters, as a validation would.
void SizeToItsParameters(TFktItem& item);

// Takes out every item without any function; the grid keeps one drop row below the items.
void DropEmptyItems();

// The Ready flags of both plot windows: cleared, no window recalculates.
void SetPlotWindowsReady(bool ready);
// The view mode of the preview window, switched as its own setting does.
void SetPreviewScalemode(TScale mode);
// Releases the item held by the slot; CurrentItem no longer refers to it.
void ReleaseItem(std::unique_ptr<TFktItem>& slot);
