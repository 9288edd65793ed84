/*
 * Builds the constant table that maps each built-in function number to its name with "(", its
 * argument count and a routine that reads the arguments from an array. Rows made by InBlocks set
 * the computed-here flag and, for one argument, a routine that rewrites a whole array in place;
 * rows made by Singly leave both unset, and row 0 and the row named by spaces have no routine.
 * Angle functions multiply their argument by angleFactor before the sine, cosine or tangent, and
 * divide the radians an inverse function yields by it. The local helpers keep extreme arguments
 * from overflowing or cancelling on the way to the result.
 */
#include "engine/function_table.h"

#include <cstdint>

#include "engine/math_library.h"
#include "engine/remembered_trig.h"

namespace {

// The modulus of a + bi, with the smaller magnitude divided by the larger so that nothing is
// squared beyond range: for a = 3, b = 4 the ratio is 0.75, and 4 sqrt(1 + 0.5625) = 4 * 1.25 = 5.
// Squaring 1e3000 directly would overflow although the result fits.
Extended Cabs(Extended a, Extended b) {
    const Extended x = std::fabs(a);
    const Extended y = std::fabs(b);
    const Extended larger = x >= y ? x : y;
    const Extended smaller = x >= y ? y : x;
    // With both magnitudes zero the ratio would be 0/0, so the modulus 0 is returned first.
    if (larger == 0) return 0;
    const Extended ratio = smaller / larger;
    return larger * std::sqrt(1 + ratio * ratio);
}

// Arguments within 1e-16 of 1 or -1 count as the poles and give infinities of the matching sign
// without calling atanh; all others go to atanh unchanged.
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
    // Dividing root by 2 before the second multiplication keeps the product from ever exceeding
    // the final value: at |x| = 11357, e^11357 itself would overflow, while e^11357 / 2 still
    // fits.
    return root / 2 * root;
}

// Near 0 from e^|x| - 1 itself, so that e^x - e^-x does not cancel.
Extended Sinh(Extended x) {
    const Extended magnitude = std::fabs(x);
    // Magnitudes up to 1e-16 return 0 at once.
    if (magnitude <= 1e-16L) return 0;
    if (magnitude < 1) {
        // With g = e^m - 1, e^m - e^-m = (g + 1) - 1/(g + 1) = g + g/(g + 1), a sum of two
        // positive terms; for m = 0.5, g ≈ 0.6487 and (0.6487 + 0.3935) / 2 ≈ 0.5211 = sinh 0.5.
        // The sign of x is put back afterwards.
        const Extended grown = std::expm1(magnitude);
        return std::copysign((grown + grown / (grown + 1)) / 2, x);
    }
    // Past ExpOverflowStart, exp(x) alone would overflow, so the split half-exponential is used
    // and given the sign of x; e^-|x| is negligible there.
    if (magnitude > ExpOverflowStart) return std::copysign(HalfExpOfMagnitude(x), x);
    // From 1 up to the threshold e^-|x| is at most about 0.37 while e^|x| is at least 2.7, so the
    // subtraction loses little, and the sign follows from x itself.
    return (std::exp(x) - std::exp(-x)) / 2;
}

Extended Cosh(Extended x) {
    const Extended magnitude = std::fabs(x);
    // Near 0 the value is 1 to working precision.
    if (magnitude <= 1e-16L) return 1;
    // Past the threshold e^-|x| vanishes beside e^|x|, and the split product keeps the result in
    // range.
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
    // For s in (0, 1), ln s is negative, so the root is real; u sqrt(-2 ln s / s) is a standard
    // normal draw, which the deviation scales and the mean shifts.
    return mean + deviation * u * std::sqrt(-2 * std::log(s) / s);
}

// A routine that runs in blocks, applied to a whole block in one loop, so that it is inlined
// there rather than called once per value.
template <FunctionRoutine Routine>
void OverBlock(Extended* values, std::size_t n, Extended angleFactor) {
    // Each value is handed to the routine as a one-element argument array and then overwritten
    // with its result, so a routine reading a second argument would read the next value instead;
    // InBlocks attaches this only at arity 1.
    for (std::size_t i = 0; i < n; ++i) values[i] = Routine(&values[i], angleFactor);
}

// Routine is a compile-time function pointer, so each row gets its own OverBlock instance; the
// unary plus on each lambda in the table turns it into a plain function pointer that can be a
// template argument.
template <FunctionRoutine Routine>
constexpr BuiltInFunction InBlocks(std::string_view name, int arity) {
    // The row is marked computed here at any arity, but two-argument rows such as CABS, MAX, MIN,
    // LOG and ATAN2 get no block routine.
    return {name, arity, Routine, true, arity == 1 ? OverBlock<Routine> : nullptr};
}

// Rows built here carry neither the computed-here flag nor a block routine.
template <FunctionRoutine Routine>
constexpr BuiltInFunction Singly(std::string_view name, int arity) {
    return {name, arity, Routine, false, nullptr};
}

}  // namespace

