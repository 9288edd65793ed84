#include "views/pixel_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr Extended kPixelLimit = 30000.0L;

}  // namespace

bool TruncPixel(Extended value, int& pixel) {
    if (!std::isfinite(value)) return false;
    const Extended whole = std::truncl(value);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return false;
    pixel = static_cast<int>(whole);
    return true;
}

bool TruncClampedPixel(Extended value, int& pixel) {
    if (!std::isfinite(value)) return false;
    return TruncPixel(ClampPixel(value), pixel);
}

Extended ClampPixel(Extended value) {
    if (value < -kPixelLimit) return -kPixelLimit;
    if (value > kPixelLimit) return kPixelLimit;
    return value;
}

bool OffsetPixel(int offset, Extended value, int& pixel) {
    if (!std::isfinite(value)) return false;
    return TruncPixel(offset + std::truncl(value), pixel);
}
