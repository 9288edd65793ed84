/*
 * Forwards each request to one MainWindowRequests instance, a function-local static made on the
 * first call and kept. RefreshSelectionList and ValidFunctions pass false and an empty list to
 * AskOr as their fallbacks.
 */
#include "views/main_window_requests.h"

MainWindowRequests& InstalledMainWindowRequests() {
    static MainWindowRequests requests;
    return requests;
}

void ZoomMainWindow() { InstalledMainWindowRequests().zoom.Ask(); }

void UnZoomMainWindow() { InstalledMainWindowRequests().unZoom.Ask(); }

bool RefreshSelectionList() { return InstalledMainWindowRequests().refreshSelectionList.AskOr(false); }

std::vector<std::shared_ptr<TFunktion>> ValidFunctions() {
    return InstalledMainWindowRequests().validFunctions.AskOr({});
}

void MarkFileChanged(bool changed) { InstalledMainWindowRequests().setFileChanged.Ask(changed); }

void NoteViewShown() { InstalledMainWindowRequests().viewShown.Ask(); }

void ShowProgramHelp() { InstalledMainWindowRequests().showHelp.Ask(); }

void OpenConfigurationFile(const std::string& fileName) {
    InstalledMainWindowRequests().openConfiguration.Ask(fileName);
}
