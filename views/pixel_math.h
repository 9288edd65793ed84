#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/extended.h"

// Inline: the mappings convert two values per sample, and an out-of-line call passes each
// 80-bit value through memory, which costs more than the conversion itself.

namespace pixel_math_detail {

// Trunc(value) for a finite value below 2^33 in magnitude, else false; no pixel comes near.
// The compiler's own 80-bit truncation switches the x87 rounding mode twice per value and
// made conversion the bulk of a redraw. Through double instead: any whole number below
// 2^33 is a double, so rounding to double never carries a value across one, and the
// truncated double is at most one step further from zero than the value.
inline bool TruncWhole(Extended value, std::int64_t& whole) {
    if (!std::isfinite(value) || !(std::fabs(value) < 0x1p33L)) return false;
    whole = static_cast<std::int64_t>(static_cast<double>(value));
    const auto back = static_cast<Extended>(whole);
    if (value >= 0 && back > value) --whole;
    if (value < 0 && back < value) ++whole;
    return true;
}

inline bool FitsPixel(std::int64_t whole) {
    return whole >= std::numeric_limits<std::int32_t>::min() &&
           whole <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace pixel_math_detail

// World values become pixels by truncation towards zero. A value that is not finite or
// does not fit a 32-bit pixel gives false and leaves `pixel` alone.
inline bool TruncPixel(Extended value, int& pixel) {
    std::int64_t whole;
    if (!pixel_math_detail::TruncWhole(value, whole) || !pixel_math_detail::FitsPixel(whole)) return false;
    pixel = static_cast<int>(whole);
    return true;
}

// Limits a finite value to -30000..30000 first, so far-away points still land on a
// drawable pixel; a value that is not finite gives false.
bool TruncClampedPixel(Extended value, int& pixel);

// -30000..30000; a value that is not finite comes back unchanged.
Extended ClampPixel(Extended value);

// offset + Trunc(value): the offset is added after truncating, which differs from
// truncating the sum for negative fractions. False when the pixel is not representable.
inline bool OffsetPixel(int offset, Extended value, int& pixel) {
    std::int64_t whole;
    if (!pixel_math_detail::TruncWhole(value, whole) || !pixel_math_detail::FitsPixel(offset + whole))
        return false;
    pixel = static_cast<int>(offset + whole);
    return true;
}
