// The unit tests of the windows make only the windows they test. The requests the program's
// other windows would install answer here as those windows answer while the program has none,
// so a test stands in for them by construction; a test that wants to see a request installs
// its own in their place.
#include <memory>
#include <vector>

#include "model/window_requests.h"
#include "views/main_window_requests.h"
#include "views/view_requests.h"

class TFunktion;

namespace {

bool InstallAbsentWindows() {
    MainWindowRequests& main = InstalledMainWindowRequests();
    main.zoom = [] {};
    main.unZoom = [] {};
    main.refreshSelectionList = [] { return false; };
    main.validFunctions = [] { return std::vector<std::shared_ptr<TFunktion>>{}; };
    main.setFileChanged = [](bool) {};
    main.viewShown = [] {};
    main.showHelp = [] {};
    main.openConfiguration = [](const std::string&) {};

    ViewRequests& view = InstalledViewRequests();
    view.gridSettingsExist = [] { return false; };
    view.readRangeEdits = [] { return true; };
    view.writeRangeEdits = [] {};
    view.setGridId = [](TGridtype) {};
    view.showScalemode = [](TScale) {};
    view.activateGridSettings = [] {};
    view.overviewWindow = []() -> TGenericForm* { return nullptr; };
    view.setScalemode = [](TScale) {};
    view.showZoomText = [](const std::string&) {};
    view.enableHelpButton = [](bool) {};
    view.endDrag = [] {};

    WindowRequests& document = InstalledWindowRequests();
    document.readDocumentView = [] { return DocumentView{}; };
    document.setViewRanges = [](const DocumentView&) { return false; };
    document.setAnimationSpeed = [](int) {};
    document.setMainCaption = [](const std::string&) {};
    document.setInputLine = [](const std::string&) {};
    document.refreshItemGrid = [] {};
    document.showDocumentView = [](const DocumentView&) {};
    return true;
}

// Before the first test, so the savers put them back after every test.
const bool installed = InstallAbsentWindows();

}  // namespace
