#include "views/segment_clip.h"

#include <cmath>

bool ClipToSquare(TPixelPosition& a, TPixelPosition& b, Extended lo, Extended hi) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x - a.x) || !std::isfinite(b.y - a.y))
        return false;
    const auto span = SpanInside(a.x, a.y, b.x, b.y, lo, lo, hi, hi);
    if (!span) return false;
    const auto [enter, leave] = *span;
    const TPixelPosition start = a;
    const Extended dx = b.x - start.x;
    const Extended dy = b.y - start.y;
    if (enter > 0) a = {start.x + enter * dx, start.y + enter * dy};
    if (leave < 1) b = {start.x + leave * dx, start.y + leave * dy};
    return true;
}
