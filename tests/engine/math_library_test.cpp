/*
 * Tests the math library's routines by calling them directly. Every call goes through RunRoutine,
 * which resets the shared MathMessage and MathOk and wraps the call in a platform::FpGuard, so an
 * Outcome holds the value, the message, the ok flag and whether a floating-point flag was raised.
 * The tables cover exact results, refused arguments that set MathOk false with a message, and
 * warnings that keep MathOk true. They also cover results within a few units in the last place of
 * high-precision references, and failures that may only raise a flag. Further tests pin
 * InvalidValue, the IsIntegral tolerance and the seeded random source.
 */
#include "engine/math_library.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>

#include "platform/fp_guard.h"
#include "platform/number_text.h"

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Extended Ulp = std::numeric_limits<Extended>::epsilon();  // 2^-63
// Computed at run time by std::exp, the same way EulerNumber is checked later.
const Extended E = std::exp(1.0L);

// One call's result together with MathMessage and MathOk as the call left them.
struct Outcome {
    Extended value;
    std::string message;
    bool ok;
    bool failed;  // a floating-point flag was raised
};

// MathMessage and MathOk are reset first so that one case's message or failure cannot carry into
// the next. The guard is made just before the call and read just after it, so only flags raised by
// the routine count.
Outcome RunRoutine(const std::function<Extended()>& routine) {
    MathMessage.clear();
    MathOk = true;
    platform::FpGuard guard;
    const Extended value = routine();
    return {value, MathMessage, MathOk, guard.Failed()};
}

TEST(MathLibrary, ComputesValues) {
    // Traces: DIV and MOD truncate toward zero, so -7 DIV 2 is -3 and -7 MOD 2 is -1. 1 SHL 33
    // giving 2 shows that the count wraps at 32, and 1 SHL 31 gives -2147483648. -1 SHR 28 gives
    // 15, with zeros shifted in at the top. 5 OVER 2 is 5*4/2=10.
    struct Case {
        const char* call;
        std::function<Extended()> routine;
        Extended expected;
        Extended tolerance;  // 0: exact
    } cases[] = {
        {"7 DIV 2", [] { return IntegerDivision(7, 2); }, 3, 0},
        {"-7 DIV 2", [] { return IntegerDivision(-7, 2); }, -3, 0},
        {"-7 MOD 2", [] { return IntegerModulo(-7, 2); }, -1, 0},
        {"1 SHL 33", [] { return ShiftLeftBits(1, 33); }, 2, 0},
        {"1 SHL 31", [] { return ShiftLeftBits(1, 31); }, -2147483648.0L, 0},
        {"-1 SHR 0", [] { return ShiftRightBits(-1, 0); }, -1, 0},
        {"-1 SHR 28", [] { return ShiftRightBits(-1, 28); }, 15, 0},
        {"12 AND 10", [] { return BitwiseAnd(12, 10); }, 8, 0},
        {"12 OR 3", [] { return BitwiseOr(12, 3); }, 15, 0},
        {"12 XOR 10", [] { return BitwiseXor(12, 10); }, 6, 0},
        {"nearly integral AND", [] { return BitwiseAnd(6.000000000000001L, 7); }, 6, 0},
        {"BNOT(0)", [] { return BitwiseNot(0); }, -1, 0},
        {"NOT(1)", [] { return LogicalNot(1); }, 0, 0},
        {"NOT(0)", [] { return LogicalNot(0); }, 1, 0},
        {"ODD(3)", [] { return OddTest(3); }, 1, 0},
        {"ODD(-4)", [] { return OddTest(-4); }, 0, 0},
        {"5 OVER 2", [] { return BinomialCoefficient(5, 2); }, 10, 0},
        {"BINO(5;-1)", [] { return BinomialCoefficient(5, -1); }, 1, 0},
        {"FAC(0)", [] { return Factorial(0); }, 1, 0},
        {"FAC(-3)", [] { return Factorial(-3); }, 1, 0},
        {"FAC(4.999999999999999)", [] { return Factorial(4.999999999999999L); }, 120, 0},
        {"GCD(12;18)", [] { return GcdFunction(12, 18); }, 6, 0},
        {"GCD(50000;50000)", [] { return GcdFunction(50000, 50000); }, 50000, 0},
        {"GCD(2147483646;2147483647)", [] { return GcdFunction(2147483646, 2147483647); }, 1, 0},
        {"GCD(2^30;3*2^20)", [] { return GcdFunction(1073741824, 3145728); }, 1048576, 0},
        {"LCM(4;6)", [] { return LcmFunction(4, 6); }, 12, 0},
        {"LCM(50000;30000)", [] { return LcmFunction(50000, 30000); }, 150000, 0},
        {"POISSON(2;0)", [] { return PoissonProbability(2, 0); }, std::exp(-2.0L), 0},
        {"POISSON(2;1e9)", [] { return PoissonProbability(2, 1e9L); }, 0, 0},
        {"ROOT(3;-8)", [] { return RootN(3, -8); }, -2, 1e-18L},
        {"ROOT(2;16)", [] { return RootN(2, 16); }, 4, 1e-17L},
        {"ROOT(2;0)", [] { return RootN(2, 0); }, 0, 0},
        {"REZ(4)", [] { return Reciprocal(4); }, 0.25L, 0},
        {"INVERF(0.5)", [] { return InverseNormal(0.5L); }, 0, 0},
        {"CBRT(-27)", [] { return CubeRoot(-27); }, -3, 1e-17L},
        {"CBRT(1e-200)", [] { return CubeRoot(1e-200L); }, 0, 0},
        {"J(0;0)", [] { return BesselJ(0, 0); }, 1, 0},
        {"J(1;0)", [] { return BesselJ(1, 0); }, 0, 0},
        {"THETA(0)", [] { return StepFunction(0); }, 0, 0},
        {"THETA(2)", [] { return StepFunction(2); }, 1, 0},
        {"SGN(-3)", [] { return Signum(-3); }, -1, 0},
        {"ERF(0)", [] { return NormalCdf(0); }, 0.5L, 0},
        {"IF(1;2;3)", [] { return IfThenElse(1, 2, 3); }, 2, 0},
        {"IF(0;2;3)", [] { return IfThenElse(0, 2, 3); }, 3, 0},
        {"RAMP(0.5;0;2)", [] { return RampFunction(0.5L, 0, 2); }, 0.25L, 0},
        {"RAMP(-1;0;2)", [] { return RampFunction(-1, 0, 2); }, 0, 0},
        {"RAMP(3;0;2)", [] { return RampFunction(3, 0, 2); }, 1, 0},
        {"SAWTOOTH(0)", [] { return SawtoothWave(0); }, 0, 0},
        {"SAWTOOTH(pi/2)", [] { return SawtoothWave(Pi / 2); }, 0.5L, 1e-18L},
        {"SAWTOOTH(-pi/2)", [] { return SawtoothWave(-Pi / 2); }, -0.5L, 1e-18L},
        {"TRIANGLE(0)", [] { return TriangleWave(0); }, 0, 0},
        {"MODULO(-1;3)", [] { return RealModulo(-1, 3); }, -1, 1e-18L},
        {"MODULO(7;3)", [] { return RealModulo(7, 3); }, 1, 0},
        {"MODULO(1E20;3)", [] { return RealModulo(1e20L, 3); }, 1, 0},
        {"MODULO(1E15;3)", [] { return RealModulo(1e15L, 3); }, 1, 0},
        {"MODULO(7.5;-2)", [] { return RealModulo(7.5L, -2); }, 1.5L, 0},
        {"COTH(12000)", [] { return HypCotangent(12000); }, 1, 0},
        {"COTH(-12000)", [] { return HypCotangent(-12000); }, -1, 0},
        {"ARCCOT(0)", [] { return ArcCotangent(0); }, Pi / 2, 0},
        {"TRIANGLE(pi/2)", [] { return TriangleWave(Pi / 2); }, 1, 1e-18L},
        {"TRIANGLE(-pi/2)", [] { return TriangleWave(-Pi / 2); }, -1, 1e-18L},
        {"SAWTOOTH(-1E-20)", [] { return SawtoothWave(-1e-20L); }, -1e-20L / Pi, 1e-38L},
        {"J(1;0)", [] { return BesselJ(1, 0); }, 0, 0},
        {"J(1700;0)", [] { return BesselJ(1700, 0); }, 0, 0},
        {"J(-2;0)", [] { return BesselJ(-2, 0); }, 0, 0},
        {"POISSON(0;0)", [] { return PoissonProbability(0, 0); }, 1, 0},
        {"POISSON(0;3)", [] { return PoissonProbability(0, 3); }, 0, 0},
        {"POICUM(0;3)", [] { return PoissonCumulative(0, 3); }, 1, 0},
        {"POISSON(-1;2) (a negative mean as written)", [] { return PoissonProbability(-1, 2); }, E / 2,
         1e-18L},
        {"POICUM(-1;3)", [] { return PoissonCumulative(-1, 3); }, E / 3, 1e-18L},
        {"BINO(-3;-5)", [] { return BinomialCoefficient(-3, -5); }, 1, 0},
        {"BINO(1755;3)", [] { return BinomialCoefficient(1755, 3); }, 899367885, 0},
    };
    // Traces: POISSON(-1;2) is e^1*(-1)^2/2! = e/2. POICUM(-1;3) is e*(1-1+1/2-1/6) = e/3.
    // BINO(1755;3) is 1755*1754*1753/6 = 899367885. MODULO keeps the dividend's sign, so -1 mod 3
    // is -1. SAWTOOTH(pi/2) is 0.5, which is x/pi. A tolerance of 0 demands the exact value, and
    // every case must keep MathOk true, leave no message and raise no flag.
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        EXPECT_NEAR(outcome.value, c.expected, c.tolerance) << c.call;
        EXPECT_TRUE(outcome.ok) << c.call;
        EXPECT_EQ(outcome.message, "") << c.call;
        EXPECT_FALSE(outcome.failed) << c.call;
    }
}

