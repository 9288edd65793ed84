#include "views/main_window_requests.h"

MainWindowRequests& InstalledMainWindowRequests() {
    static MainWindowRequests requests;
    return requests;
}

void ZoomMainWindow() {
    if (const auto& zoom = InstalledMainWindowRequests().zoom) zoom();
}

void UnZoomMainWindow() {
    if (const auto& unZoom = InstalledMainWindowRequests().unZoom) unZoom();
}

bool RefreshSelectionList() {
    const auto& refresh = InstalledMainWindowRequests().refreshSelectionList;
    return refresh && refresh();
}

std::vector<std::shared_ptr<TFunktion>> ValidFunctions() {
    const auto& functions = InstalledMainWindowRequests().validFunctions;
    return functions ? functions() : std::vector<std::shared_ptr<TFunktion>>{};
}

void MarkFileChanged(bool changed) {
    if (const auto& mark = InstalledMainWindowRequests().setFileChanged) mark(changed);
}

void NoteViewShown() {
    if (const auto& shown = InstalledMainWindowRequests().viewShown) shown();
}

void ShowProgramHelp() {
    if (const auto& help = InstalledMainWindowRequests().showHelp) help();
}

void OpenConfigurationFile(const std::string& fileName) {
    if (const auto& open = InstalledMainWindowRequests().openConfiguration) open(fileName);
}
