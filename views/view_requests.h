#pragma once

#include <string>

#include "platform/requests.h"
#include "views/view_types.h"

class TGenericForm;

// What the plot views and the windows beside them ask of the grid-settings and overview windows
// above them. Each window installs the requests it answers when it is made and keeps them: while
// the program has no such window, a request does nothing and a question answers as a missing
// window would.
struct ViewRequests {
    // The grid-settings window: whether it exists, get_options, setphiminphimax, SetGridId,
    // ShowScalemode and FormActivate.
    platform::Request<bool()> gridSettingsExist;
    platform::Request<bool()> readRangeEdits;
    platform::Request<void()> writeRangeEdits;
    platform::Request<void(TGridtype value)> setGridId;
    platform::Request<void(TScale v)> showScalemode;
    platform::Request<void()> activateGridSettings;

    // The overview window: its plot frame, SetScalemode, the zoom read-out, the help button's
    // state and the drag of the main view's rectangle.
    platform::Request<TGenericForm*()> overviewWindow;
    platform::Request<void(TScale v)> setScalemode;
    platform::Request<void(const std::string& text)> showZoomText;
    platform::Request<void(bool enabled)> enableHelpButton;
    platform::Request<void()> endDrag;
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
