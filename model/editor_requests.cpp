#include "model/editor_requests.h"

// The legend, the item grid, the dependency tree and the plot windows' recalculation are
// not part of the program yet; these requests connect to them as they arrive.

void RefreshLegend() {}

void ValidateFktItems() {}

void UpdateDependencyTree() {}

void RecalcPlotWindows() {}

void ResizePlotWindows() {}
