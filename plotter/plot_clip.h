#pragma once

#include <QPoint>
#include <vector>

// The plot rectangle in pixels, edges included: what the screen shows of a drawing.
struct PlotFrame {
    int left, top, right, bottom;
};

// The parts of a polyline inside the frame, each a run of points to draw in one stroke. Where
// the line crosses an edge the run ends or starts on the edge, at the nearest whole pixel; a
// polyline wholly inside comes back unchanged as one run, a single point inside as itself.
std::vector<std::vector<QPoint>> VisibleRuns(const std::vector<QPoint>& line, const PlotFrame& frame);
