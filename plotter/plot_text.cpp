// The main window's plot as HP-GL text: header with the pen settings, scaling, frame,
// curves, grid lines with their labels, end.
#include "plotter/plot_text.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "model/globals.h"
#include "model/samples.h"
#include "platform/progress.h"
#include "plotter/plot_clip.h"
#include "plotter/plotter_settings_form.h"
#include "views/plot_text_requests.h"
#include "views/plot_window.h"
#include "views/view_state.h"

namespace {

const std::string kCrLf = "\r\n";
constexpr char kLabelTerminator = '\x03';

std::string Pair(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
std::string Pair(QPoint p) { return Pair(p.x(), p.y()); }

std::string LineType(platform::TPenStyle style) {
    switch (style) {
        case platform::psDash:
            return "LT-2,2;";
        case platform::psDot:
            return "LT-2,1;";
        default:
            return "LT;";
    }
}

// What the screen shows of a window's drawing: its plot rectangle.
PlotFrame FrameOf(const TGenericForm& window) {
    return {window.ixoff, window.iyoff, window.ixoff + window.ixpxl, window.iyoff + window.iypxl};
}

// Each visible part of the line as one stroke in the line type of the grid item.
void AppendStrokes(const std::vector<QPoint>& line, platform::TPenStyle style, const PlotFrame& frame) {
    for (const std::vector<QPoint>& run : VisibleRuns(line, frame)) {
        std::string stroke = "PA" + Pair(run.front()) + ";PD;" + LineType(style) + "PA";
        for (std::size_t i = 1; i < run.size(); ++i) stroke += (i > 1 ? "," : "") + Pair(run[i]);
        AppendHPGL(stroke + ";PU;");
    }
}

void AppendLine(const TLineitem& item, const PlotFrame& frame) {
    AppendStrokes({{item.ix1, item.iy1}, {item.ix2, item.iy2}}, item.Muster, frame);
}

// The plotter's own chord angle for circles.
constexpr int kChordDegrees = 5;

// A polar circle is stored as its bounding box; the plotter draws it about its centre,
// the pen travelling there raised. The radius is in the scaled units, so the circle
// stretches on paper with the rays and curves. One that leaves the frame goes down as the
// chords the plotter would draw, cut at the frame.
void AppendCircle(const TLineitem& item, const PlotFrame& frame) {
    const int radius = (item.ix2 - item.ix1) / 2;
    const QPoint centre(item.ix1 + radius, item.iy1 + (item.iy2 - item.iy1) / 2);
    if (centre.x() - radius >= frame.left && centre.x() + radius <= frame.right &&
        centre.y() - radius >= frame.top && centre.y() + radius <= frame.bottom) {
        AppendHPGL("PA" + Pair(centre) + ";" + LineType(item.Muster) + "CI" + std::to_string(radius) + ";");
        return;
    }
    std::vector<QPoint> chords;
    for (int degrees = 0; degrees <= 360; degrees += kChordDegrees) {
        const double angle = degrees * std::numbers::pi / 180;
        chords.emplace_back(centre.x() + static_cast<int>(std::lround(radius * std::cos(angle))),
                            centre.y() - static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    AppendStrokes(chords, item.Muster, frame);
}

// The window's curves reach the plot text through this writer while the text is built.
class CurveWriterInstalled {
public:
    CurveWriterInstalled()
        : saved_(std::exchange(InstalledPlotTextRequests().appendCurve, AppendCurveHPGL)) {}
    ~CurveWriterInstalled() { InstalledPlotTextRequests().appendCurve = std::move(saved_); }
    CurveWriterInstalled(const CurveWriterInstalled&) = delete;
    CurveWriterInstalled& operator=(const CurveWriterInstalled&) = delete;

private:
    decltype(PlotTextRequests::appendCurve) saved_;
};

}  // namespace

void plottostring(TGenericForm& window) {
    const platform::Progress progress(DrawingCaption(), QString());
    HpglText.clear();
    const TPenSettings pen = CurrentPenSettings();
    AppendHPGL("IN;" + kCrLf);
    AppendHPGL("SP1;" + kCrLf);
    AppendHPGL("FS" + std::to_string(pen.force) + ",1;" + kCrLf);
    AppendHPGL("VS" + std::to_string(pen.speed) + ",1;" + kCrLf);
    AppendHPGL("AS" + std::to_string(pen.acceleration) + ",1;" + kCrLf);
    // P1 top left, P2 bottom right: the scaled y axis runs down the paper like pixel rows.
    AppendHPGL("IP430,7200,9000,800;" + kCrLf);
    AppendHPGL("SC0," + std::to_string(window.ixpxl) + ",0," + std::to_string(window.iypxl) + ";" + kCrLf);
    AppendHPGL("PA0,0;" + kCrLf);
    AppendHPGL("PD;");
    AppendHPGL("EA" + Pair(window.ixpxl, window.iypxl) + ";" + kCrLf);
    {
        const CurveWriterInstalled writer;
        window.DrawAllCurves(ta_plot);
    }
    GridToHPGL();
    AppendHPGL(kCrLf + "SP0;");
}

// The curve goes down as the screen draws it: each of its runs as one pen stroke, cut where it
// leaves the plot rectangle, which the screen clips to. The pen is lifted across gaps.
void AppendCurveHPGL(const PointList& list, const TGenericForm& window) {
    const PlotFrame frame = FrameOf(window);
    std::vector<QPoint> buffer;
    window.CurveRuns(list, buffer, [&frame](const std::vector<QPoint>& line) {
        for (const std::vector<QPoint>& run : VisibleRuns(line, frame)) {
            std::string stroke = "PU;PA" + Pair(run.front()) + ";PD";
            for (const QPoint& p : run) stroke += "," + Pair(p);
            AppendHPGL(stroke + ";\r\n");
        }
    });
}

void GridToHPGL() {
    // Negative sizes turn the characters half round on the y axis that runs down the paper;
    // the reversed direction turns them upright again.
    AppendHPGL("SR-0.8,1.2;" + kCrLf + "DI-1,0;" + kCrLf + "CS10;" + kCrLf + "PU;");
    const TGenericForm* main = MainWindow();
    if (main != nullptr) {
        // The polar labels were never placed on the plot: the screen hides them under the
        // clip, and on paper they would pile up in a corner.
        const bool labels = main->Grid_Visible && !GridTypeRow(CurrentGridId()).polar;
        const PlotFrame frame = FrameOf(*main);
        for (const TLineitem& item : main->Gitterliste) {
            AppendHPGL(kCrLf);
            if (item.Muster != platform::psClear) {
                if (item.Typ == tg_Arc)
                    AppendCircle(item, frame);
                else
                    AppendLine(item, frame);
            }
            const TLinieTextExt& label = item.LinieTextExt;
            if (!label.Text.empty() && labels)
                AppendHPGL("PA" + Pair(label.textix, label.textiy) + ";LB" + label.Text + kLabelTerminator);
        }
    }
    AppendHPGL("PU;");
}
