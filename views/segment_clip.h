#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/extended.h"

// The part of the segment a + t (b - a), t in 0..1, that lies inside the rectangle, edges
// included, as its first and last t; none when no part does (Liang and Barsky: each edge
// bounds t). In the number type the caller computes in, so each keeps its own rounding.
template <class Real>
std::optional<std::pair<Real, Real>> SpanInside(Real ax, Real ay, Real bx, Real by, Real left, Real top,
                                                Real right, Real bottom) {
    const Real dx = bx - ax;
    const Real dy = by - ay;
    const Real steps[4] = {-dx, dx, -dy, dy};
    const Real room[4] = {ax - left, right - ax, ay - top, bottom - ay};
    Real enter = 0;
    Real leave = 1;
    for (int edge = 0; edge < 4; ++edge) {
        if (steps[edge] == 0) {
            if (room[edge] < 0) return std::nullopt;
            continue;
        }
        const Real t = room[edge] / steps[edge];
        if (steps[edge] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave) return std::nullopt;
    return std::pair{enter, leave};
}

// A point of the image in pixels, before truncation.
struct TPixelPosition {
    Extended x = 0;
    Extended y = 0;
};

// Cuts the segment a-b down to its part inside the square lo..hi on both axes; false when
// no part of it lies inside or an end is not finite.
bool ClipToSquare(TPixelPosition& a, TPixelPosition& b, Extended lo, Extended hi);
