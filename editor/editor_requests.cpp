#include "editor/editor_requests.h"

#include "views/plot_window.h"

void ResizePlotWindows() {
    if (TGenericForm* main = MainWindow()) main->FormResize();
    if (TGenericForm* overview = OverviewWindow()) overview->FormResize();
}
