// The list mappings: every sample of a point list to image pixels, for one grid type each.
#include <cmath>
#include <cstring>
#include <limits>

#include "model/range_sentinels.h"
#include "model/samples.h"
#include "views/degenerate_range.h"
#include "views/pixel_math.h"
#include "views/plot_view.h"
#include "views/view_state.h"

namespace {

constexpr Extended kNoPixel = std::numeric_limits<Extended>::quiet_NaN();

// Every sample of the list, whichever sample class it holds.
template <class F>
void ForEachSample(PointList& list, F&& f) {
    for (TFeldfty& p : list.ExplicitSamples()) f(p);
    for (TFeldftxtyt& p : list.ParametricSamples()) f(p);
}

// The 80 bits that hold a value; the rest of its storage is padding.
constexpr std::size_t kExtendedBytes = 10;

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, kExtendedBytes) == 0; }

// pixels / (hi - lo); false when the span is zero or the division fails.
bool LinearScale(int pixels, Extended lo, Extended hi, Extended& scale) {
    const Extended span = hi - lo;
    scale = pixels / span;
    return std::isfinite(span) && std::isfinite(scale);
}

// pixels / log10(hi / lo); false for bounds that are not positive, equal bounds (no
// decades) or a quotient out of range.
bool LogScale(int pixels, Extended lo, Extended hi, Extended& scale) {
    const Extended ratio = hi / lo;
    const Extended decades = std::log10(ratio);
    scale = pixels / decades;
    return std::isfinite(ratio) && std::isfinite(decades) && std::isfinite(scale);
}

// A linear axis whose scale fails falls back to 0..10.
Extended LinearScaleOr0To10(int pixels, Extended& lo, Extended& hi) {
    Extended scale;
    if (!LinearScale(pixels, lo, hi, scale)) {
        lo = 0;
        hi = 10;
        LinearScale(pixels, lo, hi, scale);
    }
    return scale;
}

// A logarithmic axis with equal bounds widens by a decade on each side, so a constant
// curve shows in its middle.
Extended LogScaleOrWidened(int pixels, Extended& lo, Extended& hi) {
    Extended scale;
    if (!LogScale(pixels, lo, hi, scale)) {
        lo = lo / 10;
        hi = hi * 10;
        LogScale(pixels, lo, hi, scale);
    }
    return scale;
}

// The outcome of one sample's mapping. A good value whose pixel does not fit is kept as far:
// the curve still crosses the view towards it, and the value table still lists it.
void Place(TFeldfty& p, bool mapped) {
    const bool value = p.HasValue();
    p.Point_valid = value && mapped;
    p.Point_far = value && !mapped;
}

}  // namespace

void TPlotView::MapToPixels(PointList& list) {
    const TGridtype grid = CurrentGridId();
    if (GridTypeRow(grid).polar) return MapPolar(list);
    if (GridTypeRow(grid).y == TAxisScale::none) return;
    if (HasLogX(grid) && HasLogY(grid)) return MapXYLog(list);
    if (HasLogX(grid)) return MapXLog(list);
    if (HasLogY(grid)) return MapYLog(list);
    MapLinear(list);
}

void TPlotView::MapLinear(PointList& list) {
    WidenDegenerateRange(ymin, ymax);
    WidenDegenerateRange(xmin, xmax);
    const Extended sx = LinearScaleOr0To10(ixpxl, xmin, xmax);
    const Extended sy = LinearScaleOr0To10(iypxl, ymin, ymax);
    ForEachSample(list, [&](TFeldfty& p) {
        const Extended px = (p.x - xmin) * sx + ixoff;
        const Extended py = (ymax - p.y) * sy + iyoff;
        Place(p, TruncPixel(px, p.ix) && TruncPixel(py, p.iy));
    });
}

void TPlotView::MapPolar(PointList& list) { MapLinear(list); }

void TPlotView::MapYLog(PointList& list) {
    if (!(ymax > 0)) ymax = PositiveYminpos() * 10;
    if (!(ymin > 0)) ymin = PositiveYminpos();
    const Extended sx = LinearScaleOr0To10(ixpxl, xmin, xmax);
    const Extended sy = LogScaleOrWidened(iypxl, ymin, ymax);
    ForEachSample(list, [&](TFeldfty& p) {
        if (!p.HasValue()) return;
        const Extended dx = (p.x - xmin) * sx;
        const Extended py = std::log10(ymax / p.y) * sy + iyoff;
        Place(p, OffsetPixel(ixoff, dx, p.ix) && TruncPixel(py, p.iy));
    });
}

void TPlotView::MapXLog(PointList& list) {
    if (!(xmin > 0)) {
        xmin = xminpos;
        if (!(xminpos > 0)) xminpos = kLogFloor;
        if (!(xmax > 0)) xmax = 10;
    }
    Extended sx;
    if (!LogScale(ixpxl, xmin, xmax, sx)) {
        xmin = kLogFloor;
        xmax = 10;
        LogScale(ixpxl, xmin, xmax, sx);
    }
    const Extended sy = LinearScaleOr0To10(iypxl, ymin, ymax);
    ForEachSample(list, [&](TFeldfty& p) {
        const Extended dx = std::log10(p.x / xmin) * sx;
        const Extended dy = (ymax - p.y) * sy;
        Place(p, OffsetPixel(ixoff, dx, p.ix) && OffsetPixel(iyoff, dy, p.iy));
    });
}

void TPlotView::MapXYLog(PointList& list) {
    if (!(xmin > 0)) xmin = PositiveXminpos();
    if (!(ymin > 0)) ymin = PositiveYminpos();
    if (!(xmax > 0)) xmax = PositiveXminpos() * 10;
    if (!(ymax > 0)) ymax = PositiveYminpos() * 10;
    const Extended sx = LogScaleOrWidened(ixpxl, xmin, xmax);
    const Extended sy = LogScaleOrWidened(iypxl, ymin, ymax);
    ForEachSample(list, [&](TFeldfty& p) {
        if (!p.HasValue()) return;
        const Extended px = std::log10(p.x / xmin) * sx + ixoff;
        const Extended py = std::log10(ymax / p.y) * sy + iyoff;
        Place(p, TruncPixel(px, p.ix) && TruncPixel(py, p.iy));
    });
}

TPixelPosition TPlotView::PixelPosition(const TFeldfty& p) const {
    const TGridtype grid = CurrentGridId();
    if (GridTypeRow(grid).y == TAxisScale::none) return {kNoPixel, kNoPixel};
    const Extended x =
        HasLogX(grid) ? std::log10(p.x / xmin) / std::log10(xmax / xmin) : (p.x - xmin) / (xmax - xmin);
    const Extended y =
        HasLogY(grid) ? std::log10(ymax / p.y) / std::log10(ymax / ymin) : (ymax - p.y) / (ymax - ymin);
    return {ixoff + x * ixpxl, iyoff + y * iypxl};
}

void PolarToCartesian(PointList& list, PolarAngles& angles) {
    std::size_t k = 0;
    ForEachSample(list, [&](TFeldfty& p) {
        const Extended angle = p.x;
        const Extended radius = p.y;
        if (k == angles.size()) angles.push_back({angle, std::cos(angle), std::sin(angle)});
        // The same bits, not merely equal: sin(-0) is -0.
        if (!SameBits(angles[k].angle, angle)) angles[k] = {angle, std::cos(angle), std::sin(angle)};
        p.x = radius * angles[k].cos;
        p.y = radius * angles[k].sin;
        ++k;
    });
}
