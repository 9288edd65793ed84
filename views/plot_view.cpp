#include "views/plot_view.h"

#include <algorithm>
#include <cmath>

#include "model/range_sentinels.h"
#include "platform/fp_guard.h"
#include "views/degenerate_range.h"
#include "views/pixel_math.h"
#include "views/view_requests.h"
#include "views/view_state.h"

TPlotView* MainView = nullptr;

namespace {

// Pixel positions before truncation, in the window's geometry and ranges.
Extended LinearX(const TPlotView& w, Extended x) {
    const Extended sxl = w.ixpxl / (w.xmax - w.xmin);
    return w.ixoff + (x - w.xmin) * sxl;
}

Extended LogX(const TPlotView& w, Extended x) {
    const Extended sxg = w.ixpxl / std::log10(w.xmax / w.xmin);
    return w.ixoff + std::log10(x / w.xmin) * sxg;
}

Extended LinearY(const TPlotView& w, Extended y) {
    const Extended syl = w.iypxl / (w.ymin - w.ymax);
    return w.iyoff + (y - w.ymax) * syl;
}

Extended LogY(const TPlotView& w, Extended y) {
    const Extended syg = w.iypxl / std::log10(w.ymax / w.ymin);
    return w.iyoff + std::log10(w.ymax / y) * syg;
}

}  // namespace

void TPlotView::ResizeImage(int, int) {}

void TPlotView::SetPlotCursor(Qt::CursorShape) {}

Extended TPlotView::PositiveYminpos() {
    if (!(yminpos > 0)) yminpos = 1e-5L;
    return yminpos;
}

Extended TPlotView::PositiveXminpos() {
    if (!(xminpos > 0)) xminpos = kLogFloor;
    return xminpos;
}

void TPlotView::Checkborder() {
    if (!MainView) return;  // before the main window exists there is nothing to guard
    TPlotView& main = *MainView;
    const TGridtype grid = CurrentGridId();
    if (HasLogY(grid) && !(main.ymin > 0)) main.ymin = main.PositiveYminpos();
    if (HasLogX(grid) && !(main.xmin > 0)) main.xmin = kLogFloor;
    // A top below the floor, and bounds that read back equal, are settled as the mapping would
    // settle them: done here, the view is whole once the curves are sampled, drawn or not yet,
    // and Save writes the view the picture shows.
    if (HasLogY(grid) && !(main.ymax > 0)) main.ymax = main.PositiveYminpos() * 10;
    if (HasLogX(grid) && !(main.xmax > 0)) main.xmax = main.PositiveXminpos() * 10;
    if (HasLogY(grid) && main.ymin > 0) WidenDegenerateDecades(main.ymin, main.ymax);
    if (HasLogX(grid)) WidenDegenerateDecades(main.xmin, main.xmax);
    const TGridTypeRow& axes = GridTypeRow(grid);
    if (axes.y == TAxisScale::linear && !IsEmptyRange(main.ymin, main.ymax)) WidenDegenerateRange(main.ymin, main.ymax);
    if (axes.x == TAxisScale::linear && !IsEmptyRange(main.xmin, main.xmax)) WidenDegenerateRange(main.xmin, main.xmax);
}

TPixelPoint TPlotView::WorldToPixel(const TPlotView& window, Extended x, Extended y) {
    Checkborder();
    TPixelPoint point;
    const TGridtype grid = CurrentGridId();
    if (GridTypeRow(grid).y == TAxisScale::none) return point;

    platform::FpGuard guard;
    const Extended px = HasLogX(grid) ? LogX(window, x) : LinearX(window, x);
    const Extended py = HasLogY(grid) ? LogY(window, y) : LinearY(window, y);
    bool valid = !guard.Failed();
    if (HasLogX(grid) && HasLogY(grid) && window.ymax / y < 1e-18L) valid = false;
    // Only the fully linear views clamp x; a logarithmic axis keeps its far pixels.
    const bool clampX = !HasLogX(grid) && !HasLogY(grid);
    valid = valid && (clampX ? TruncClampedPixel(px, point.ix) : TruncPixel(px, point.ix)) &&
            TruncClampedPixel(py, point.iy);
    if (!valid) {
        point = TPixelPoint{};
        EndPreviewDrag();
        return point;
    }
    point.valid = true;
    return point;
}

TWorldPoint TPlotView::PixelToWorld(int px, int py, const TPlotView& window) {
    TWorldPoint point;
    Checkborder();
    const TGridtype grid = CurrentGridId();
    if (GridTypeRow(grid).y == TAxisScale::none) return point;

    const TPlotView& w = window;
    const Extended dx = static_cast<Extended>(px) - w.ixoff;
    const Extended dy = static_cast<Extended>(py) - w.iyoff;
    platform::FpGuard guard;
    const Extended x = HasLogX(grid) ? w.xmin * std::pow(10.0L, dx * std::log10(w.xmax / w.xmin) / w.ixpxl)
                                     : w.xmin + dx * (w.xmax - w.xmin) / w.ixpxl;
    const Extended y = HasLogY(grid) ? w.ymax * std::pow(10.0L, -dy * std::log10(w.ymax / w.ymin) / w.iypxl)
                                     : w.ymax + dy * (w.ymin - w.ymax) / w.iypxl;
    if (guard.Failed() || !std::isfinite(x) || !std::isfinite(y)) return point;
    point = {x, y, true};
    return point;
}

void TPlotView::MakeIsotropic() {
    const Extended dx = xmax - xmin;
    const Extended dy = ymax - ymin;
    // The file keeps fifteen digits of each bound: spans equal before saving differ by up to a
    // unit of the fifteenth digit when read, and growing one of them would save other bounds.
    const Extended asWritten = 2e-14L * std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)});
    if (std::fabs(dx - dy) > asWritten) {
        if (dy >= dx)
            xmax = xmin + dy;
        else
            ymax = ymin + dx;
    }
    if (GridTypeRow(CurrentGridId()).polar) {
        if (iypxl < ixpxl)
            ixpxl = iypxl;
        else
            iypxl = ixpxl;
    }
    ResizeImage(ixpxl + ixoff, iypxl + iyoff);
}
