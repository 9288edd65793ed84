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
    // What the grid builders left for the grid step: 1 for a logarithmic axis and 7 for a
    // decibel x axis without a positive lower bound, 0 when nothing is pending. Apart from
    // ErrorNumber, so that a message or a refused input line never changes the plot.
    int gridStatus = 0;
};

ViewState& CurrentViewState();

// The grid type every plot routine works on.
TGridtype CurrentGridId();
// The view mode every plot routine works on.
TScale CurrentScaleMode();
