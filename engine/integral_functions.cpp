#include <boost/math/special_functions/expint.hpp>
#include <cfenv>
#include <cmath>
#include <complex>

#include "engine/engine_messages.h"
#include "engine/math_library.h"
#include "engine/math_support.h"

using namespace math_support;

namespace {

// Beyond this the sine and cosine integrals warn that they are approximated.
constexpr Extended IntegralSineCosineLimit = 43;
// Up to here the power series are short and keep their digits; beyond it the continued
// fraction converges quickly and keeps them.
constexpr Extended SeriesLimit = 4;
constexpr Extended Epsilon = 1e-20L;

struct SineCosine {
    Extended si;
    Extended ci;
};

// Si(t) = sum (-1)^k t^(2k+1) / ((2k+1) (2k+1)!) and
// Ci(t) = gamma + ln t + sum (-1)^k t^(2k) / (2k (2k)!), for 0 < t <= SeriesLimit.
SineCosine PowerSeries(Extended t) {
    // Every term is below t^j / j!, so the sums end once that is negligible beside Si ~ t.
    // For the smallest t the bound itself is 0, and so, soon, is t^j / j!.
    const Extended negligible = Epsilon * std::fmin(t, 1);
    Extended si = 0;
    Extended ciSum = 0;
    Extended power = 1;  // t^j / j!
    for (int j = 1; power > negligible; ++j) {
        power = power * t / j;
        const Extended term = ((j / 2) % 2 == 0 ? power : -power) / j;
        if (j % 2 != 0) {
            si += term;
        } else {
            ciSum += term;
        }
    }
    return {si, EulerGamma + std::log(t) + ciSum};
}

// E1(it) = -Ci(t) + i (Si(t) - pi/2) by its continued fraction, summed with Lentz's method,
// for t > SeriesLimit.
SineCosine ContinuedFraction(Extended t) {
    using Complex = std::complex<Extended>;
    Complex b(1, t);
    Complex c(1e30L, 0);  // Lentz's start: as good as infinite beside every b
    Complex d = Extended{1} / b;
    Complex h = d;
    for (int i = 2; i < 1000; ++i) {
        const Extended a = -static_cast<Extended>(i - 1) * (i - 1);
        b += Extended{2};
        d = Extended{1} / (a * d + b);
        c = b + a / c;
        const Complex step = c * d;
        h *= step;
        if (std::fabs(step.real() - 1) + std::fabs(step.imag()) < Epsilon) break;
    }
    h *= Complex(std::cos(t), -std::sin(t));
    return {HalfPi + h.imag(), -h.real()};
}

// Si(t) and Ci(t) for t > 0.
SineCosine SineCosineIntegrals(Extended t) {
    if (std::isinf(t)) return {HalfPi, 0};
    return t <= SeriesLimit ? PowerSeries(t) : ContinuedFraction(t);
}

void WarnBeyondLimit(Extended x, int message) {
    if (std::fabs(x) > IntegralSineCosineLimit) {
        MathMessage = EngineMessage(message) + EngineMessage(emOnlyApproximated);
    }
}

}  // namespace

Extended SineIntegral(Extended x) {
    if (std::isnan(x)) return Fail(FE_INVALID);
    WarnBeyondLimit(x, emSineIntegralTooLarge);
    if (x == 0) return x;
    const Extended si = SineCosineIntegrals(std::fabs(x)).si;
    return x < 0 ? -si : si;
}

Extended CosineIntegral(Extended x) {
    if (std::isnan(x)) return Fail(FE_INVALID);
    if (x == 0) return Fail(FE_DIVBYZERO);
    WarnBeyondLimit(x, emCosineIntegralTooLarge);
    return SineCosineIntegrals(std::fabs(x)).ci;
}

Extended ExponentialIntegral(Extended x) {
    if (x == 0) return Fail(FE_DIVBYZERO);
    return Checked([&] { return boost::math::expint(x, QuietPolicy()); });
}

Extended LogarithmicIntegral(Extended x) { return ExponentialIntegral(std::log(x)); }
