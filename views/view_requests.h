#pragma once

#include <functional>
#include <string>

#include "views/view_types.h"

class TGenericForm;

// What the plot views and the windows beside them ask of the grid-settings and overview windows
// above them. Each window installs the requests it answers; a request that no window installed
// does nothing, and a question answers as a missing window would.
struct ViewRequests {
    // The grid-settings window: whether it exists, get_options, setphiminphimax, SetGridId,
    // ShowScalemode and FormActivate.
    std::function<bool()> gridSettingsExist;
    std::function<bool()> readRangeEdits;
    std::function<void()> writeRangeEdits;
    std::function<void(TGridtype value)> setGridId;
    std::function<void(TScale v)> showScalemode;
    std::function<void()> activateGridSettings;

    // The overview window: its plot frame, SetScalemode, the zoom read-out, the help button's
    // state and the drag of the main view's rectangle.
    std::function<TGenericForm*()> overviewWindow;
    std::function<void(TScale v)> setScalemode;
    std::function<void(const std::string& text)> showZoomText;
    std::function<void(bool enabled)> enableHelpButton;
    std::function<void()> endDrag;
};

ViewRequests& InstalledViewRequests();

bool GridSettingsExist();
// The range edits into the main window's ranges; false when one holds no number. Without the
// window nothing is read and nothing refused.
bool ReadRangeEdits();
// The main window's ranges into the range edits.
void WriteRangeEdits();
// The grid type, with everything that follows it.
void ChangeGridId(TGridtype value);
// The view mode as the grid settings show it, without running their handlers.
void ShowScalemodeInSettings(TScale v);
// The grid settings' radio groups and edits mirror the grid type and the ranges.
void ActivateGridSettings();

// The overview's view-mode setter, which keeps every window in step with the mode.
void ChangeScalemode(TScale v);
// The overview's zoom read-out of the sliders.
void ShowZoomText(const std::string& text);
void EnablePreviewHelp(bool enabled);
// A drag of the main view's rectangle in the overview stops.
void EndPreviewDrag();