TEST(MathLibrary, RejectsArgumentsWithTheirMessages) {
    // Messages are compared verbatim, double spaces and trailing space included. OVER refuses a
    // second argument above the first, while BINO(5;-1) is accepted. INVERF refuses 0, 1 and -2,
    // so it accepts only arguments strictly between 0 and 1.
    struct Case {
        const char* call;
        std::function<Extended()> routine;
        std::string message;
        bool zeroResult;  // else InvalidValue
    } cases[] = {
        {"2.5 AND 1", [] { return BitwiseAnd(2.5L, 1); }, "Bitwise AND:  Integer arguments required", false},
        {"1 OR 0.5", [] { return BitwiseOr(1, 0.5L); }, "Bitwise OR:  Integer arguments required", false},
        {"1.5 XOR 1", [] { return BitwiseXor(1.5L, 1); }, "Bitwise XOR:  Integer arguments required", false},
        {"1 SHL 0.5", [] { return ShiftLeftBits(1, 0.5L); }, "Shift left:  Integer arguments required",
         false},
        {"1 SHR 0.5", [] { return ShiftRightBits(1, 0.5L); }, "Shift right:  Integer arguments required",
         false},
        {"1.5 DIV 1", [] { return IntegerDivision(1.5L, 1); },
         "Integer division:  Integer arguments required", false},
        {"1.5 MOD 1", [] { return IntegerModulo(1.5L, 1); }, "Modulo:  Integer arguments required", false},
        {"BNOT(0.5)", [] { return BitwiseNot(0.5L); }, "Bitwise NOT: Integer argument required", false},
        {"NOT(2)", [] { return LogicalNot(2); }, "Logical NOT:  Boolean argument required", false},
        {"ODD(1.5)", [] { return OddTest(1.5L); }, "Odd: integer argument required", false},
        {"2 OVER 5", [] { return BinomialCoefficient(2, 5); },
         "Binomial coefficient:   2nd argument must be smaller than 1st", false},
        {"BINO(2.5;1)", [] { return BinomialCoefficient(2.5L, 1); },
         "Binomial coefficient:  Integer arguments required", false},
        {"FAC(2.5)", [] { return Factorial(2.5L); }, "Factorial  argument must be natural", false},
        {"POISSON(2;1.5)", [] { return PoissonProbability(2, 1.5L); },
         "Poisson distribution:  Discrete argument required", false},
        {"POICUM(2;1.5)", [] { return PoissonCumulative(2, 1.5L); },
         "Poisson distribution:  Discrete argument required", false},
        {"ROOT(2.5;4)", [] { return RootN(2.5L, 4); }, "Unvalid argument for root function", false},
        {"INVERF(0)", [] { return InverseNormal(0); },
         "Argument of inverse Errorfunction is out of the converging region", false},
        {"INVERF(1)", [] { return InverseNormal(1); },
         "Argument of inverse Errorfunction is out of the converging region", false},
        {"INVERF(-2)", [] { return InverseNormal(-2); },
         "Argument of inverse Errorfunction is out of the converging region", false},
        {"J(0.5;1)", [] { return BesselJ(0.5L, 1); }, "Order of bessel function must be natural", false},
        {"IF(0.5;2;3)", [] { return IfThenElse(0.5L, 2, 3); }, "IF: Boolean condition expected ", true},
        {"GCD(0;5)", [] { return GcdFunction(0, 5); }, "GCD  argument must be natural", true},
        {"GCD(1.5;2)", [] { return GcdFunction(1.5L, 2); }, "GCD  Integer arguments required", true},
        {"LCM(4;-6)", [] { return LcmFunction(4, -6); }, "LCM  argument must be natural", true},
        {"LCM(4;0.5)", [] { return LcmFunction(4, 0.5L); }, "LCM  Integer arguments required", true},
    };
    // A refusal sets MathOk false with its message. IF, GCD and LCM then return 0; all other
    // routines here return InvalidValue, which is checked with IsInvalidValue.
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        EXPECT_FALSE(outcome.ok) << c.call;
        EXPECT_EQ(outcome.message, c.message) << c.call;
        if (c.zeroResult) {
            EXPECT_EQ(outcome.value, 0) << c.call;
        } else {
            EXPECT_TRUE(IsInvalidValue(outcome.value)) << c.call;
        }
    }
}

