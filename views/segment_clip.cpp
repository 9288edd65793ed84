#include "views/segment_clip.h"

#include <cmath>

bool ClipToSquare(TPixelPosition& a, TPixelPosition& b, Extended lo, Extended hi) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x - a.x) || !std::isfinite(b.y - a.y))
        return false;
    const auto forward = SpanInside(a.x, a.y, b.x, b.y, lo, lo, hi, hi);
    const auto backward = SpanInside(b.x, b.y, a.x, a.y, lo, lo, hi, hi);
    if (!forward || !backward) return false;
    // Each cut end is reckoned from the nearer sample: reckoned from one far away, a cut at
    // the square would carry that sample's rounding, many pixels at 1e20 pixels' distance.
    const auto along = [](TPixelPosition from, TPixelPosition to, Extended t) {
        return TPixelPosition{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    };
    const TPixelPosition start = a;
    const TPixelPosition end = b;
    const auto [enter, leave] = *forward;
    if (enter > 0) a = enter <= 0.5L ? along(start, end, enter) : along(end, start, backward->second);
    if (leave < 1) b = leave >= 0.5L ? along(end, start, backward->first) : along(start, end, leave);
    return true;
}
