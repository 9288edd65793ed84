#pragma once

#include <string>

#include "platform/extended.h"
#include "platform/requests.h"

// The view a function file keeps with the document.
struct DocumentView {
    // The main window's ranges.
    Extended xmin = 0, xmax = 0, ymin = 0, ymax = 0, phimin = 0, phimax = 0;
    int GridId = 0;            // TGridtype
    int scalemode = 0;         // TScale
    int AnimationSpeed = 200;  // the animation dialog's speed bar, which starts at its right end
    // Whether the main window samples along a logarithmic x axis: the windows know it from
    // GridId; the file does not keep it.
    bool logarithmicX = false;
};

// What the document asks of the windows. The program installs the function file's requests at
// its start and keeps them; the legend and the animation dialog install theirs while they exist.
struct WindowRequests {
    // The legend's list of items.
    platform::OptionalRequest<void()> refreshLegend;

    // The function file's requests.
    platform::Request<DocumentView()> readDocumentView;
    // The ranges go to both plot windows and, where it exists, the grid-settings dialog;
    // true when that dialog took them.
    platform::Request<bool(const DocumentView& view)> setViewRanges;
    platform::Request<void(int position)> setAnimationSpeed;
    // The document the windows showed is gone: an animation of it ends.
    platform::OptionalRequest<void()> endAnimation;
    platform::Request<void(const std::string& caption)> setMainCaption;
    // The function editor's input line.
    platform::Request<void(const std::string& text)> setInputLine;
    platform::Request<void()> refreshItemGrid;
    // Grid type and view mode, then both plot windows made ready and recalculated.
    platform::Request<void(const DocumentView& view)> showDocumentView;
};

WindowRequests& InstalledWindowRequests();

void RefreshLegend();
void EndAnimation();
// The item grid's rows follow ItemList, and it repaints.
void RefreshItemGrid();
