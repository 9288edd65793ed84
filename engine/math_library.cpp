#include "engine/math_library.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "engine/engine_messages.h"
#include "engine/math_support.h"

using namespace math_support;

namespace {

constexpr std::size_t MarkerSize = 10;
constexpr std::array<unsigned char, MarkerSize> InvalidValueBytes = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

Extended MakeInvalidValue() {
    Extended value = 0;
    std::memcpy(&value, InvalidValueBytes.data(), MarkerSize);
    return value;
}

}  // namespace

std::string MathMessage;
bool MathOk = true;
Extended InvalidValue = MakeInvalidValue();
Extended EulerNumber = std::exp(1.0L);

bool IsInvalidValue(const Extended& value) {
    return std::memcmp(&value, InvalidValueBytes.data(), MarkerSize) == 0;
}

bool IsIntegral(Extended x) {
    const Extended f = std::fabs(Frac(x));
    return f < Tolerance || 1 - f < Tolerance;
}

Extended RealModulo(Extended x, Extended m) { return m * Frac(x / m); }

Extended RootN(Extended n, Extended x) {
    if (!IsIntegral(n)) return Reject(EngineMessage(emRootArgument));
    std::int32_t m;
    if (!RoundToBits(n, 16, m)) return InvalidValue;
    const Extended r = 1 / static_cast<Extended>(m);
    if (x > 0) return std::exp(r * std::log(x));
    // The logarithm of x fails here: small values count as zero, odd roots keep the sign.
    if (std::fabs(x) < Tolerance) return 0;
    if (m % 2 != 0) return -std::exp(r * std::log(std::fabs(x)));
    return Fail(FE_INVALID);
}

Extended Reciprocal(Extended x) {
    if (std::fabs(x) < TinyBound) {
        MathMessage = EngineMessage(emDivisionByZeroLargeValue);
        return x < 0 ? -LargeValue : LargeValue;
    }
    return 1 / x;
}

Extended HypCotangent(Extended x) { return (std::exp(x) + std::exp(-x)) / (std::exp(x) - std::exp(-x)); }

Extended AreaHypCotangent(Extended x) { return -0.5L * std::log((x - 1) / (x + 1)); }

Extended ArcCotangent(Extended x) { return HalfPi - std::atan(x); }

Extended CubeRoot(Extended x) {
    if (std::fabs(x) < TinyBound) return 0;
    return Signum(x) * std::exp(std::log(std::fabs(x)) / 3);
}

Extended StepFunction(Extended x) { return x > 0 ? 1 : 0; }

Extended Signum(Extended x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

Extended BoolToValue(bool value) { return value ? 1 : 0; }

Extended IfThenElse(Extended c, Extended a, Extended b) {
    if (c == 1) return a;
    if (c == 0) return b;
    MathMessage = EngineMessage(emIfConditionExpected);
    MathOk = false;
    return 0;
}

Extended RampFunction(Extended x, Extended lo, Extended hi) {
    if (x < lo) return 0;
    if (x > hi) return 1;
    return (x - lo) / (hi - lo);
}

Extended SawtoothWave(Extended x) {
    const Extended f = Frac(std::fabs(x) / (2 * std::numbers::pi_v<Extended>)+0.5L);
    return x >= 0 ? 2 * f - 1 : 1 - 2 * f;
}

Extended TriangleWave(Extended x) {
    // The Fourier series of the triangle wave; once (2k+1)^2 passes 1e6 a term is small
    // enough, so a finite x needs at most 500 terms.
    constexpr Extended TermBound = 1e-6L;
    Extended sum = std::sin(x);
    Extended sign = 1;
    for (Extended k = 1;; ++k) {
        sign = -sign;
        const Extended odd = 2 * k + 1;
        const Extended term = sign * std::sin(odd * x) / (odd * odd);
        sum += term;
        if (std::fabs(term) < TermBound || !std::isfinite(term)) break;
    }
    return sum * 8 / std::numbers::pi_v<Extended> / std::numbers::pi_v<Extended>;
}
