#include "views/pixel_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr Extended kPixelLimit = 30000.0L;

// The bits below are those of the x87 80-bit format.
static_assert(std::numeric_limits<Extended>::digits == 64 &&
              std::numeric_limits<Extended>::max_exponent == 16384);

constexpr int kExponentBias = 16383;
constexpr int kExponentMask = 0x7fff;

// Trunc(value) as a whole number, read off the value's bits: a significand shifted right by
// its exponent. The compiler's own conversion switches the x87 rounding mode around every
// truncation, which costs more than all the rest of mapping a sample. False for a value
// that is not finite or whose whole part reaches 2^62, which no pixel comes near.
bool TruncWhole(Extended value, std::int64_t& whole) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof significand,
                sizeof signAndExponent);
    const int biased = signAndExponent & kExponentMask;
    if (biased == kExponentMask) return false;  // infinite or not a number
    const int exponent = biased - kExponentBias;
    if (exponent >= 62) return false;
    // Below 1 in magnitude (zeros and denormals included) the whole part is 0.
    const auto magnitude =
        exponent < 0 ? std::int64_t{0} : static_cast<std::int64_t>(significand >> (63 - exponent));
    whole = (signAndExponent & 0x8000) ? -magnitude : magnitude;
    return true;
}

bool FitsPixel(std::int64_t whole) {
    return whole >= std::numeric_limits<std::int32_t>::min() &&
           whole <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool TruncPixel(Extended value, int& pixel) {
    std::int64_t whole;
    if (!TruncWhole(value, whole) || !FitsPixel(whole)) return false;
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
    // Below 2^62 the sum of two whole numbers is exact in 80 bits as well as here.
    std::int64_t whole;
    if (!TruncWhole(value, whole) || !FitsPixel(offset + whole)) return false;
    pixel = static_cast<int>(offset + whole);
    return true;
}
