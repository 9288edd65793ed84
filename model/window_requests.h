#pragma once

#include <functional>
#include <string>

#include "platform/extended.h"

// The view a function file keeps with the document.
struct DocumentView {
    // The main window's ranges.
    Extended xmin = 0, xmax = 0, ymin = 0, ymax = 0, phimin = 0, phimax = 0;
    int GridId = 0;            // TGridtype
    int scalemode = 0;         // TScale
    int AnimationSpeed = 200;  // the animation dialog's speed bar, which starts at its right end
};

// What the document asks of the windows. A window installs the request it answers; a
// request that no window installed does nothing, so the document works without windows.
struct WindowRequests {
    // The legend's list of items.
    std::function<void()> refreshLegend;

    // The function file's requests.
    std::function<DocumentView()> readDocumentView;
    // The ranges go to both plot windows and, where it exists, the grid-settings dialog;
    // true when that dialog took them.
    std::function<bool(const DocumentView& view)> setViewRanges;
    std::function<void(int position)> setAnimationSpeed;
    // The document the windows showed is gone: an animation of it ends.
    std::function<void()> endAnimation;
    std::function<void(const std::string& caption)> setMainCaption;
    // The function editor's input line.
    std::function<void(const std::string& text)> setInputLine;
    std::function<void()> refreshItemGrid;
    // Grid type and view mode, then both plot windows made ready and recalculated.
    std::function<void(const DocumentView& view)> showDocumentView;
};

WindowRequests& InstalledWindowRequests();

void RefreshLegend();
void EndAnimation();
// The item grid's rows follow ItemList, and it repaints.
void RefreshItemGrid();
