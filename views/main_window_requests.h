#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/requests.h"

class TFunktion;

// What the plot windows and the function editor ask of the main window and the preferences
// above them. The main window and the preferences install the requests when they are made and
// keep them: each answers as if there were no main window while the program has none.
struct MainWindowRequests {
    // The main window's popup Zoom and UnZoom, which the wheel steps use.
    platform::Request<void()> zoom;
    platform::Request<void()> unZoom;
    // Refills the function editor's selection list and the valid functions; false when no main
    // window did.
    platform::Request<bool()> refreshSelectionList;
    // The valid functions of the last refill, in FunctionList order.
    platform::Request<std::vector<std::shared_ptr<TFunktion>>()> validFunctions;
    // The document's changed mark, set with the caption that shows it.
    platform::Request<void(bool changed)> setFileChanged;
    // The view may have changed: the main window marks the document when Save would write it.
    platform::Request<void()> viewShown;
    platform::Request<void()> showHelp;
    // The preferences read a configuration file and apply it to all windows.
    platform::Request<void(const std::string& fileName)> openConfiguration;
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
