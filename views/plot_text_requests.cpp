#include "views/plot_text_requests.h"

PlotTextRequests& InstalledPlotTextRequests() {
    static PlotTextRequests requests;
    return requests;
}

void AppendCurveToPlotText(const PointList& list, const TGenericForm& window) {
    if (const auto& append = InstalledPlotTextRequests().appendCurve) append(list, window);
}
