#include "engine/math_library.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>

#include "platform/fp_guard.h"
#include "platform/number_text.h"

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
const Extended E = std::exp(1.0L);

struct Outcome {
    Extended value;
    std::string message;
    bool ok;
    bool failed;  // a floating-point flag was raised
};

Outcome RunRoutine(const std::function<Extended()>& routine) {
    MathMessage.clear();
    MathOk = true;
    platform::FpGuard guard;
    const Extended value = routine();
    return {value, MathMessage, MathOk, guard.Failed()};
}

TEST(MathLibrary, ComputesValues) {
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
        {"5 OVER 2", [] { return BinomialCoefficient(5, 2); }, 10, 1e-15L},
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
        {"POISSON(2;3)", [] { return PoissonProbability(2, 3); }, 8 * std::exp(-2.0L) / 6, 1e-18L},
        {"POICUM(2;1)", [] { return PoissonCumulative(2, 1); }, 3 * std::exp(-2.0L), 1e-18L},
        {"POISSON(2;1e9)", [] { return PoissonProbability(2, 1e9L); }, 0, 0},
        {"ROOT(3;-8)", [] { return RootN(3, -8); }, -2, 1e-18L},
        {"ROOT(2;16)", [] { return RootN(2, 16); }, 4, 1e-17L},
        {"ROOT(2;0)", [] { return RootN(2, 0); }, 0, 0},
        {"GAMMA(5)", [] { return GammaFunction(5); }, 24, 1e-3L},
        {"GAMMA(0.5)", [] { return GammaFunction(0.5L); }, std::sqrt(Pi), 1e-4L},
        {"GAMMA(-0.5)", [] { return GammaFunction(-0.5L); }, -2 * std::sqrt(Pi), 1e-4L},
        {"REZ(4)", [] { return Reciprocal(4); }, 0.25L, 0},
        {"INVERF(0.5)", [] { return InverseNormal(0.5L); }, 0, 0},
        {"INVERF(0.6)", [] { return InverseNormal(0.6L); }, 0.2533471031357997L, 1e-7L},
        {"COTH(1)", [] { return HypCotangent(1); }, 1 / std::tanh(1.0L), 1e-18L},
        {"ARCOTH(2)", [] { return AreaHypCotangent(2); }, std::atanh(0.5L), 1e-18L},
        {"ARCCOT(1)", [] { return ArcCotangent(1); }, Pi / 4, 1e-18L},
        {"CBRT(-27)", [] { return CubeRoot(-27); }, -3, 1e-17L},
        {"CBRT(1e-200)", [] { return CubeRoot(1e-200L); }, 0, 0},
        {"J(0;0)", [] { return BesselJ(0, 0); }, 1, 0},
        {"J(1;0)", [] { return BesselJ(1, 0); }, 0, 0},
        {"J(0;1)", [] { return BesselJ(0, 1); }, 0.7651976865579665514L, 1e-14L},
        {"J(2;-3)", [] { return BesselJ(2, -3); }, 0.4860912605858910770L, 1e-14L},
        {"J(0;50)", [] { return BesselJ(0, 50); }, std::sqrt(2 / Pi / 50) * std::cos(50 - Pi / 4), 1e-18L},
        {"SI(1)", [] { return SineIntegral(1); }, 0.9460830703671830149L, 1e-15L},
        {"CI(1)", [] { return CosineIntegral(1); }, 0.3374039229009681347L, 1e-14L},
        {"EI(1)", [] { return ExponentialIntegral(1); }, 1.8951178163559367555L, 1e-14L},
        {"LI(E)", [] { return LogarithmicIntegral(E); }, 1.8951178163559367555L, 1e-14L},
        {"THETA(0)", [] { return StepFunction(0); }, 0, 0},
        {"THETA(2)", [] { return StepFunction(2); }, 1, 0},
        {"SGN(-3)", [] { return Signum(-3); }, -1, 0},
        {"ERF(0)", [] { return NormalCdf(0); }, 0.5L, 0},
        {"ERF(1)", [] { return NormalCdf(1); }, 0.8413447460685429486L, 1e-14L},
        {"ERF(6)", [] { return NormalCdf(6); }, 1, 0},
        {"ERF(-6)", [] { return NormalCdf(-6); }, 0, 0},
        {"GAUSS(0)", [] { return NormalDensity(0); }, 0.398942280401433L, 0},
        {"IF(1;2;3)", [] { return IfThenElse(1, 2, 3); }, 2, 0},
        {"IF(0;2;3)", [] { return IfThenElse(0, 2, 3); }, 3, 0},
        {"RAMP(0.5;0;2)", [] { return RampFunction(0.5L, 0, 2); }, 0.25L, 0},
        {"RAMP(-1;0;2)", [] { return RampFunction(-1, 0, 2); }, 0, 0},
        {"RAMP(3;0;2)", [] { return RampFunction(3, 0, 2); }, 1, 0},
        {"SAWTOOTH(0)", [] { return SawtoothWave(0); }, 0, 0},
        {"SAWTOOTH(pi/2)", [] { return SawtoothWave(Pi / 2); }, 0.5L, 1e-18L},
        {"SAWTOOTH(-pi/2)", [] { return SawtoothWave(-Pi / 2); }, -0.5L, 1e-18L},
        {"TRIANGLE(pi/2)", [] { return TriangleWave(Pi / 2); }, 1, 1e-3L},
        {"TRIANGLE(0)", [] { return TriangleWave(0); }, 0, 0},
        {"MODULO(-1;3)", [] { return RealModulo(-1, 3); }, -1, 1e-18L},
        {"MODULO(7;3)", [] { return RealModulo(7, 3); }, 1, 1e-18L},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        EXPECT_NEAR(outcome.value, c.expected, c.tolerance) << c.call;
        EXPECT_TRUE(outcome.ok) << c.call;
        EXPECT_EQ(outcome.message, "") << c.call;
        EXPECT_FALSE(outcome.failed) << c.call;
    }
}

