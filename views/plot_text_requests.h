#pragma once

#include "platform/requests.h"

class PointList;
class TGenericForm;

// What the drawing pass asks of the pen-plotter output: the plotter writes the text, and
// installs this request while it lets a window draw its curves for the plot text. Not
// installed, a curve drawn for the plot text writes nothing.
struct PlotTextRequests {
    // One point list, mapped to the window's pixels, as pen strokes in HpglText.
    platform::OptionalRequest<void(const PointList& list, const TGenericForm& window)> appendCurve;
};

PlotTextRequests& InstalledPlotTextRequests();

void AppendCurveToPlotText(const PointList& list, const TGenericForm& window);
