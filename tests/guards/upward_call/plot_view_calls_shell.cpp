// A plot view that opens the about box through a declaration of its own, with no include of the
// shell: linked alone with the views and the layers below them, as every layer is, it must not link.
bool ShowProgramAbout();

void ShowAboutFromAPlotView() { ShowProgramAbout(); }
