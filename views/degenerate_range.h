#pragma once

#include <algorithm>
#include <cmath>

#include "platform/extended.h"

// A range stays as it is while the numbers resolve it: its span must hold some ten thousand
// steps of the bounds' precision, enough for every pixel of a screen. A narrower one (a
// constant curve, equal bounds typed) widens by a tenth of its middle on both sides, by one
// about zero, so the curve shows in the middle of the view.
inline void WidenDegenerateRange(Extended& lo, Extended& hi) {
    constexpr Extended kResolution = 1e-15L;
    if (hi - lo > std::max(std::fabs(lo), std::fabs(hi)) * kResolution) return;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    const Extended middle = lo / 2 + hi / 2;
    Extended half = std::fabs(middle) / 10;
    if (!(half > 0)) half = 1;
    lo = middle - half;
    hi = middle + half;
}
