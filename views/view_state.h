#pragma once

#include "views/view_types.h"

// The program-wide view state. The grid settings, the preview and the preferences own it and
// write it through their setters; it lives below them so that drawing and sampling read it
// without knowing those windows.
struct ViewState {
    TGridtype gridId = gtlinlin;  // the grid settings' grid type
    TScale scalemode = stuser;    // the preview's view mode
    // The preferences' black-and-white boxes as ticked (they apply at once, before OK).
    bool mainBlackWhite = false;
    bool previewBlackWhite = false;
};

ViewState& CurrentViewState();

// The grid type every plot routine works on.
TGridtype CurrentGridId();
// The view mode every plot routine works on.
TScale CurrentScaleMode();
