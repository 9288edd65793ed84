#pragma once

#include <algorithm>
#include <cmath>

#include "model/function_file.h"
#include "platform/extended.h"

// Bounds further apart than this, relative to their size, are apart however fifteen digits
// round them: they skip the writing.
inline constexpr Extended kSurelyResolved = 1e-13L;

// Whether the bounds read back equal where fifteen digits keep them: in the file and in the
// range edits.
inline bool EqualAsWritten(Extended lo, Extended hi) {
    if (std::fabs(hi - lo) > std::max(std::fabs(lo), std::fabs(hi)) * kSurelyResolved) return false;
    return AsWritten(lo) == AsWritten(hi);
}

// A range stays as it is while the numbers resolve it: its span must hold some ten thousand
// steps of the bounds' precision, enough for every pixel of a screen. A narrower one (a
// constant curve, equal bounds typed) widens by a tenth of its middle on both sides, by one
// about zero, so the curve shows in the middle of the view. The bounds are judged as the file
// and the range edits keep them: the view read back must widen as this one did.
inline void WidenDegenerateRange(Extended& lo, Extended& hi) {
    constexpr Extended kResolution = 1e-15L;
    if (hi - lo > std::max(std::fabs(lo), std::fabs(hi)) * kSurelyResolved) return;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    const Extended writtenLo = AsWritten(lo);
    const Extended writtenHi = AsWritten(hi);
    if (writtenHi - writtenLo > std::max(std::fabs(writtenLo), std::fabs(writtenHi)) * kResolution) return;
    const Extended middle = writtenLo / 2 + writtenHi / 2;
    Extended half = std::fabs(middle) / 10;
    if (!(half > 0)) half = 1;
    lo = middle - half;
    hi = middle + half;
}

// Bounds of a logarithmic axis that read back equal widen by a decade on each side.
inline void WidenDegenerateDecades(Extended& lo, Extended& hi) {
    if (!EqualAsWritten(lo, hi)) return;
    lo = AsWritten(lo) / 10;
    hi = AsWritten(hi) * 10;
}