// Beyond 43 the sine and cosine integrals keep their warning, and their value is still exact.
TEST(MathLibrary, WarningsKeepMathOkAndGiveAValue) {
    const std::string sine = "Argument of integral sine is too large. Result is only approximated";
    const std::string cosine = "Argument of integral cosine is too large. Result is only approximated";
    // REZ of 0 and of -1e-200 both warn and give a huge value with the argument's sign; SI and CI
    // at infinity give pi/2 and 0 exactly.
    struct Case {
        const char* call;
        std::function<Extended()> routine;
        Extended expected;
        Extended tolerance;  // relative; 0: exact
        std::string message;
    } cases[] = {
        {"REZ(0)", [] { return Reciprocal(0); }, 1e4000L, 0, "Division by zero. Large value inserted."},
        {"REZ(-1e-200)", [] { return Reciprocal(-1e-200L); }, -1e4000L, 0,
         "Division by zero. Large value inserted."},
        {"SI(50)", [] { return SineIntegral(50); }, 1.551617072485935894727986L, 4 * Ulp, sine},
        {"SI(-50)", [] { return SineIntegral(-50); }, -1.551617072485935894727986L, 4 * Ulp, sine},
        {"SI(1E6)", [] { return SineIntegral(1e6L); }, 1.570795390043119081462208L, 4 * Ulp, sine},
        {"SI(INFINITY)", [] { return SineIntegral(Infinity); }, Pi / 2, 0, sine},
        {"CI(-50)", [] { return CosineIntegral(-50); }, -0.005628386324116305440185895L, 4 * Ulp, cosine},
        {"CI(1E6)", [] { return CosineIntegral(1e6L); }, -3.499944389227204926375925e-7L, 4 * Ulp, cosine},
        {"CI(INFINITY)", [] { return CosineIntegral(Infinity); }, 0, 0, cosine},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        EXPECT_TRUE(outcome.ok) << c.call;
        // The bound scales with |expected|, so where the expected value is 0, as for CI(INFINITY),
        // only an exact 0 passes.
        EXPECT_LE(std::fabs(outcome.value - c.expected), c.tolerance * std::fabs(c.expected)) << c.call;
        EXPECT_EQ(outcome.message, c.message) << c.call;
        EXPECT_FALSE(outcome.failed) << c.call;
    }
}

// The special functions against references to 25 digits, computed in high precision at the
// same 80-bit arguments. The tolerance counts units in the last place; it is wider only where the
// function magnifies the rounding of its argument (near a zero, in a far tail) or where a
// recurrence or product runs over many steps.
struct ReferenceCase {
    const char* call;
    std::function<Extended()> routine;
    Extended reference;
    int ulps;
};

// Each case must also leave MathOk true, MathMessage empty and no flag, so a close value reached
// through a warning still fails.
void ExpectReferences(std::initializer_list<ReferenceCase> cases) {
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        // The bound is ulps*Ulp*|reference|: for GAMMA(5) with 4 ulps it is 4*2^-63*24, about
        // 1.04e-17. The cast to double only formats the failure text.
        EXPECT_LE(std::fabs(outcome.value - c.reference), c.ulps * Ulp * std::fabs(c.reference))
            << c.call << " gives " << static_cast<double>(outcome.value);
        EXPECT_TRUE(outcome.ok) << c.call;
        EXPECT_EQ(outcome.message, "") << c.call;
        EXPECT_FALSE(outcome.failed) << c.call;
    }
}

