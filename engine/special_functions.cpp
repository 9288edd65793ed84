#include <cfenv>
#include <cmath>
#include <cstdint>

#include "engine/engine_messages.h"
#include "engine/math_library.h"
#include "engine/math_support.h"

using namespace math_support;

// The series below stop on a term that is no longer finite too: the failure is already in
// the floating-point flags, and a NaN term would never fall below the tolerance.

namespace {

constexpr Extended InverseNormalCoefficients[12] = {
    0.16666666667L, 0.05833333333L,   0.025198412L,     0.012039792L,     0.006103921156L,  0.003217747884L,
    0.00174382623L, 0.0009647274734L, 0.0005422926282L, 0.0003087330308L, 0.0001775964781L, 0.0001030449416L,
};

bool SeriesEnds(Extended term) { return std::fabs(term) < Tolerance || !std::isfinite(term); }

}  // namespace

Extended GammaFunction(Extended x) {
    // Weierstrass's product gives Gamma on [1, 2]; the recurrence carries it to x.
    Extended a = x >= 0 ? Frac(x) + 1 : Frac(x) + 2;
    Extended g = std::exp(-EulerGamma * a) / a;
    for (int i = 1; i <= GammaFactorCount; ++i) g = g * std::exp(a / i) / (1 + a / i);
    // Once g has overflowed or vanished further steps change nothing, so a huge x ends there.
    if (x >= 2) {
        const Extended steps = std::trunc(x) - 1;
        for (Extended i = 0; i < steps && std::isfinite(g); ++i) {
            g = g * a;
            a = a + 1;
        }
    } else if (x < 1) {
        const Extended j = x < 0 ? std::trunc(x) - 1 : 0;
        const Extended steps = 1 - j;
        for (Extended i = 0; i < steps && std::isfinite(g) && g != 0; ++i) {
            a = a - 1;
            g = g / a;
        }
    }
    return g;
}

Extended InverseNormal(Extended p) {
    const Extended y = (p - 0.5L) / InverseSqrtTwoPi;
    if (std::fabs(y) >= 1 - Tolerance) return Reject(EngineMessage(emInverseErfRange));
    const Extended q = y * y;
    Extended result = y;
    Extended t = y;
    for (Extended coefficient : InverseNormalCoefficients) {
        t = t * q;
        result = result + coefficient * t;
    }
    return result;
}

Extended BesselJ(Extended n, Extended x) {
    if (!IsIntegral(n)) return Reject(EngineMessage(emBesselOrder));
    std::int32_t m;
    if (!RoundToBits(n, 16, m)) return InvalidValue;
    if (std::fabs(x) >= 40) {
        const Extended theta = x < 0 ? 1 : 0;
        return std::sqrt(TwoOverPi / std::fabs(x)) * std::cos(x - (m - theta) * HalfPi - QuarterPi);
    }
    const Extended f = m <= 0 ? 1 : 1 / (std::pow(2.0L, static_cast<Extended>(m)) * Factorial(m));
    Extended term = std::pow(x, static_cast<Extended>(m)) * f;
    Extended sum = 0;
    Extended k = 1;
    do {
        sum = sum + term;
        term = -term * (x * x / 4) / k / (m + k);
        k = k + 1;
    } while (!SeriesEnds(term));
    return sum;
}

Extended SineIntegral(Extended x) {
    if (std::fabs(x) > 43) {
        MathMessage = EngineMessage(emSineIntegralTooLarge) + EngineMessage(emOnlyApproximated);
        return Signum(x) * HalfPi;
    }
    Extended sum = x;
    Extended term = x;
    for (Extended a = 1, b = 2, c = 3;; a += 2, b += 2, c += 2) {
        term = -term * x * x * a / (b * c * c);
        sum = sum + term;
        if (SeriesEnds(term)) break;
    }
    return sum;
}

Extended CosineIntegral(Extended x) {
    if (std::fabs(x) > 43) {
        MathMessage = EngineMessage(emCosineIntegralTooLarge) + EngineMessage(emOnlyApproximated);
        return 0;
    }
    Extended term = -x * x / 4;
    Extended sum = term;
    for (Extended a = 2, b = 3, c = 4;; a += 2, b += 2, c += 2) {
        term = -term * x * x * a / (b * c * c);
        sum = sum + term;
        if (SeriesEnds(term)) break;
    }
    return std::log(std::fabs(x)) + sum + EulerGamma;
}

Extended ExponentialIntegral(Extended x) {
    Extended term = x;
    Extended sum = x;
    for (Extended a = 1, b = 2;; a += 1, b += 1) {
        term = term * x * a / (b * b);
        sum = sum + term;
        if (SeriesEnds(term)) break;
    }
    return std::log(std::fabs(x)) + sum + EulerGamma;
}

Extended LogarithmicIntegral(Extended x) { return ExponentialIntegral(std::log(x)); }

Extended NormalDensity(Extended x) { return std::exp(-x * x / 2) * InverseSqrtTwoPi; }

Extended NormalCdf(Extended x) {
    if (std::fabs(x) > 5) return (Signum(x) + 1) * 0.5L;
    Extended term = x;
    Extended sum = 0;
    Extended k = 1;
    do {
        sum = sum + term / (2 * k - 1);
        term = -term * (x * x / 2) / k;
        k = k + 1;
    } while (!SeriesEnds(term));
    return InverseSqrtTwoPi * sum + 0.5L;
}