// Each row: the value from the arguments a, whether the block path may run it, the name and
// the number of arguments.
// clang-format off
constinit const std::array<BuiltInFunction, FunctionCount + 1> FunctionTable = {{
    {"", 0, nullptr, false, nullptr},
    InBlocks<+[](const Extended* a, Extended) -> Extended { return Cabs(a[0], a[1]); }>("CABS(", 2),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::sqrt(a[0]); }>("SQRT(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::log(a[0]); }>("LN(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::exp(a[0]); }>("EXP(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return std::atan2(a[0], std::sqrt(1 - a[0] * a[0])) / f; }>("ARCSIN(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return std::atan2(std::sqrt((1 + a[0]) * (1 - a[0])), a[0]) / f; }>("ARCCOS(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return std::atan(a[0]) / f; }>("ARCTAN(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return Artanh(a[0]); }>("ARTANH(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return Reciprocal(a[0]); }>("REZ(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return InverseNormal(a[0]); }>("INVERF(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return Signum(a[0]); }>("SGN(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return CubeRoot(a[0]); }>("CBRT(", 1),
    // ln(x + sqrt(x^2 + 1)) without its cancellation for large negative and small x.
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::asinh(a[0]); }>("ARSINH(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::acosh(a[0]); }>("ARCOSH(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return Sinh(a[0]); }>("SINH(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return Cosh(a[0]); }>("COSH(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return (std::fabs(a[0]) > 23 ? (a[0] > 0 ? 1 : -1) : std::tanh(a[0])); }>("TANH(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return RememberedTan(a[0] * f); }>("TAN(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return NormalCdf(a[0]); }>("ERF(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return NormalDensity(a[0]); }>("GAUSS(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::log10(a[0]); }>("LG(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return BesselJ(0, a[0]); }>("J0(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return BesselJ(1, a[0]); }>("J1(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return BesselJ(2, a[0]); }>("J2(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return BesselJ(3, a[0]); }>("J3(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return BesselJ(4, a[0]); }>("J4(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return BesselJ(5, a[0]); }>("J5(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return RememberedSin(a[0] * f); }>("SIN(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return RememberedCos(a[0] * f); }>("COS(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return StepFunction(a[0]); }>("THETA(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return a[0] - std::trunc(a[0]); }>("FRAC(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::trunc(a[0]); }>("INT(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return SineIntegral(a[0]); }>("SI(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return CosineIntegral(a[0]); }>("CI(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return ExponentialIntegral(a[0]); }>("EI(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return LogarithmicIntegral(a[0]); }>("LI(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return GammaFunction(a[0]); }>("GAMMA(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::log2(a[0]); }>("LB(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return a[0] * a[0]; }>("SQR(", 1),
    Singly<+[](const Extended* a, Extended f) -> Extended { return ArcCotangent(a[0]) / f; }>("ARCCOT(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return AreaHypCotangent(a[0]); }>("ARCOTH(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return HypCotangent(a[0]); }>("COTH(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return 1 / RememberedTan(a[0] * f); }>("COT(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return RandomUniform() * a[0]; }>("RND(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return AtLeast(a[0], a[1]) ? a[0] : a[1]; }>("MAX(", 2),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return AtLeast(a[1], a[0]) ? a[0] : a[1]; }>("MIN(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return RootN(a[0], a[1]); }>("ROOT(", 2),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::log2(a[1]) / std::log2(a[0]); }>("LOG(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return BesselJ(a[0], a[1]); }>("J(", 2),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return std::atan2(a[0], a[1]) / f; }>("ATAN2(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return PoissonProbability(a[0], a[1]); }>("POISSON(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return a[0] + a[1] * InverseNormal(RandomRange(0.16L, 0.84L)); }>("NORMRAND(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return RealModulo(a[0], a[1]); }>("MODULO(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return BinomialCoefficient(a[0], a[1]); }>("BINO(", 2),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return std::fabs(a[0]); }>("ABS(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return Factorial(a[0]); }>("FAC(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return BitwiseNot(a[0]); }>("BNOT(", 1),
    {"        ", 1, nullptr, false, nullptr},
    Singly<+[](const Extended* a, Extended) -> Extended { return IfThenElse(a[0], a[1], a[2]); }>("IF(", 3),
    Singly<+[](const Extended* a, Extended) -> Extended { return LogicalNot(a[0]); }>("NOT(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return WrappedInt32(std::ceil(a[0])); }>("CEIL(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return WrappedInt32(std::floor(a[0])); }>("FLOOR(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return OddTest(a[0]); }>("ODD(", 1),
    InBlocks<+[](const Extended* a, Extended) -> Extended { return static_cast<Extended>(std::llrint(a[0])); }>("ROUND(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return PoissonRandom(a[0]); }>("POIRAND(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return RandomRange(a[0], a[1]); }>("RAND(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return PoissonCumulative(a[0], a[1]); }>("POICUM(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return GcdFunction(a[0], a[1]); }>("GCD(", 2),
    Singly<+[](const Extended* a, Extended) -> Extended { return LcmFunction(a[0], a[1]); }>("LCM(", 2),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return 1 / RememberedSin(a[0] * f); }>("COSEC(", 1),
    InBlocks<+[](const Extended* a, Extended f) -> Extended { return 1 / RememberedCos(a[0] * f); }>("SEC(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return RampFunction(a[0], a[1], a[2]); }>("RAMP(", 3),
    Singly<+[](const Extended* a, Extended) -> Extended { return TriangleWave(a[0]); }>("TRIANGLE(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return SawtoothWave(a[0]); }>("SAWTOOTH(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return Signum(std::sin(a[0])); }>("SQUARE(", 1),
    Singly<+[](const Extended* a, Extended) -> Extended { return GaussRandom(a[0], a[1]); }>("GAUSSRAND(", 2),
}};
// clang-format on