// FAC(1754), near 1.98e4930, is still finite, while FAC(2000) in the failure table overflows.
// Likewise BINO(16000;8000), near 1.9e4814, passes where BINO(16500;8250) overflows. BINO(1E9;2)
// is 1e9*(1e9-1)/2 = 499999999500000000, and BINO(1755;1752) equals BINO(1755;3) by symmetry.
TEST(MathLibrary, GammaFactorialAndBinomialMatchReferences) {
    ExpectReferences({
        {"GAMMA(5)", [] { return GammaFunction(5); }, 24.0L, 4},
        {"GAMMA(0.5)", [] { return GammaFunction(0.5L); }, 1.772453850905516027298167L, 4},
        {"GAMMA(-0.5)", [] { return GammaFunction(-0.5L); }, -3.544907701811032054596335L, 4},
        {"GAMMA(1E-19)", [] { return GammaFunction(1e-19L); }, 9999999999999999999.521955L, 4},
        {"GAMMA(1E-21)", [] { return GammaFunction(1e-21L); }, 999999999999999999983.6259L, 4},
        {"GAMMA(-1E-21)", [] { return GammaFunction(-1e-21L); }, -999999999999999999984.7804L, 4},
        {"GAMMA(0.1)", [] { return GammaFunction(0.1L); }, 9.513507698668731836158092L, 16},
        {"GAMMA(3.7)", [] { return GammaFunction(3.7L); }, 4.17065178379660316560471L, 4},
        {"GAMMA(-2.5)", [] { return GammaFunction(-2.5L); }, -0.9453087204829418812256893L, 4},
        {"GAMMA(170.5)", [] { return GammaFunction(170.5L); }, 5.56209241455999961070581e+305L, 4},
        {"GAMMA(1500.3)", [] { return GammaFunction(1500.3L); }, 2.877604715723652211080081e+4112L, 4},
        {"GAMMA(-170.3)", [] { return GammaFunction(-170.3L); }, -1.14492799838790875536728e-307L, 4},
        {"FAC(20)", [] { return Factorial(20); }, 2432902008176640000.0L, 4},
        {"FAC(170)", [] { return Factorial(170); }, 7.257415615307998967396728e+306L, 4},
        {"FAC(1000)", [] { return Factorial(1000); }, 4.023872600770937735437024e+2567L, 4},
        {"FAC(1754)", [] { return Factorial(1754); }, 1.979261890105010055381794e+4930L, 4},
        {"BINO(60;30)", [] { return BinomialCoefficient(60, 30); }, 118264581564861424.0L, 4},
        {"BINO(1700;850)", [] { return BinomialCoefficient(1700, 850); }, 1.090546938095497356079364e+510L,
         64},
        {"BINO(4000;2000)", [] { return BinomialCoefficient(4000, 2000); }, 1.662897875033835069539537e+1202L,
         64},
        {"BINO(16000;8000)", [] { return BinomialCoefficient(16000, 8000); },
         1.904600561391489598140757e+4814L, 64},
        {"BINO(100000;50)", [] { return BinomialCoefficient(100000, 50); }, 3.247911164485288735755232e+185L,
         4},
        {"BINO(1E9;2)", [] { return BinomialCoefficient(1e9L, 2); }, 499999999500000000.0L, 4},
        {"BINO(1E9;400)", [] { return BinomialCoefficient(1e9L, 400); }, 1.561532996143858112741165e+2731L,
         16},
        {"BINO(1755;1752)", [] { return BinomialCoefficient(1755, 1752); }, 899367885.0L, 4},
    });
}

// Negative orders and arguments follow J(-n;x) = (-1)^n J(n;x) = J(n;-x). So J(-1;2) is -J1(2),
// J2(-3) equals J2(3), and J1(-7) is -J1(7), which is positive because J1(7) is negative.
// J(1700;10), near 5.8e-3568, still lies within the 80-bit range.
TEST(MathLibrary, BesselJMatchesReferences) {
    ExpectReferences({
        {"J(100;50)", [] { return BesselJ(100, 50); }, 1.11592736908380927800561e-21L, 64},
        {"J5(41)", [] { return BesselJ(5, 41); }, 0.0398169288022020412575513L, 16},
        {"J(30;60)", [] { return BesselJ(30, 60); }, 0.06819856782673351289835111L, 4},
        {"J0(39.9)", [] { return BesselJ(0, 39.9L); }, 0.01992864681846520384818334L, 64},
        {"J0(41)", [] { return BesselJ(0, 41); }, -0.1007457891244797977422082L, 16},
        {"J0(1E20)", [] { return BesselJ(0, 1e20L); }, 6.698009040703424284876236e-12L, 64},
        {"J1(1E20)", [] { return BesselJ(1, 1e20L); }, -7.95068198242545016504555e-11L, 4},
        {"J(-1;2)", [] { return BesselJ(-1, 2); }, -0.5767248077568733872024482L, 4},
        {"J(-3;5)", [] { return BesselJ(-3, 5); }, -0.3648312306136669944635769L, 16},
        {"J(1700;10)", [] { return BesselJ(1700, 10); }, 5.830980961532265116577819e-3568L, 64},
        {"J(200;100)", [] { return BesselJ(200, 100); }, 2.059442493941167872422849e-41L, 16},
        {"J0(1)", [] { return BesselJ(0, 1); }, 0.7651976865579665514497175L, 4},
        {"J2(-3)", [] { return BesselJ(2, -3); }, 0.4860912605858910769078311L, 4},
        {"J1(-7)", [] { return BesselJ(1, -7); }, 0.004682823482345832699113806L, 16},
        {"J3(2.5)", [] { return BesselJ(3, 2.5L); }, 0.216600391039113524766689L, 16},
        {"J4(0.001)", [] { return BesselJ(4, 0.001L); }, 2.604166536458336045574572e-15L, 4},
        {"J(10;8.6537) (J0 near a zero)", [] { return BesselJ(10, 8.6537L); }, 0.09961424541407920191950914L,
         4},
        {"J(20;10)", [] { return BesselJ(20, 10); }, 1.151336924781339778329528e-5L, 16},
        {"J(40;39)", [] { return BesselJ(40, 39); }, 0.09683957196378707489518446L, 4},
        {"J(50;40)", [] { return BesselJ(50, 40); }, 0.0006818524353176831141482653L, 4},
        {"J(12;50.5)", [] { return BesselJ(12, 50.5L); }, 0.07268025804414703414335489L, 4},
        {"J5(200)", [] { return BesselJ(5, 200); }, -0.05513267894401467761388161L, 4},
    });
}

