#pragma once

#include "views/view_types.h"

// Changes the view mode: the main window takes its variable range from the grid-settings
// edits; in the user mode the edits take the main window's view ranges and the reference
// mark is set aside, in the global mode it is set aside too; then both windows recalculate.
// A variable range that is not a number raises platform::EConvertError.
void SetScalemode(TScale v);
