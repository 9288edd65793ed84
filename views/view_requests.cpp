/*
 * Passes each view-side call to its request in one shared ViewRequests table, letting callers
 * reach the grid-settings and overview windows without knowing them; until a window installs its
 * answers, questions return the defaults given here.
 */
#include "views/view_requests.h"

ViewRequests& InstalledViewRequests() {
    static ViewRequests requests;
    return requests;
}

bool GridSettingsExist() { return InstalledViewRequests().gridSettingsExist.AskOr(false); }

// Defaults to true, so without the window a caller treats the edits as accepted.
bool ReadRangeEdits() { return InstalledViewRequests().readRangeEdits.AskOr(true); }

void WriteRangeEdits() { InstalledViewRequests().writeRangeEdits.Ask(); }

void ChangeGridId(TGridtype value) { InstalledViewRequests().setGridId.Ask(value); }

void ShowScalemodeInSettings(TScale v) { InstalledViewRequests().showScalemode.Ask(v); }

void ActivateGridSettings() { InstalledViewRequests().activateGridSettings.Ask(); }

void ChangeScalemode(TScale v) { InstalledViewRequests().setScalemode.Ask(v); }

void ShowZoomText(const std::string& text) { InstalledViewRequests().showZoomText.Ask(text); }

void EnablePreviewHelp(bool enabled) { InstalledViewRequests().enableHelpButton.Ask(enabled); }

void EndPreviewDrag() { InstalledViewRequests().endDrag.Ask(); }