// Small arguments check the logarithmic term: CI(1e-10) is near Euler's gamma + ln(1e-10) =
// 0.5772-23.0259 = -22.4486. EI(1e-10) differs from it by about 1e-10, its extra x term. LI(x) is
// EI(ln x), so LI(1.0001) is near 0.5772+ln(0.0001) = -8.633. SI(43) and CI(43) still give no
// warning.
TEST(MathLibrary, IntegralFunctionsMatchReferences) {
    ExpectReferences({
        {"SI(1)", [] { return SineIntegral(1); }, 0.9460830703671830149413533L, 4},
        {"SI(0.5)", [] { return SineIntegral(0.5L); }, 0.4931074180430666891616267L, 4},
        {"SI(2)", [] { return SineIntegral(2); }, 1.60541297680269484857672L, 4},
        {"SI(2.0000001)", [] { return SineIntegral(2.0000001L); }, 1.605413022267564012897678L, 4},
        {"SI(4.0000001)", [] { return SineIntegral(4.0000001L); }, 1.758203120028990094883958L, 4},
        {"CI(4.0000001)", [] { return CosineIntegral(4.0000001L); }, -0.1409817142280197829365057L, 64},
        {"CI(5)", [] { return CosineIntegral(5); }, -0.1900297496566438786184589L, 64},
        {"SI(2.5)", [] { return SineIntegral(2.5L); }, 1.778520173443826642100312L, 4},
        {"SI(10)", [] { return SineIntegral(10); }, 1.658347594218874049330972L, 4},
        {"SI(-20)", [] { return SineIntegral(-20); }, -1.548241701043439840163643L, 4},
        {"SI(43)", [] { return SineIntegral(43); }, 1.558348996629334719359231L, 4},
        {"SI(1E-10)", [] { return SineIntegral(1e-10L); }, 1.000000000000000000017822e-10L, 4},
        {"CI(1)", [] { return CosineIntegral(1); }, 0.3374039229009681346626462L, 4},
        {"CI(0.5)", [] { return CosineIntegral(0.5L); }, -0.1777840788066129013358103L, 4},
        {"CI(2)", [] { return CosineIntegral(2); }, 0.4229808287748649956985652L, 4},
        {"CI(2.5)", [] { return CosineIntegral(2.5L); }, 0.2858711963653834953891006L, 4},
        {"CI(-3) (near its zero at 3.38)", [] { return CosineIntegral(-3); }, 0.1196297860080003276264723L,
         256},
        {"CI(10)", [] { return CosineIntegral(10); }, -0.04545643300445537263453283L, 16},
        {"CI(43)", [] { return CosineIntegral(43); }, -0.0196220686197660291638534L, 4},
        {"CI(1E-10)", [] { return CosineIntegral(1e-10L); }, -22.44863526503892397955752L, 4},
        {"EI(1)", [] { return ExponentialIntegral(1); }, 1.895117816355936755466521L, 4},
        {"EI(5)", [] { return ExponentialIntegral(5); }, 40.18527535580317745509142L, 4},
        {"EI(50)", [] { return ExponentialIntegral(50); }, 105856368971316909630.6154L, 4},
        {"EI(10000)", [] { return ExponentialIntegral(10000); }, 8.8076990836747144489709e+4338L, 4},
        {"EI(1E-10)", [] { return ExponentialIntegral(1e-10L); }, -22.44863526493892397955252L, 4},
        {"EI(0.3725) (near its zero)", [] { return ExponentialIntegral(0.3725L); },
         -2.887418318873730466628686e-5L, 4},
        {"EI(-1E-5)", [] { return ExponentialIntegral(-1e-5L); }, -10.93571980004369561504401L, 4},
        {"EI(-0.5)", [] { return ExponentialIntegral(-0.5L); }, -0.5597735947761608117467959L, 4},
        {"EI(-3)", [] { return ExponentialIntegral(-3); }, -0.01304838109419703741250075L, 4},
        {"EI(-40)", [] { return ExponentialIntegral(-40); }, -1.036773261451656972150642e-19L, 4},
        {"EI(-100)", [] { return ExponentialIntegral(-100); }, -3.683597761682032180235193e-46L, 4},
        {"LI(1E-20)", [] { return LogarithmicIntegral(1e-20L); }, -2.1262443787152954696177e-22L, 64},
        {"LI(0.5)", [] { return LogarithmicIntegral(0.5L); }, -0.3786710430610879767272072L, 4},
        {"LI(1.0001)", [] { return LogarithmicIntegral(1.0001L); }, -8.633074707491302199382641L, 4},
        {"LI(2)", [] { return LogarithmicIntegral(2); }, 1.045163780117492784844589L, 4},
        {"LI(10)", [] { return LogarithmicIntegral(10); }, 6.165599504787297937522982L, 16},
        {"LI(1E6)", [] { return LogarithmicIntegral(1e6L); }, 78627.54915946218191986291L, 16},
    });
}

