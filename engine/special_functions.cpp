#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cfenv>
#include <cmath>
#include <numbers>

#include "engine/engine_messages.h"
#include "engine/math_library.h"
#include "engine/math_support.h"

using namespace math_support;

Extended GammaFunction(Extended x) {
    return Checked([&] { return boost::math::tgamma(x, QuietPolicy()); });
}

Extended InverseNormal(Extended p) {
    if (!(p > 0 && p < 1)) return Reject(EngineMessage(emInverseErfRange));
    // The smaller tail is exact (1 - p loses nothing from p = 0.5 on), so both tails keep
    // their digits.
    const Extended tail = p < 0.5L ? p : 1 - p;
    const Extended quantile =
        -std::numbers::sqrt2_v<Extended> * boost::math::erfc_inv(2 * tail, QuietPolicy());
    return p < 0.5L ? quantile : -quantile;
}

Extended NormalDensity(Extended x) { return std::exp(-x * x / 2) * InverseSqrtTwoPi; }

Extended NormalCdf(Extended x) {
    if (std::isnan(x)) return Fail(FE_INVALID);
    return Checked([&] { return boost::math::erfc(-x / std::numbers::sqrt2_v<Extended>, QuietPolicy()) / 2; });
}