TEST(MathLibrary, RejectsArgumentsWithTheirMessages) {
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
        {"INVERF(0.95)", [] { return InverseNormal(0.95L); },
         "Argument of inverse Errorfunction is out of the converging region", false},
        {"J(0.5;1)", [] { return BesselJ(0.5L, 1); }, "Order of bessel function must be natural", false},
        {"IF(0.5;2;3)", [] { return IfThenElse(0.5L, 2, 3); }, "IF: Boolean condition expected ", true},
        {"GCD(0;5)", [] { return GcdFunction(0, 5); }, "GCD  argument must be natural", true},
        {"GCD(1.5;2)", [] { return GcdFunction(1.5L, 2); }, "GCD  Integer arguments required", true},
        {"LCM(4;-6)", [] { return LcmFunction(4, -6); }, "LCM  argument must be natural", true},
        {"LCM(4;0.5)", [] { return LcmFunction(4, 0.5L); }, "LCM  Integer arguments required", true},
    };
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

TEST(MathLibrary, WarningsKeepMathOkAndGiveAValue) {
    struct Case {
        const char* call;
        std::function<Extended()> routine;
        Extended expected;
        std::string message;
    } cases[] = {
        {"REZ(0)", [] { return Reciprocal(0); }, 1e4000L, "Division by zero. Large value inserted."},
        {"REZ(-1e-200)", [] { return Reciprocal(-1e-200L); }, -1e4000L,
         "Division by zero. Large value inserted."},
        {"SI(50)", [] { return SineIntegral(50); }, Pi / 2,
         "Argument of integral sine is too large. Result is only approximated"},
        {"SI(-50)", [] { return SineIntegral(-50); }, -Pi / 2,
         "Argument of integral sine is too large. Result is only approximated"},
        {"CI(-50)", [] { return CosineIntegral(-50); }, 0,
         "Argument of integral cosine is too large. Result is only approximated"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        EXPECT_TRUE(outcome.ok) << c.call;
        EXPECT_EQ(outcome.value, c.expected) << c.call;
        EXPECT_EQ(outcome.message, c.message) << c.call;
        EXPECT_FALSE(outcome.failed) << c.call;
    }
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
        {"J(-2;1)", [] { return BesselJ(-2, 1); }},
        {"J(0;NAN)", [] { return BesselJ(0, std::numeric_limits<Extended>::quiet_NaN()); }},
        {"CI(0)", [] { return CosineIntegral(0); }},
        {"EI(0)", [] { return ExponentialIntegral(0); }},
        {"EI(20000)", [] { return ExponentialIntegral(20000); }},
        {"LI(-1)", [] { return LogarithmicIntegral(-1); }},
        {"COTH(0)", [] { return HypCotangent(0); }},
        {"MODULO(1;0)", [] { return RealModulo(1, 0); }},
        {"ERF(NAN)", [] { return NormalCdf(std::numeric_limits<Extended>::quiet_NaN()); }},
        {"SI(NAN)", [] { return SineIntegral(std::numeric_limits<Extended>::quiet_NaN()); }},
        {"TRIANGLE(INF)", [] { return TriangleWave(std::numeric_limits<Extended>::infinity()); }},
        {"POIRAND(1e6)", [] { return PoissonRandom(1e6L); }},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunRoutine(c.routine);
        EXPECT_TRUE(outcome.failed) << c.call;
        EXPECT_TRUE(outcome.ok) << c.call;
    }
}

TEST(InvalidValue, IsTheX87PseudoInfinityComparedByItsBytes) {
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &InvalidValue, 10);
    const unsigned char expected[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes, expected, 10), 0);
    EXPECT_TRUE(IsInvalidValue(InvalidValue));
    EXPECT_FALSE(IsInvalidValue(-std::numeric_limits<Extended>::infinity()));
    EXPECT_FALSE(IsInvalidValue(0));
    EXPECT_TRUE(IsInvalidValue(Factorial(0.5L)));  // survives being returned
}

TEST(MathLibrary, DecimalConstantsAreExact80BitValues) {
    Extended parsed = 0;
    ASSERT_TRUE(platform::ParseExtended("0.398942280401433", parsed));
    EXPECT_EQ(NormalDensity(0), parsed);
    EXPECT_NE(NormalDensity(0), static_cast<Extended>(0.398942280401433));
    EXPECT_EQ(EulerNumber, std::exp(1.0L));
}

TEST(MathLibrary, IntegralMeansWithin1e14OfAnInteger) {
    EXPECT_TRUE(IsIntegral(3));
    EXPECT_TRUE(IsIntegral(-2.999999999999999L));
    EXPECT_TRUE(IsIntegral(3.000000000000001L));
    EXPECT_FALSE(IsIntegral(3.0000000000001L));
    EXPECT_FALSE(IsIntegral(-0.5L));
}

TEST(RandomSource, SeededSequenceRepeatsAndStaysInRange) {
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
    SeedRandom(7);
    for (int i = 0; i < 200; ++i) {
        const Extended value = RandomRange(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
    }
    // The mean of POIRAND(4) over many draws lies near 4, and every draw is a whole number.
    Extended sum = 0;
    for (int i = 0; i < 4000; ++i) {
        const Outcome outcome = RunRoutine([] { return PoissonRandom(4); });
        ASSERT_FALSE(outcome.failed);
        ASSERT_EQ(outcome.value, std::trunc(outcome.value));
        sum += outcome.value;
    }
    EXPECT_NEAR(sum / 4000, 4, 0.15L);
}

}  // namespace
