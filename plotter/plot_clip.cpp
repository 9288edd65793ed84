/*
 * Cuts a polyline at a pixel rectangle into the runs that lie inside it. Each segment is clipped
 * on its own through SpanInside, which gives the fractions along it where it enters and leaves the
 * frame. Clip turns those fractions into whole-pixel points, and VisibleRuns strings consecutive
 * visible segments together, ending a run where a segment lies wholly outside or leaves the frame.
 */
#include "plotter/plot_clip.h"

#include <cmath>
#include <optional>

#include "views/segment_clip.h"

namespace {

struct Segment {
    QPoint from, to;
    bool cutAtEnd;
};

QPoint Along(QPoint a, QPoint b, double t) {
    return {static_cast<int>(std::lround(a.x() + t * (b.x() - a.x()))),
            static_cast<int>(std::lround(a.y() + t * (b.y() - a.y())))};
}

// The part of the segment from a to b inside the frame.
std::optional<Segment> Clip(QPoint a, QPoint b, const PlotFrame& frame) {
    const auto span =
        SpanInside<double>(a.x(), a.y(), b.x(), b.y(), frame.left, frame.top, frame.right, frame.bottom);
    if (!span) return std::nullopt;
    const auto [enter, leave] = *span;
    // A fraction of exactly 0 or 1 keeps the original end point, so rounding never moves an end
    // already inside; enter 0.25 on (0,0)-(8,0) gives (2,0).
    return Segment{enter > 0 ? Along(a, b, enter) : a, leave < 1 ? Along(a, b, leave) : b, leave < 1};
}

bool Inside(QPoint p, const PlotFrame& frame) {
    return p.x() >= frame.left && p.x() <= frame.right && p.y() >= frame.top && p.y() <= frame.bottom;
}

}  // namespace

std::vector<std::vector<QPoint>> VisibleRuns(const std::vector<QPoint>& line, const PlotFrame& frame) {
    std::vector<std::vector<QPoint>> runs;
    // A single point has no segment to clip, so it is kept only if it lies inside, edges included.
    if (line.size() == 1) {
        if (Inside(line[0], frame)) runs.push_back(line);
        return runs;
    }
    std::vector<QPoint> run;
    const auto endRun = [&] {
        if (!run.empty()) runs.push_back(std::move(run));
        run.clear();
    };
    // An empty line skips the loop and yields no runs.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const std::optional<Segment> visible = Clip(line[i - 1], line[i], frame);
        if (!visible) {
            endRun();
            continue;
        }
        // A run goes on only from a point inside; one cut at its end leaves the frame there.
        if (run.empty()) run.push_back(visible->from);
        run.push_back(visible->to);
        if (visible->cutAtEnd) endRun();
    }
    endRun();
    return runs;
}
