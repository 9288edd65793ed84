/*
 * Clamps a world-to-pixel value to ±30000, then truncates it through TruncPixel to an int pixel.
 */
#include "views/pixel_math.h"

namespace {

constexpr Extended kPixelLimit = 30000.0L;

}  // namespace

bool TruncClampedPixel(Extended value, int& pixel) {
    if (!std::isfinite(value)) return false;
    return TruncPixel(ClampPixel(value), pixel);
}

Extended ClampPixel(Extended value) {
    if (value < -kPixelLimit) return -kPixelLimit;
    if (value > kPixelLimit) return kPixelLimit;
    return value;
}
