/*
 * Implements the helpers the maths routines share: rejection that records a message, failure
 * signalled by a raised floating-point flag, range-checked rounding to a signed integer width, and
 * the exact rounding error of a product, found by splitting each factor into halves.
 */
#include "engine/math_support.h"

#include <cfenv>
#include <cmath>

#include "engine/math_library.h"

namespace math_support {

Extended Frac(Extended x) { return x - std::trunc(x); }

Extended Reject(const std::string& message) {
    MathMessage = message;
    MathOk = false;
    return InvalidValue;
}

Extended Fail(int flag) {
    std::feraiseexcept(flag);
    return InvalidValue;
}

bool RoundToBits(Extended x, int bits, std::int32_t& rounded) {
    const Extended limit = std::ldexp(1.0L, bits - 1);
    const Extended nearest = std::nearbyint(x);
    // The negated test also rejects a NaN; with 16 bits the limit is 32768, so 32767 passes and
    // 32768 fails.
    if (!(nearest >= -limit && nearest < limit)) {
        std::feraiseexcept(FE_INVALID);
        return false;
    }
    rounded = static_cast<std::int32_t>(nearest);
    return true;
}

Extended ProductError(Extended a, Extended b, Extended product) {
    const auto split = [](Extended v, Extended& high, Extended& low) {
        constexpr Extended Splitter = 4294967297.0L;  // 2^32 + 1
        // Multiplying by 2^32 + 1 splits the significand into a high and a low half, so each
        // partial product of halves is exact.
        const Extended t = Splitter * v;
        high = t - (t - v);
        low = v - high;
    };
    Extended aHigh, aLow, bHigh, bLow;
    split(a, aHigh, aLow);
    split(b, bHigh, bLow);
    return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

}  // namespace math_support
