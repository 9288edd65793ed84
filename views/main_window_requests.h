#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFunktion;

// What the plot windows and the function editor ask of the main window and the preferences
// above them. Those windows install the requests; a request that none installed does nothing
// and answers as if there were no main window.
struct MainWindowRequests {
    // The main window's popup Zoom and UnZoom, which the wheel steps use.
    std::function<void()> zoom;
    std::function<void()> unZoom;
    // Refills the function editor's selection list and the valid functions; false when no main
    // window did.
    std::function<bool()> refreshSelectionList;
    // The valid functions of the last refill, in FunctionList order.
    std::function<std::vector<std::shared_ptr<TFunktion>>()> validFunctions;
    // The document's changed mark, set with the caption that shows it.
    std::function<void(bool changed)> setFileChanged;
    // The view may have changed: the main window marks the document when Save would write it.
    std::function<void()> viewShown;
    std::function<void()> showHelp;
    // The preferences read a configuration file and apply it to all windows.
    std::function<void(const std::string& fileName)> openConfiguration;
};

MainWindowRequests& InstalledMainWindowRequests();

void ZoomMainWindow();
void UnZoomMainWindow();
// True when a main window refilled the list.
bool RefreshSelectionList();
std::vector<std::shared_ptr<TFunktion>> ValidFunctions();
void MarkFileChanged(bool changed);
void NoteViewShown();
void ShowProgramHelp();
void OpenConfigurationFile(const std::string& fileName);
