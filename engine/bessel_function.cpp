#include <boost/math/special_functions/bessel.hpp>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/engine_messages.h"
#include "engine/math_library.h"
#include "engine/math_support.h"

using namespace math_support;

namespace {

// J_n(x) for 2 <= n and x <= n by Miller's backward recurrence, started far enough above
// n that the start no longer matters and normalised by 1 = J_0 + 2 (J_2 + J_4 + ...). Unlike
// a normalisation by J_0 alone, this keeps its digits where J_0 is near a zero.
Extended MillerBesselJ(int n, Extended x) {
    constexpr Extended Big = 1e2000L;
    const int start = 2 * ((n + static_cast<int>(std::sqrt(400.0 * n))) / 2);
    Extended above = 0;    // J_(j+1), scaled
    Extended current = 1;  // J_j, scaled
    Extended evenSum = 0;
    Extended result = 0;
    for (int j = start; j > 0; --j) {
        // 2j/x rounded afresh at every step: one rounded 2/x would bias every step alike.
        const Extended below = 2 * j / x * current - above;
        above = current;
        current = below;
        if (std::fabs(current) > Big) {
            current /= Big;
            above /= Big;
            evenSum /= Big;
            result /= Big;
        }
        if ((j - 1) % 2 == 0 && j > 1) evenSum += current;
        if (j == n) result = above;
    }
    return result / (2 * evenSum + current);
}

// Below this one step of the recurrence could outgrow the rescaling; the power series is
// short there anyway.
constexpr Extended MillerLowest = 1e-100L;

// Beyond this the asymptotic form's first term alone is exact to 80 bits for every 16-bit
// order: the next one is about n^2 / x smaller.
constexpr Extended FarLowest = 1e30L;

// sqrt(2 / (pi x)) cos(x - (2n + 1) pi/4), with the cosine of the difference spread over the
// sine and cosine of x, which reduce x exactly, and without pi x, which overflows near the
// largest x.
Extended FarBesselJ(int n, Extended x) {
    const Extended phase = ((2 * n + 1) % 8) * std::numbers::pi_v<Extended> / 4;
    const Extended amplitude = std::sqrt(2 / std::numbers::pi_v<Extended>) / std::sqrt(x);
    return amplitude * (std::cos(x) * std::cos(phase) + std::sin(x) * std::sin(phase));
}

}  // namespace

Extended BesselJ(Extended n, Extended x) {
    if (!IsIntegral(n)) return Reject(EngineMessage(emBesselOrder));
    std::int32_t m;
    if (!RoundToBits(n, 16, m)) return InvalidValue;
    // Boost's recurrences never converge on a not-a-number argument; comparing it with the
    // bound of the asymptotic form is an invalid operation anyway.
    if (std::isnan(x)) return Fail(FE_INVALID);
    // J_-m = (-1)^m J_m and J_m(-x) = (-1)^m J_m(x).
    const int order = m < 0 ? -m : m;
    const Extended t = std::fabs(x);
    const bool negate = order % 2 != 0 && (m < 0) != (x < 0);
    Extended value;
    if (order >= 2 && t >= MillerLowest && t <= order) {
        value = MillerBesselJ(order, t);
    } else if (t > FarLowest && std::isfinite(t)) {
        value = FarBesselJ(order, t);
    } else {
        value = Checked([&] { return boost::math::cyl_bessel_j(order, t, QuietPolicy()); });
    }
    return negate ? -value : value;
}
