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

namespace {

// 1/sqrt(2) as an 80-bit value and the part of it that rounding left over.
constexpr Extended InverseSqrtTwo = 0.7071067811865475243818940365159164684883L;
constexpr Extended InverseSqrtTwoRest = 1.895032558893257079655062e-20L;
constexpr Extended InverseSqrtPi = 0.5641895835477562869480794515607725858441L;

}  // namespace

// x^2 is split into its rounded value and the rest, which the exponential would magnify
// x^2/2 times in the tails.
Extended NormalDensity(Extended x) {
    const Extended square = x * x;
    // Quietly: a not-a-number x gives a not-a-number density, as e^(-x^2/2) does.
    if (!std::isless(std::fabs(x), 1e100L)) return std::exp(-square / 2) * InverseSqrtTwoPi;
    const Extended rest = ProductError(x, x, square);
    return std::exp(-square / 2) * (1 - rest / 2) * InverseSqrtTwoPi;
}

// ERF(x) = erfc(-x/sqrt 2)/2. In the lower tail erfc magnifies the rounding of its argument
// about 2x^2 times, so the part of -x/sqrt 2 that rounding drops is added back through the
// derivative of erfc.
Extended NormalCdf(Extended x) {
    if (std::isnan(x)) return Fail(FE_INVALID);
    const Extended z = -x * InverseSqrtTwo;
    const Extended half = Checked([&] { return boost::math::erfc(z, QuietPolicy()) / 2; });
    if (!(z > 1 && z < 200)) return half;
    const Extended lost = ProductError(-x, InverseSqrtTwo, z) - x * InverseSqrtTwoRest;
    return half - lost * InverseSqrtPi * std::exp(-z * z);
}