// ERF here is the standard normal distribution function, so ERF(0) is 0.5 and ERF(1) is 0.8413.
// INVERF inverts it: INVERF(0.95) is 1.6449 and INVERF(0.025) is -1.96. GAUSS(0) is 1/sqrt(2*pi) =
// 0.3989. ERF(-40) and GAUSS(77.7) lie far below the double range.
TEST(MathLibrary, NormalDistributionMatchesReferences) {
    ExpectReferences({
        {"ERF(0.1)", [] { return NormalCdf(0.1L); }, 0.5398278372770289814659426L, 4},
        {"ERF(1)", [] { return NormalCdf(1); }, 0.8413447460685429485852325L, 4},
        {"ERF(-1)", [] { return NormalCdf(-1); }, 0.1586552539314570514147675L, 4},
        {"ERF(3)", [] { return NormalCdf(3); }, 0.9986501019683699054733482L, 4},
        {"ERF(6)", [] { return NormalCdf(6); }, 0.9999999990134123549623019L, 4},
        {"ERF(-5.5)", [] { return NormalCdf(-5.5L); }, 1.898956246588771938385127e-8L, 16},
        {"ERF(-6)", [] { return NormalCdf(-6); }, 9.865876450376981407008641e-10L, 4},
        {"ERF(-10)", [] { return NormalCdf(-10); }, 7.619853024160526065973343e-24L, 4},
        {"ERF(-40)", [] { return NormalCdf(-40); }, 3.655893540915029703748986e-350L, 4},
        {"INVERF(0.95)", [] { return InverseNormal(0.95L); }, 1.644853626951472714758725L, 4},
        {"INVERF(0.898)", [] { return InverseNormal(0.898L); }, 1.270237622393148942149908L, 4},
        {"INVERF(0.6)", [] { return InverseNormal(0.6L); }, 0.2533471031357997988543227L, 4},
        {"INVERF(0.5000001)", [] { return InverseNormal(0.5000001L); }, 2.506628274631087680242147e-7L, 4},
        {"INVERF(0.025)", [] { return InverseNormal(0.025L); }, -1.959963984540054235518797L, 4},
        {"INVERF(0.999)", [] { return InverseNormal(0.999L); }, 3.090232306167813535358005L, 4},
        {"INVERF(1E-10)", [] { return InverseNormal(1e-10L); }, -6.361340902404056204692553L, 4},
        {"GAUSS(0)", [] { return NormalDensity(0); }, 0.3989422804014326779399461L, 4},
        {"GAUSS(1)", [] { return NormalDensity(1); }, 0.2419707245191433497978302L, 4},
        {"GAUSS(-3)", [] { return NormalDensity(-3); }, 0.004431848411938007175602353L, 4},
        {"GAUSS(10)", [] { return NormalDensity(10); }, 7.694598626706419346339034e-23L, 4},
        {"GAUSS(-40.1)", [] { return NormalDensity(-40.1L); }, 2.666706031489453084871534e-350L, 4},
        {"GAUSS(77.7)", [] { return NormalDensity(77.7L); }, 4.169113715547568916717598e-1312L, 4},
        {"GAUSS(0.3)", [] { return NormalDensity(0.3L); }, 0.38138781546052408560679L, 4},
    });
}

// Small cases by hand: POISSON(2;3) is e^-2*2^3/3! = 0.1804; POISSON(5;-2) is taken as
// POISSON(5;0) = e^-5 = 0.0067379; POICUM(0.5;0) is e^-0.5 = 0.6065. e^-1e6 alone lies outside the
// 80-bit range, yet POISSON(1E6;999000) must come out near 2.4e-4.
TEST(MathLibrary, PoissonMatchesReferences) {
    ExpectReferences({
        {"POISSON(12000;12000)", [] { return PoissonProbability(12000, 12000); },
         0.003641802811588486322692277L, 4},
        {"POISSON(1E6;999000)", [] { return PoissonProbability(1e6L, 999000); },
         0.0002420514150506490063049031L, 4},
        {"POISSON(100;50)", [] { return PoissonProbability(100, 50); }, 1.223142163518873372243329e-8L, 64},
        {"POISSON(2;3)", [] { return PoissonProbability(2, 3); }, 0.1804470443154835891919993L, 4},
        {"POISSON(0.001;2)", [] { return PoissonProbability(0.001L, 2); }, 4.995002499166874957925853e-7L,
         16},
        {"POISSON(5;-2) (as K = 0)", [] { return PoissonProbability(5, -2); }, 0.006737946999085467096636048L,
         4},
        {"POICUM(12000;12000)", [] { return PoissonCumulative(12000, 12000); }, 0.5024278595490246531388654L,
         64},
        {"POICUM(2;1)", [] { return PoissonCumulative(2, 1); }, 0.4060058497098380756819985L, 4},
        {"POICUM(0.5;0)", [] { return PoissonCumulative(0.5L, 0); }, 0.6065306597126334236037995L, 4},
        {"POICUM(30;10)", [] { return PoissonCumulative(30, 10); }, 2.234877573845059335723515e-5L, 16},
        {"POICUM(100;60)", [] { return PoissonCumulative(100, 60); }, 1.08122181702440768414739e-5L, 16},
        {"POICUM(100;120)", [] { return PoissonCumulative(100, 120); }, 0.9773306709216473083051697L, 4},
        {"POISSON(3E5;294000) (far tail)", [] { return PoissonProbability(3e5L, 294000); },
         4.301216117457478530054134e-30L, 16},
        {"POICUM(3E5;294000)", [] { return PoissonCumulative(3e5L, 294000); },
         2.133463837651500935574145e-28L, 4},
        {"POISSON(1324.6;1645)", [] { return PoissonProbability(1324.6L, 1645); },
         2.383761354208341412039533e-18L, 64},
        {"POICUM(1264.9;1014)", [] { return PoissonCumulative(1264.9L, 1014); },
         1.555008190004737214270173e-13L, 64},
        {"POICUM(239.19;120)", [] { return PoissonCumulative(239.19L, 120); },
         1.106206979214978440861194e-17L, 64},
    });
}

