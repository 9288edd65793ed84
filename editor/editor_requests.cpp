#include "editor/editor_requests.h"

#include "views/plot_window.h"

// The item grid and the dependency tree are not part of the program yet; these
// requests connect to them as they arrive.

void ValidateFktItems() {}

void UpdateDependencyTree() {}

void ResizePlotWindows() {
    if (TGenericForm* main = MainWindow()) main->FormResize();
    if (TGenericForm* overview = OverviewWindow()) overview->FormResize();
}
