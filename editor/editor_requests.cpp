#include "editor/editor_requests.h"

#include "views/plot_area.h"
#include "views/plot_window.h"

// Both windows were recalculated just before, which ended in their layout step: a window whose
// layout stays would draw the same picture again.
void ResizePlotWindows() {
    if (TGenericForm* main = MainWindow(); main && !KeepsItsLayout(*main)) main->FormResize();
    if (TGenericForm* overview = OverviewWindow(); overview && !KeepsItsLayout(*overview)) overview->FormResize();
}