// ARCCOT gives values between 0 and pi: ARCCOT(-1) is 3*pi/4 and ARCCOT(-1e25) is nearly pi.
// TRIANGLE rises from 0 with slope 2/pi, so TRIANGLE(1) is 0.6366 and TRIANGLE(pi/3) is 2/3.
// SAWTOOTH(-10) is (-10+4*pi)/pi = 0.8169, and ROOT(-2;5) is 5^(-1/2) = 0.4472.
TEST(MathLibrary, CotangentsRootsAndWavesMatchReferences) {
    ExpectReferences({
        {"COTH(1E-19)", [] { return HypCotangent(1e-19L); }, 10000000000000000000.09917L, 4},
        {"COTH(1)", [] { return HypCotangent(1); }, 1.313035285499331303636161L, 4},
        {"COTH(-0.5)", [] { return HypCotangent(-0.5L); }, -2.163953413738652848770004L, 4},
        {"ARCOTH(1E20)", [] { return AreaHypCotangent(1e20L); }, 1.0e-20L, 4},
        {"ARCOTH(2)", [] { return AreaHypCotangent(2); }, 0.5493061443340548456976226L, 4},
        {"ARCOTH(-3)", [] { return AreaHypCotangent(-3); }, -0.3465735902799726547086161L, 4},
        {"ARCOTH(1.0000001)", [] { return AreaHypCotangent(1.0000001L); }, 8.405621440759390820829111L, 4},
        {"ARCCOT(1E25)", [] { return ArcCotangent(1e25L); }, 1.0e-25L, 4},
        {"ARCCOT(-1E25)", [] { return ArcCotangent(-1e25L); }, 3.141592653589793238462643L, 4},
        {"ARCCOT(0.5)", [] { return ArcCotangent(0.5L); }, 1.107148717794090503017065L, 4},
        {"ARCCOT(-1)", [] { return ArcCotangent(-1); }, 2.356194490192344928846983L, 4},
        {"CBRT(2)", [] { return CubeRoot(2); }, 1.259921049894873164767211L, 4},
        {"CBRT(1E3000)", [] { return CubeRoot(1e3000L); }, 9.999999999999999999954346e+999L, 4},
        {"TRIANGLE(PI/3)", [] { return TriangleWave(Pi / 3); }, 0.6666666666666666666543046L, 4},
        {"TRIANGLE(1)", [] { return TriangleWave(1); }, 0.6366197723675813430755351L, 4},
        {"TRIANGLE(-2)", [] { return TriangleWave(-2); }, -0.7267604552648373138489299L, 4},
        {"TRIANGLE(100)", [] { return TriangleWave(100); }, -0.3380227632418656924464947L, 4},
        {"TRIANGLE(1E10)", [] { return TriangleWave(1e10L); }, -0.3241865692446494650994255L, 4},
        {"TRIANGLE(1E-20)", [] { return TriangleWave(1e-20L); }, 6.366197723675813430972845e-21L, 4},
        {"SAWTOOTH(1E-20)", [] { return SawtoothWave(1e-20L); }, 3.183098861837906715486423e-21L, 4},
        {"SAWTOOTH(1)", [] { return SawtoothWave(1); }, 0.3183098861837906715377675L, 4},
        {"SAWTOOTH(-10)", [] { return SawtoothWave(-10); }, 0.8169011381620932846223247L, 4},
        {"SAWTOOTH(1E10)", [] { return SawtoothWave(1e10L); }, -0.1620932846223247325497128L, 4},
        {"ROOT(3;1E3000)", [] { return RootN(3, 1e3000L); }, 9.999999999999999999954346e+999L, 4},
        {"ROOT(7;-123.456)", [] { return RootN(7, -123.456L); }, -1.989699346827589789058133L, 4},
        {"ROOT(-2;5)", [] { return RootN(-2, 5); }, 0.4472135954999579392818347L, 4},
        {"ROOT(2;2)", [] { return RootN(2, 2); }, 1.414213562373095048801689L, 4},
    });
}

