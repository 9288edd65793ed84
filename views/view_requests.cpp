#include "views/view_requests.h"

#include <utility>

ViewRequests& InstalledViewRequests() {
    static ViewRequests requests;
    return requests;
}

namespace {

template <typename Request, typename... Args>
void Ask(const Request& request, Args&&... args) {
    if (request) request(std::forward<Args>(args)...);
}

}  // namespace

bool GridSettingsExist() {
    const auto& exist = InstalledViewRequests().gridSettingsExist;
    return exist && exist();
}

bool ReadRangeEdits() {
    const auto& read = InstalledViewRequests().readRangeEdits;
    return !read || read();
}

void WriteRangeEdits() { Ask(InstalledViewRequests().writeRangeEdits); }

void ChangeGridId(TGridtype value) { Ask(InstalledViewRequests().setGridId, value); }

void ShowScalemodeInSettings(TScale v) { Ask(InstalledViewRequests().showScalemode, v); }

void ActivateGridSettings() { Ask(InstalledViewRequests().activateGridSettings); }

void ChangeScalemode(TScale v) { Ask(InstalledViewRequests().setScalemode, v); }

void ShowZoomText(const std::string& text) { Ask(InstalledViewRequests().showZoomText, text); }

void EnablePreviewHelp(bool enabled) { Ask(InstalledViewRequests().enableHelpButton, enabled); }

void EndPreviewDrag() { Ask(InstalledViewRequests().endDrag); }
