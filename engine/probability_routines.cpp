#include <boost/math/special_functions/gamma.hpp>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "engine/engine_messages.h"
#include "engine/math_library.h"
#include "engine/math_support.h"

using namespace math_support;

namespace {

// K rounded, or false with the Poisson rejection done (or FE_INVALID raised).
bool DiscreteArgument(Extended k, std::int32_t& rounded) {
    if (!IsIntegral(k)) {
        Reject(EngineMessage(emPoissonDistribution) + EngineMessage(emDiscreteArgumentRequired));
        return false;
    }
    return RoundToBits(k, 32, rounded);
}

}  // namespace

// For a mean of 0 or more the probability is the derivative of the regularised incomplete
// gamma function P(K + 1, lambda) and the sum over 0 to K is Q(K + 1, lambda); both keep their
// digits where summing the terms would underflow or cancel. A negative mean is no
// distribution: there the terms are summed as written, and the loops stop early once a term
// is zero or no longer finite (a failed term has already raised its flag). K <= 0 counts as 0.

Extended PoissonProbability(Extended lambda, Extended k) {
    std::int32_t bigK;
    if (!DiscreteArgument(k, bigK)) return InvalidValue;
    const Extended a = std::fmax(bigK, 0) + 1;
    if (!(lambda < 0)) {
        return Checked([&] { return boost::math::gamma_p_derivative(a, lambda, QuietPolicy()); });
    }
    Extended p = std::exp(-lambda);
    for (std::int32_t i = 1; i <= bigK && p != 0 && std::isfinite(p); ++i) p = p * lambda / i;
    return p;
}

Extended PoissonCumulative(Extended lambda, Extended k) {
    std::int32_t bigK;
    if (!DiscreteArgument(k, bigK)) return InvalidValue;
    const Extended a = std::fmax(bigK, 0) + 1;
    if (!(lambda < 0)) return Checked([&] { return boost::math::gamma_q(a, lambda, QuietPolicy()); });
    Extended t = std::exp(-lambda);
    Extended s = t;
    for (std::int32_t i = 1; i <= bigK && t != 0 && std::isfinite(t); ++i) {
        t = t * lambda / i;
        s = s + t;
    }
    return s;
}

Extended RandomRange(Extended a, Extended b) { return a + RandomUniform() * (b - a); }

Extended PoissonRandom(Extended mu) {
    // Inversion of the distribution function. A large mean makes e^-mu vanish, and rounding
    // can leave the sum just below r; once the term has vanished the sum cannot grow any
    // more, so the draw fails there instead of running forever.
    const Extended r = RandomUniform();
    Extended t = std::exp(-mu);
    Extended s = t;
    Extended n = 0;
    while (r > s) {
        if (t == 0 || !std::isfinite(t)) return Fail(FE_INVALID);
        n = n + 1;
        t = t * mu / n;
        s = s + t;
    }
    return n;
}
