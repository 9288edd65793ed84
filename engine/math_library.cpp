#include "engine/math_library.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <numbers>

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

// m frac(x/m) computed exactly: fmod keeps the sign of x and fails for m = 0.
Extended RealModulo(Extended x, Extended m) { return std::fmod(x, m); }

namespace {

// x^(1/m) for x > 0. e^(r ln x) is off by ln x times the rounding of r = 1/m, so one Newton
// step on y^m = x restores the last digits. x = 2^(m q) s with s nearer 1, and the root of x
// is 2^q times that of s, so that ln s is small and y^m stays in range; where even s lies
// near an end of the range (orders beyond its exponent), the first value stays.
Extended PositiveRoot(Extended x, std::int32_t m, Extended r) {
    int exponent = 0;
    if (std::isfinite(x)) std::frexp(x, &exponent);
    const int q = exponent / m;
    const Extended s = std::ldexp(x, -m * q);
    const Extended y = std::exp(r * std::log(s));
    if (!(s > 1e-4000L && s < 1e4000L)) return std::ldexp(y, q);
    const Extended power = std::pow(y, static_cast<Extended>(m));
    return std::ldexp(y + y * ((s / power - 1) / m), q);
}

}  // namespace

Extended RootN(Extended n, Extended x) {
    if (!IsIntegral(n)) return Reject(EngineMessage(emRootArgument));
    std::int32_t m;
    if (!RoundToBits(n, 16, m)) return InvalidValue;
    // The 0th root divides by zero in r = 1/m.
    if (m == 0) return Fail(FE_DIVBYZERO);
    const Extended r = 1 / static_cast<Extended>(m);
    // e^(r ln x) of a not-a-number x is not a number, and no failure.
    if (std::isnan(x)) return x;
    if (x > 0) return PositiveRoot(x, m, r);
    // The logarithm of x fails here: small values count as zero, odd roots keep the sign.
    if (std::fabs(x) < Tolerance) return 0;
    if (m % 2 != 0) return -PositiveRoot(std::fabs(x), m, r);
    return Fail(FE_INVALID);
}

Extended Reciprocal(Extended x) {
    if (std::fabs(x) < TinyBound) {
        MathMessage = EngineMessage(emDivisionByZeroLargeValue);
        return x < 0 ? -LargeValue : LargeValue;
    }
    return 1 / x;
}

Extended HypCotangent(Extended x) { return 1 / std::tanh(x); }

// -ln((x - 1)/(x + 1)) / 2 = ln(1 + 2/(|x| - 1)) / 2 with the sign of x, which keeps its
// digits for large |x|. |x| < 1 is the logarithm of a negative number, |x| = 1 a division by 0.
Extended AreaHypCotangent(Extended x) {
    const Extended value = std::log1p(2 / (std::fabs(x) - 1)) / 2;
    return std::isless(x, 0) ? -value : value;
}

// pi/2 - arctan x, in (0, pi); for positive x as arctan(1/x), which keeps its digits. The
// comparison is quiet, so a not-a-number x gives a not-a-number angle.
Extended ArcCotangent(Extended x) { return std::isgreater(x, 0) ? std::atan(1 / x) : HalfPi - std::atan(x); }

Extended CubeRoot(Extended x) {
    if (std::fabs(x) < TinyBound) return 0;
    return std::cbrt(x);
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

// Both waves reduce x through its sine and cosine, which reduce exactly at every magnitude.
// A not-a-number x fails both, as the comparisons of their written forms would.

// x/pi for x in (-pi, pi), repeated with period 2 pi.
Extended SawtoothWave(Extended x) {
    if (std::isnan(x)) return Fail(FE_INVALID);
    return std::atan2(std::sin(x), std::cos(x)) / std::numbers::pi_v<Extended>;
}

// The triangle wave the Fourier series sin x - sin 3x/9 + sin 5x/25 - ... sums to, times
// 8/pi^2: 2/pi arcsin(sin x), with the arcsine taken as an angle from the sine and the
// magnitude of the cosine so that it keeps its digits at the peaks.
Extended TriangleWave(Extended x) {
    if (std::isnan(x)) return Fail(FE_INVALID);
    return std::atan2(std::sin(x), std::fabs(std::cos(x))) * 2 / std::numbers::pi_v<Extended>;
}
