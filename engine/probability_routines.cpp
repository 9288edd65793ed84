#include <boost/math/special_functions/gamma.hpp>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <numbers>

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

namespace {

// ln(n!) - ln(sqrt(2 pi n) (n/e)^n), the error of Stirling's formula: tabled up to 15, beyond
// that its asymptotic series, whose next term is below 1e-21 there.
Extended StirlingError(std::int32_t n) {
    static constexpr Extended Small[] = {
        0.08106146679532725821967026L,  0.04134069595540929409382208L,  0.02767792568499833914878929L,
        0.02079067210376509311152277L,  0.01664469118982119216319487L,  0.01387612882307074799874573L,
        0.01189670994589177009505572L,  0.01041126526197209649747857L,  0.009255462182712732917728637L,
        0.008330563433362871256469319L, 0.007573675487951840794972024L, 0.006942840107209529865664153L,
        0.006408994188004207068439631L, 0.005951370112758847735624416L, 0.00555473355196280137103869L,
    };
    if (n <= 15) return Small[n - 1];
    // B_2j / (2j (2j - 1)), the coefficients of n^-(2j-1)
    static constexpr Extended Series[] = {
        0.08333333333333333333333333L,    -0.002777777777777777777777778L, 0.0007936507936507936507936508L,
        -0.0005952380952380952380952381L, 0.0008417508417508417508417508L, -0.001917526917526917526917527L,
        0.006410256410256410256410256L,   -0.02955065359477124183006536L,  0.1796443723688305731649385L,
    };
    const Extended inverse = 1 / static_cast<Extended>(n);
    const Extended inverseSquare = inverse * inverse;
    Extended sum = 0;
    for (int j = 8; j >= 0; --j) sum = sum * inverseSquare + Series[j];
    return sum * inverse;
}

// x ln(x / m) + m - x, summed as a series where x and m are close so that it keeps its digits.
Extended Deviance(Extended x, Extended m) {
    if (std::fabs(x - m) >= 0.5L * (x + m)) return x * std::log(x / m) + m - x;
    const Extended v = (x - m) / (x + m);
    Extended sum = (x - m) * v;
    Extended power = 2 * x * v;
    for (int j = 1; j < 1000; ++j) {
        power *= v * v;
        const Extended next = sum + power / (2 * j + 1);
        if (next == sum) break;
        sum = next;
    }
    return sum;
}

// Loader's saddle-point form of the probability of K >= 1 for a mean lambda > 0:
// e^-(StirlingError(K) + Deviance(K, lambda)) / sqrt(2 pi K), which keeps its digits for every
// K and lambda.
Extended SaddlePointProbability(std::int32_t bigK, Extended lambda) {
    const Extended x = bigK;
    return std::exp(-(StirlingError(bigK) + Deviance(x, lambda))) /
           std::sqrt(2 * std::numbers::pi_v<Extended> * x);
}

// Legendre's continued fraction of the incomplete gamma function, Q(a, x) e^x Gamma(a) / x^a,
// for x > a, summed with Lentz's method; it converges within a few hundred steps.
Extended UpperTailFraction(Extended a, Extended x) {
    constexpr Extended Tiny = 1e-4000L;
    Extended b = x + 1 - a;
    Extended c = 1 / Tiny;
    Extended d = 1 / b;
    Extended h = d;
    for (int i = 1; i < 10000; ++i) {
        const Extended an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < Tiny) d = Tiny;
        c = b + an / c;
        if (std::fabs(c) < Tiny) c = Tiny;
        d = 1 / d;
        const Extended step = d * c;
        h *= step;
        if (std::fabs(step - 1) < 1e-20L) break;
    }
    return h;
}

}  // namespace

// A negative mean is no distribution: there the terms are summed as written, and the loops
// stop early once a term is zero or no longer finite (a failed term has already raised its
// flag). K <= 0 counts as 0. Only a mean of -infinity gives an infinite first term without a
// failure: the terms after it alternate in sign, so their sum is undefined.

Extended PoissonProbability(Extended lambda, Extended k) {
    std::int32_t bigK;
    if (!DiscreteArgument(k, bigK)) return InvalidValue;
    // Every term of the product is then not a number, which is no failure of its own.
    if (std::isnan(lambda)) return lambda;
    if (!(lambda < 0)) {
        if (bigK <= 0) return std::exp(-lambda);
        if (lambda == 0 || std::isinf(lambda)) return 0;
        return SaddlePointProbability(bigK, lambda);
    }
    if (std::isinf(lambda)) return bigK > 0 && bigK % 2 != 0 ? lambda : -lambda;
    Extended p = std::exp(-lambda);
    for (std::int32_t i = 1; i <= bigK && p != 0 && std::isfinite(p); ++i) p = p * lambda / i;
    return p;
}

// The sum over 0 to K is the regularised incomplete gamma function Q(K + 1, lambda). For
// lambda above K + 1 it is small: there it is lambda times the probability of K times the
// continued fraction, which keeps the digits of that probability.
Extended PoissonCumulative(Extended lambda, Extended k) {
    std::int32_t bigK;
    if (!DiscreteArgument(k, bigK)) return InvalidValue;
    if (std::isnan(lambda)) return lambda;
    const Extended a = std::fmax(bigK, 0) + 1;
    if (bigK >= 1 && lambda > a && !std::isinf(lambda)) {
        return lambda * SaddlePointProbability(bigK, lambda) * UpperTailFraction(a, lambda);
    }
    if (!(lambda < 0)) return Checked([&] { return boost::math::gamma_q(a, lambda, QuietPolicy()); });
    if (std::isinf(lambda)) return bigK > 0 ? Fail(FE_INVALID) : -lambda;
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