// What a processor would trap on, and what the arithmetic itself cannot do, ends as a
// raised floating-point flag, never as a crash, a hang or a plausible number.
TEST(MathLibrary, FailuresRaiseAFloatingPointFlag) {
    struct Case {
        const char* call;
        std::function<Extended()> routine;
    } cases[] = {
        {"7 DIV 0", [] { return IntegerDivision(7, 0); }},
        {"7 MOD 0", [] { return IntegerModulo(7, 0); }},
        {"-2147483648 DIV -1", [] { return IntegerDivision(-2147483648.0L, -1); }},
        {"-2147483648 MOD -1", [] { return IntegerModulo(-2147483648.0L, -1); }},
        {"2^31 AND 1 (beyond 32 bits)", [] { return BitwiseAnd(2147483648.0L, 1); }},
        {"BNOT(1e30)", [] { return BitwiseNot(1e30L); }},
        {"FAC(40000) (beyond 16 bits)", [] { return Factorial(40000); }},
        {"FAC(2000) (overflow)", [] { return Factorial(2000); }},
        {"BINO(1e9;5e8)", [] { return BinomialCoefficient(1e9L, 5e8L); }},
        {"GCD(2^40;2)", [] { return GcdFunction(1099511627776.0L, 2); }},
        {"POISSON(2;1e12)", [] { return PoissonProbability(2, 1e12L); }},
        {"ROOT(2;-4)", [] { return RootN(2, -4); }},
        {"ROOT(0;4)", [] { return RootN(0, 4); }},
        {"GAMMA(0)", [] { return GammaFunction(0); }},
        {"GAMMA(-1)", [] { return GammaFunction(-1); }},
        {"GAMMA(1e30)", [] { return GammaFunction(1e30L); }},
        {"J(40000;1) (beyond 16 bits)", [] { return BesselJ(40000, 1); }},
        {"J(0;NAN)", [] { return BesselJ(0, std::numeric_limits<Extended>::quiet_NaN()); }},
        {"CI(0)", [] { return CosineIntegral(0); }},
        {"EI(0)", [] { return ExponentialIntegral(0); }},
        {"EI(20000)", [] { return ExponentialIntegral(20000); }},
        {"LI(-1)", [] { return LogarithmicIntegral(-1); }},
        {"LI(1)", [] { return LogarithmicIntegral(1); }},
        {"GAMMA(-1E30)", [] { return GammaFunction(-1e30L); }},
        {"GAMMA(NAN)", [] { return GammaFunction(std::numeric_limits<Extended>::quiet_NaN()); }},
        {"BINO(16500;8250) (overflow)", [] { return BinomialCoefficient(16500, 8250); }},
        {"EI(NAN)", [] { return ExponentialIntegral(std::numeric_limits<Extended>::quiet_NaN()); }},
        {"CI(NAN)", [] { return CosineIntegral(std::numeric_limits<Extended>::quiet_NaN()); }},
        {"ARCOTH(1)", [] { return AreaHypCotangent(1); }},
        {"ARCOTH(0.5)", [] { return AreaHypCotangent(0.5L); }},
        {"ARCOTH(-1)", [] { return AreaHypCotangent(-1); }},
        {"COTH(0)", [] { return HypCotangent(0); }},
        {"MODULO(1;0)", [] { return RealModulo(1, 0); }},
        {"ERF(NAN)", [] { return NormalCdf(std::numeric_limits<Extended>::quiet_NaN()); }},
        {"SI(NAN)", [] { return SineIntegral(std::numeric_limits<Extended>::quiet_NaN()); }},
        {"TRIANGLE(INF)", [] { return TriangleWave(std::numeric_limits<Extended>::infinity()); }},
        {"POIRAND(1e6)", [] { return PoissonRandom(1e6L); }},
    };
    // These cases report only through the flag, so MathOk must stay true. Examples: -2147483648
    // DIV -1 has no 32-bit result, GAMMA is hit at its poles 0 and -1, and FAC(2000) exceeds the
    // 80-bit range.
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        EXPECT_TRUE(outcome.failed) << c.call;
        EXPECT_TRUE(outcome.ok) << c.call;
    }
}

TEST(InvalidValue, IsTheX87PseudoInfinityComparedByItsBytes) {
    unsigned char bytes[sizeof(Extended)] = {};
    // Only the first ten bytes are copied into a zeroed buffer of sizeof(Extended) and compared,
    // so padding past them never enters the test.
    std::memcpy(bytes, &InvalidValue, 10);
    const unsigned char expected[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes, expected, 10), 0);
    EXPECT_TRUE(IsInvalidValue(InvalidValue));
    // IsInvalidValue must tell InvalidValue apart from negative infinity and from zero.
    EXPECT_FALSE(IsInvalidValue(-std::numeric_limits<Extended>::infinity()));
    EXPECT_FALSE(IsInvalidValue(0));
    EXPECT_TRUE(IsInvalidValue(Factorial(0.5L)));  // survives being returned
}

TEST(MathLibrary, ConstantsAreExact80BitValues) {
    Extended parsed = 0;
    // The density at 0 must equal, bit for bit, 1/sqrt(2*pi) as read from 36 digits; EulerNumber
    // must equal std::exp(1.0L) exactly.
    ASSERT_TRUE(platform::ParseExtended("0.398942280401432677939946059934381868", parsed));
    EXPECT_EQ(NormalDensity(0), parsed);
    EXPECT_EQ(EulerNumber, std::exp(1.0L));
}

TEST(MathLibrary, IntegralMeansWithin1e14OfAnInteger) {
    // The cases bracket the tolerance: 3.000000000000001 is 1e-15 from 3 and counts as integral,
    // while 3.0000000000001 is 1e-13 away and does not.
    EXPECT_TRUE(IsIntegral(3));
    EXPECT_TRUE(IsIntegral(-2.999999999999999L));
    EXPECT_TRUE(IsIntegral(3.000000000000001L));
    EXPECT_FALSE(IsIntegral(3.0000000000001L));
    EXPECT_FALSE(IsIntegral(-0.5L));
}

TEST(RandomSource, SeededSequenceRepeatsAndStaysInRange) {
    // SeedRandom resets the shared generator, so reseeding with 42 must give back the same first
    // draw; in between, 1000 draws must fall in [0, 1).
    SeedRandom(42);
    const Extended first = RandomUniform();
    for (int i = 0; i < 1000; ++i) {
        const Extended r = RandomUniform();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
    }
    SeedRandom(42);
    EXPECT_EQ(RandomUniform(), first);
}

TEST(RandomSource, RandomRoutinesDrawFromIt) {
    // Seeding with 7 makes every draw below repeat from run to run.
    SeedRandom(7);
    for (int i = 0; i < 200; ++i) {
        const Extended value = RandomRange(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
    }
    // The mean of POIRAND(4) over many draws lies near 4, and every draw is a whole number.
    Extended sum = 0;
    for (int i = 0; i < 4000; ++i) {
        // Each draw goes through RunRoutine, so it must also raise no flag.
        const Outcome outcome = RunRoutine([] { return PoissonRandom(4); });
        ASSERT_FALSE(outcome.failed);
        ASSERT_EQ(outcome.value, std::trunc(outcome.value));
        sum += outcome.value;
    }
    // With 4000 draws of variance 4, the mean has a standard deviation of sqrt(4/4000) = 0.032, so
    // the 0.15 band is nearly five of them.
    EXPECT_NEAR(sum / 4000, 4, 0.15L);
}

}  // namespace
