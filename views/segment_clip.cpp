#include "views/segment_clip.h"

#include <algorithm>
#include <cmath>

bool ClipToSquare(TPixelPosition& a, TPixelPosition& b, Extended lo, Extended hi) {
    const Extended dx = b.x - a.x;
    const Extended dy = b.y - a.y;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(dx) || !std::isfinite(dy)) return false;
    // The segment is a + t (b - a) for t in 0..1; each edge of the square bounds t.
    Extended t0 = 0, t1 = 1;
    auto within = [&](Extended p, Extended q) {  // keeps p t <= q
        if (p == 0) return q >= 0;
        const Extended t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!within(-dx, a.x - lo) || !within(dx, hi - a.x) || !within(-dy, a.y - lo) || !within(dy, hi - a.y))
        return false;
    const TPixelPosition start = a;
    if (t0 > 0) a = {start.x + t0 * dx, start.y + t0 * dy};
    if (t1 < 1) b = {start.x + t1 * dx, start.y + t1 * dy};
    return true;
}
