#pragma once

// What the function editor asks of the windows around it after the document's functions
// changed. Each request reaches its window where that window exists; the legend's refresh is
// the document's own request (model/window_requests.h).

// Re-sizes and re-validates the plot items after their functions changed.
void ValidateFktItems();
// The tree of functions and the functions they use.
void UpdateDependencyTree();
// FormResize of the main window, then of the preview window.
void ResizePlotWindows();
