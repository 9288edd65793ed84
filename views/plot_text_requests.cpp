/*
 * Keeps one PlotTextRequests for the whole program and passes each curve's point list to its
 * appendCurve request.
 */
#include "views/plot_text_requests.h"

PlotTextRequests& InstalledPlotTextRequests() {
    static PlotTextRequests requests;
    return requests;
}

void AppendCurveToPlotText(const PointList& list, const TGenericForm& window) {
    InstalledPlotTextRequests().appendCurve.Ask(list, window);
}
