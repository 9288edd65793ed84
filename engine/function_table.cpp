#include "engine/function_table.h"

#include <cstdint>

#include "engine/math_library.h"

namespace {

Extended Cabs(Extended a, Extended b) {
    const Extended x = std::fabs(a);
    const Extended y = std::fabs(b);
    const Extended larger = x >= y ? x : y;
    const Extended smaller = x >= y ? y : x;
    if (larger == 0) return 0;
    const Extended ratio = smaller / larger;
    return larger * std::sqrt(1 + ratio * ratio);
}

Extended Artanh(Extended x) {
    if (std::fabs(x - 1) <= 1e-16L) return HUGE_VALL;
    if (std::fabs(x + 1) <= 1e-16L) return -HUGE_VALL;
    return std::atanh(x);
}

// Beyond this e^|x| overflows while sinh and cosh, about e^|x| / 2, still fit.
constexpr Extended ExpOverflowStart = 11356.0L;

// e^|x| / 2 as (e^(|x|/2) / 2) e^(|x|/2), which stays in range up to the largest cosh.
Extended HalfExpOfMagnitude(Extended x) {
    const Extended root = std::exp(std::fabs(x) / 2);
    return root / 2 * root;
}

// Near 0 from e^|x| - 1 itself, so that e^x - e^-x does not cancel.
Extended Sinh(Extended x) {
    const Extended magnitude = std::fabs(x);
    if (magnitude <= 1e-16L) return 0;
    if (magnitude < 1) {
        const Extended grown = std::expm1(magnitude);
        return std::copysign((grown + grown / (grown + 1)) / 2, x);
    }
    if (magnitude > ExpOverflowStart) return std::copysign(HalfExpOfMagnitude(x), x);
    return (std::exp(x) - std::exp(-x)) / 2;
}

Extended Cosh(Extended x) {
    const Extended magnitude = std::fabs(x);
    if (magnitude <= 1e-16L) return 1;
    if (magnitude > ExpOverflowStart) return HalfExpOfMagnitude(x);
    return (std::exp(x) + std::exp(-x)) / 2;
}

// Signed 32-bit results wrap; from 2^63 on the conversion itself fails.
Extended WrappedInt32(Extended whole) { return static_cast<std::int32_t>(std::llrint(whole)); }

// The polar method: two uniform draws per try until they fall inside the unit circle.
// The centre itself is drawn again too: ln 0 / 0 would fail a sound evaluation.
Extended GaussRandom(Extended mean, Extended deviation) {
    Extended u = 0;
    Extended s = 0;
    do {
        u = 2 * RandomUniform() - 1;
        const Extended v = 2 * RandomUniform() - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    return mean + deviation * u * std::sqrt(-2 * std::log(s) / s);
}

}  // namespace

// Each row: the name, the number of arguments, the value from the arguments a, and whether
// the value is computed here.
// clang-format off
constinit const std::array<BuiltInFunction, FunctionCount + 1> FunctionTable = {{
    {"", 0, nullptr, false},
    {"CABS(", 2, [](const Extended* a, Extended) -> Extended { return Cabs(a[0], a[1]); }, true},
    {"SQRT(", 1, [](const Extended* a, Extended) -> Extended { return std::sqrt(a[0]); }, true},
    {"LN(", 1, [](const Extended* a, Extended) -> Extended { return std::log(a[0]); }, true},
    {"EXP(", 1, [](const Extended* a, Extended) -> Extended { return std::exp(a[0]); }, true},
    {"ARCSIN(", 1, [](const Extended* a, Extended f) -> Extended { return std::atan2(a[0], std::sqrt(1 - a[0] * a[0])) / f; }, true},
    {"ARCCOS(", 1, [](const Extended* a, Extended f) -> Extended { return std::atan2(std::sqrt((1 + a[0]) * (1 - a[0])), a[0]) / f; }, true},
    {"ARCTAN(", 1, [](const Extended* a, Extended f) -> Extended { return std::atan(a[0]) / f; }, true},
    {"ARTANH(", 1, [](const Extended* a, Extended) -> Extended { return Artanh(a[0]); }, true},
    {"REZ(", 1, [](const Extended* a, Extended) -> Extended { return Reciprocal(a[0]); }, false},
    {"INVERF(", 1, [](const Extended* a, Extended) -> Extended { return InverseNormal(a[0]); }, false},
    {"SGN(", 1, [](const Extended* a, Extended) -> Extended { return Signum(a[0]); }, false},
    {"CBRT(", 1, [](const Extended* a, Extended) -> Extended { return CubeRoot(a[0]); }, false},
    // ln(x + sqrt(x^2 + 1)) without its cancellation for large negative and small x.
    {"ARSINH(", 1, [](const Extended* a, Extended) -> Extended { return std::asinh(a[0]); }, true},
    {"ARCOSH(", 1, [](const Extended* a, Extended) -> Extended { return std::acosh(a[0]); }, true},
    {"SINH(", 1, [](const Extended* a, Extended) -> Extended { return Sinh(a[0]); }, true},
    {"COSH(", 1, [](const Extended* a, Extended) -> Extended { return Cosh(a[0]); }, true},
    {"TANH(", 1, [](const Extended* a, Extended) -> Extended { return std::fabs(a[0]) > 23 ? (a[0] > 0 ? 1 : -1) : std::tanh(a[0]); }, true},
    {"TAN(", 1, [](const Extended* a, Extended f) -> Extended { return std::tan(a[0] * f); }, true},
    {"ERF(", 1, [](const Extended* a, Extended) -> Extended { return NormalCdf(a[0]); }, false},
    {"GAUSS(", 1, [](const Extended* a, Extended) -> Extended { return NormalDensity(a[0]); }, false},
    {"LG(", 1, [](const Extended* a, Extended) -> Extended { return std::log10(a[0]); }, true},
    {"J0(", 1, [](const Extended* a, Extended) -> Extended { return BesselJ(0, a[0]); }, false},
    {"J1(", 1, [](const Extended* a, Extended) -> Extended { return BesselJ(1, a[0]); }, false},
    {"J2(", 1, [](const Extended* a, Extended) -> Extended { return BesselJ(2, a[0]); }, false},
    {"J3(", 1, [](const Extended* a, Extended) -> Extended { return BesselJ(3, a[0]); }, false},
    {"J4(", 1, [](const Extended* a, Extended) -> Extended { return BesselJ(4, a[0]); }, false},
    {"J5(", 1, [](const Extended* a, Extended) -> Extended { return BesselJ(5, a[0]); }, false},
    {"SIN(", 1, [](const Extended* a, Extended f) -> Extended { return std::sin(a[0] * f); }, true},
    {"COS(", 1, [](const Extended* a, Extended f) -> Extended { return std::cos(a[0] * f); }, true},
    {"THETA(", 1, [](const Extended* a, Extended) -> Extended { return StepFunction(a[0]); }, false},
    {"FRAC(", 1, [](const Extended* a, Extended) -> Extended { return a[0] - std::trunc(a[0]); }, true},
    {"INT(", 1, [](const Extended* a, Extended) -> Extended { return std::trunc(a[0]); }, true},
    {"SI(", 1, [](const Extended* a, Extended) -> Extended { return SineIntegral(a[0]); }, false},
    {"CI(", 1, [](const Extended* a, Extended) -> Extended { return CosineIntegral(a[0]); }, false},
    {"EI(", 1, [](const Extended* a, Extended) -> Extended { return ExponentialIntegral(a[0]); }, false},
    {"LI(", 1, [](const Extended* a, Extended) -> Extended { return LogarithmicIntegral(a[0]); }, false},
    {"GAMMA(", 1, [](const Extended* a, Extended) -> Extended { return GammaFunction(a[0]); }, false},
    {"LB(", 1, [](const Extended* a, Extended) -> Extended { return std::log2(a[0]); }, true},
    {"SQR(", 1, [](const Extended* a, Extended) -> Extended { return a[0] * a[0]; }, true},
    {"ARCCOT(", 1, [](const Extended* a, Extended f) -> Extended { return ArcCotangent(a[0]) / f; }, false},
    {"ARCOTH(", 1, [](const Extended* a, Extended) -> Extended { return AreaHypCotangent(a[0]); }, false},
    {"COTH(", 1, [](const Extended* a, Extended) -> Extended { return HypCotangent(a[0]); }, false},
    {"COT(", 1, [](const Extended* a, Extended f) -> Extended { return 1 / std::tan(a[0] * f); }, true},
    {"RND(", 1, [](const Extended* a, Extended) -> Extended { return RandomUniform() * a[0]; }, false},
    {"MAX(", 2, [](const Extended* a, Extended) -> Extended { return AtLeast(a[0], a[1]) ? a[0] : a[1]; }, true},
    {"MIN(", 2, [](const Extended* a, Extended) -> Extended { return AtLeast(a[1], a[0]) ? a[0] : a[1]; }, true},
    {"ROOT(", 2, [](const Extended* a, Extended) -> Extended { return RootN(a[0], a[1]); }, false},
    {"LOG(", 2, [](const Extended* a, Extended) -> Extended { return std::log2(a[1]) / std::log2(a[0]); }, true},
    {"J(", 2, [](const Extended* a, Extended) -> Extended { return BesselJ(a[0], a[1]); }, false},
    {"ATAN2(", 2, [](const Extended* a, Extended f) -> Extended { return std::atan2(a[0], a[1]) / f; }, true},
    {"POISSON(", 2, [](const Extended* a, Extended) -> Extended { return PoissonProbability(a[0], a[1]); }, false},
    {"NORMRAND(", 2, [](const Extended* a, Extended) -> Extended { return a[0] + a[1] * InverseNormal(RandomRange(0.16L, 0.84L)); }, false},
    {"MODULO(", 2, [](const Extended* a, Extended) -> Extended { return RealModulo(a[0], a[1]); }, false},
    {"BINO(", 2, [](const Extended* a, Extended) -> Extended { return BinomialCoefficient(a[0], a[1]); }, false},
    {"ABS(", 1, [](const Extended* a, Extended) -> Extended { return std::fabs(a[0]); }, true},
    {"FAC(", 1, [](const Extended* a, Extended) -> Extended { return Factorial(a[0]); }, false},
    {"BNOT(", 1, [](const Extended* a, Extended) -> Extended { return BitwiseNot(a[0]); }, false},
    {"        ", 1, nullptr, false},
    {"IF(", 3, [](const Extended* a, Extended) -> Extended { return IfThenElse(a[0], a[1], a[2]); }, false},
    {"NOT(", 1, [](const Extended* a, Extended) -> Extended { return LogicalNot(a[0]); }, false},
    {"CEIL(", 1, [](const Extended* a, Extended) -> Extended { return WrappedInt32(std::ceil(a[0])); }, true},
    {"FLOOR(", 1, [](const Extended* a, Extended) -> Extended { return WrappedInt32(std::floor(a[0])); }, true},
    {"ODD(", 1, [](const Extended* a, Extended) -> Extended { return OddTest(a[0]); }, false},
    {"ROUND(", 1, [](const Extended* a, Extended) -> Extended { return static_cast<Extended>(std::llrint(a[0])); }, true},
    {"POIRAND(", 1, [](const Extended* a, Extended) -> Extended { return PoissonRandom(a[0]); }, false},
    {"RAND(", 2, [](const Extended* a, Extended) -> Extended { return RandomRange(a[0], a[1]); }, false},
    {"POICUM(", 2, [](const Extended* a, Extended) -> Extended { return PoissonCumulative(a[0], a[1]); }, false},
    {"GCD(", 2, [](const Extended* a, Extended) -> Extended { return GcdFunction(a[0], a[1]); }, false},
    {"LCM(", 2, [](const Extended* a, Extended) -> Extended { return LcmFunction(a[0], a[1]); }, false},
    {"COSEC(", 1, [](const Extended* a, Extended f) -> Extended { return 1 / std::sin(a[0] * f); }, true},
    {"SEC(", 1, [](const Extended* a, Extended f) -> Extended { return 1 / std::cos(a[0] * f); }, true},
    {"RAMP(", 3, [](const Extended* a, Extended) -> Extended { return RampFunction(a[0], a[1], a[2]); }, false},
    {"TRIANGLE(", 1, [](const Extended* a, Extended) -> Extended { return TriangleWave(a[0]); }, false},
    {"SAWTOOTH(", 1, [](const Extended* a, Extended) -> Extended { return SawtoothWave(a[0]); }, false},
    {"SQUARE(", 1, [](const Extended* a, Extended) -> Extended { return Signum(std::sin(a[0])); }, false},
    {"GAUSSRAND(", 2, [](const Extended* a, Extended) -> Extended { return GaussRandom(a[0], a[1]); }, false},
}};
// clang-format on
