/*
 * Exercises EvaluateCode on code built by the term compiler. It covers operator and function
 * results, angle conversion, failure reporting through code 7, the message and the global MathOk,
 * native double functions and random draws. Most cases go through CompileAndRun, which compiles
 * with the variables X and Y and evaluates with their values. A few tests edit or build code
 * records directly to reach guards the compiler never produces.
 */
#include "engine/evaluator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "compile_helpers.h"
#include "engine/math_library.h"
#include "engine/native_function.h"
#include "engine/random_source.h"

namespace {

using engine_test::Compile;
using engine_test::Compiled;
using engine_test::Evaluate;
using engine_test::Evaluated;

constexpr Extended Pi = std::numbers::pi_v<Extended>;
constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Extended Degrees = Pi / 180;
const std::string NotDefined = "Function is not defined for the given argument\n\ror division by zero";

const platform::StringList Vars = {"X", "Y"};

// Compile problems are reported with EXPECT, not ASSERT, so evaluation still runs and its own
// result is checked too. The same angle factor and native list go to both steps.
Evaluated CompileAndRun(const std::string& term, Extended x = 1, Extended y = 2, Extended angleFactor = 1,
                        const platform::StringList* natives = nullptr) {
    const Compiled compiled = Compile(term, Vars, {}, natives, angleFactor);
    EXPECT_EQ(compiled.code, 0) << term << ": " << compiled.message;
    return Evaluate(compiled, {x, y}, angleFactor, natives);
}

// The compiler refuses a call short of arguments, so such code is made by taking a record
// out of sound code: the evaluation must fail without reading beyond its stack.
TEST(EvaluateCode, FailsOnCodeShortOfOperands) {
    struct Case {
        const char* term;
        int dropped;  // the record taken out
    } cases[] = {{"MAX(X;1)", 1}, {"IF(1;2;3)", 2}, {"SIN(X)", 0}, {"X=1-1", 0}};
    for (const auto& c : cases) {
        Compiled compiled = Compile(c.term, Vars);
        ASSERT_EQ(compiled.code, 0) << c.term;
        auto& code = *compiled.buffer;
        // Each record from dropped on is replaced by its successor, so the record at dropped
        // vanishes and the rest moves one place down.
        for (int k = c.dropped; k < compiled.tokenCount; ++k)
            code[static_cast<std::size_t>(k)] = code[static_cast<std::size_t>(k + 1)];
        const Evaluated e = Evaluate(compiled, {1, 2});
        EXPECT_EQ(e.code, 7) << c.term;
        EXPECT_EQ(e.value, 0) << c.term;
        EXPECT_EQ(e.message, "Missing or Wrong Operand") << c.term;
    }
}

TEST(EvaluateCode, ComputesOperatorsAndFunctions) {
    // Precedence shows in the values. -2^2 is -4, so the minus binds weaker than the power, and
    // 2^3^2 is 64, so powers group from the left. ROUND breaks ties to even, INT truncates toward
    // zero, and FRAC keeps the sign.
    struct Case {
        const char* term;
        Extended x;
        Extended expected;
        Extended tolerance;  // relative; 0: exact
    } cases[] = {
        {"2+3*4", 0, 14, 0},
        {"-2^2", 0, -4, 0},
        {"2^3^2", 0, 64, 0},
        {"2/(-4)", 0, -0.5, 0},
        {"0^0", 0, 1, 0},
        {"0^(-0.5)", 0, 0, 0},
        {"(-2)^3", 0, -8, 0},
        {"2^(-2)", 0, 0.25, 0},
        {"2^0.5", 0, std::sqrt(2.0L), 1e-18L},
        {"MAX(X;Y)", 1, 2, 0},
        {"MIN(X;Y)", 1, 1, 0},
        {"!X+1", 1, -1, 0},  // BitwiseNot(1) + 1
        {"(X>0)+(X<0)", 3, 1, 0},
        {"(X>0)+(X<0)", -3, 1, 0},
        {"(X>0)+(X<0)", 0, 0, 0},
        {"(X=1)+(X<>2)+(X>=1)+(X<=0)", 1, 3, 0},
        {"INFINITY+1", 0, Infinity, 0},
        {"ROUND(2.5)", 0, 2, 0},
        {"ROUND(3.5)", 0, 4, 0},
        {"ROUND(-2.5)", 0, -2, 0},
        {"INT(-2.7)", 0, -2, 0},
        {"FRAC(-2.7)", 0, -2.7L + 2, 0},
        {"CEIL(2.1)", 0, 3, 0},
        {"FLOOR(-2.1)", 0, -3, 0},
        {"CEIL(3E9)", 0, 3e9L - 4294967296.0L, 0},
        {"ATAN2(1;-1)", 0, 3 * Pi / 4, 1e-18L},
        {"ATAN2(-1;-1)", 0, -3 * Pi / 4, 1e-18L},
        {"CABS(3;4)", 0, 5, 0},
        {"CABS(1E4000;1E4000)", 0, 1e4000L * std::sqrt(2.0L), 1e-18L},
        {"CABS(0;0)", 0, 0, 0},
        {"ARTANH(1)", 0, Infinity, 0},
        {"ARTANH(-1)", 0, -Infinity, 0},
        {"ARTANH(0.5)", 0, 0.5493061443340548456976226L, 1e-18L},
        {"ARTANH(1E-20)", 0, 1e-20L, 1e-18L},
        {"ARCOSH(6E4931)", 0, 11356.53200020342726820295L, 1e-18L},
        {"ARCOSH(1+1E-19)", 0, 4.656612873077392578082927e-10L, 1e-18L},  // 1 + 2^-63
        {"SINH(1E-17)+COSH(1E-17)", 0, 1, 0},
        {"TANH(30)-TANH(-30)", 0, 2, 0},
        {"ARCSIN(1)", 0, Pi / 2, 1e-18L},
        {"ARCCOS(-1)", 0, Pi, 1e-18L},
        {"ARCOSH(1)", 0, 0, 0},
        {"ARSINH(0)", 0, 0, 0},
        {"LOG(2;8)", 0, 3, 1e-18L},
        {"LG(1000)+LB(8)+LN(E)", 0, 7, 1e-17L},
        {"SQR(X)+SQRT(16)", 3, 13, 0},
        {"ABS(-X)", 2, 2, 0},
        {"COT(PI/4)", 0, 1, 1e-18L},
        {"COSEC(PI/2)+SEC(0)", 0, 2, 1e-18L},
        {"SQUARE(4)", 0, -1, 0},
        {"IF(X>1;10;20)", 2, 10, 0},
        {"RAMP(0.5;0;2)", 0, 0.25, 0},
        {"7\\2", 0, 3, 0},
        {"5`2", 0, 10, 0},
        {"RND(0)+RAND(2;2)+NORMRAND(3;0)+GAUSSRAND(5;0)", 0, 10, 0},
    };
    // Comparisons yield 1 or 0, so with X=1 the four tests sum to 1+1+1+0=3. CABS of two 1E4000
    // values stays finite. The random calls in the last case get arguments that leave no room to
    // vary, so their sum is exactly 10.
    for (const auto& c : cases) {
        const Evaluated e = CompileAndRun(c.term, c.x);
        EXPECT_EQ(e.code, 0) << c.term << ": " << e.message;
        EXPECT_EQ(e.message, "") << c.term;
        if (c.tolerance == 0) {
            EXPECT_EQ(e.value, c.expected) << c.term;
        } else {
            // The tolerance is relative to the expected value, so it scales with its size.
            EXPECT_LE(std::fabs(e.value - c.expected), c.tolerance * std::fabs(c.expected)) << c.term;
        }
    }
}

// References to 25 digits, computed in high precision from the 80-bit arguments.
TEST(EvaluateCode, HyperbolicFunctionsKeepTheirDigitsToTheEndsOfTheRange) {
    // The relative bound of 3e-19 reaches the last digits of the 80-bit format. The arguments run
    // from 1E-15 to the edge of the range near 11357.
    struct Case {
        const char* term;
        Extended expected;
    } cases[] = {
        {"ARSINH(-1E10)", -23.71899811050040214959965L},
        {"ARSINH(-1E6)", -14.50865773852446941352518L},
        {"ARSINH(1E3000)", 6908.448426162696997363378L},
        {"ARSINH(1E-5)", 0.000009999999999833333333289747L},
        {"ARSINH(0.5)", 0.4812118250596034474977589L},
        {"1/SINH(1E-8)", 99999999.99999999833326259L},
        {"SINH(-0.5)", -0.5210953054937473616224256L},
        {"SINH(1E-15)", 9.999999999999999999941266e-16L},
        {"SINH(3)", 10.01787492740990189897459L},
        {"SINH(11357)", 9.580782467129712829928367e+4931L},
        {"SINH(-11357.2)", -1.170199413068483000950831e+4932L},
        {"COSH(11357.2)", 1.170199413068483000950831e+4932L},
        {"COSH(-11356.75)", 7.461520887837406624264393e+4931L},
        {"COSH(1E-8)", 1.00000000000000005L},
        {"COSH(2)", 3.762195691083631459562213L},
    };
    for (const auto& c : cases) {
        const Evaluated e = CompileAndRun(c.term);
        EXPECT_EQ(e.code, 0) << c.term << ": " << e.message;
        EXPECT_LE(std::fabs(e.value - c.expected), 3e-19L * std::fabs(c.expected)) << c.term;
    }
}

TEST(EvaluateCode, AngleFactorConvertsTrigonometryButNotTheWaves) {
    struct Case {
        const char* term;
        Extended expected;
    } cases[] = {
        {"SIN(X)", 1},           {"COS(X*2)", -1},      {"TAN(X/2)", 1},   {"ARCSIN(1)", 90},
        {"ARCTAN(1)", 45},       {"ATAN2(1;1)", 45},    {"ARCCOT(1)", 45}, {"SQUARE(4)", -1},
        {"SAWTOOTH(PI/2)", 0.5}, {"TRIANGLE(PI/2)", 1},
    };
    for (const auto& c : cases) {
        // With X=90 and the degree factor, SIN(90°)=1, COS(180°)=-1 and TAN(45°)=1, and the
        // inverse functions answer in degrees. The wave functions still read radians, so
        // SAWTOOTH(PI/2) gives 0.5.
        const Evaluated e = CompileAndRun(c.term, 90, 0, Degrees);
        EXPECT_EQ(e.code, 0) << c.term;
        EXPECT_NEAR(static_cast<double>(e.value), static_cast<double>(c.expected), 1e-6) << c.term;
    }
}

TEST(EvaluateCode, FailuresGiveZeroCodeSevenAndTheirMessage) {
    struct Case {
        // Range errors count as failures as well: EXP(1E5), SINH past 11357.2 and operands that
        // overflow, like 1E4000*1E4000. Integer and boolean operations bring their own messages.
        const char* term;
        std::string message;
    } cases[] = {
        {"1/0", NotDefined},
        {"0/0", NotDefined},
        {"INFINITY-INFINITY", NotDefined},
        {"1E4000*1E4000", NotDefined},
        {"SQRT(-1)", NotDefined},
        {"LN(0)", NotDefined},
        {"ARCSIN(2)", NotDefined},
        {"(-8)^(1/3)", NotDefined},
        {"0^(-1)", NotDefined},
        {"EXP(1E5)", NotDefined},
        {"SINH(11357.3)", NotDefined},
        {"COSH(-11357.3)", NotDefined},
        {"CEIL(1E19)", NotDefined},
        {"ROUND(-1E19)", NotDefined},
        {"COT(0)", NotDefined},
        {"1\\0", NotDefined},
        {"FAC(0)*GAMMA(0)", NotDefined},
        {"IF(0.5;2;3)", "IF: Boolean condition expected "},
        {"2.5&1", "Bitwise AND:  Integer arguments required"},
        {"FAC(2.5)", "Factorial  argument must be natural"},
        {"REZ(0)*(1/0)", NotDefined},
        // A failure comes before whatever a later operation would report.
        {"IF(0/0;1;2)", NotDefined},
        {"1/0+FAC(2.5)", NotDefined},
        {"MAX(1/0;1)", NotDefined},
    };
    for (const auto& c : cases) {
        const Evaluated e = CompileAndRun(c.term);
        EXPECT_EQ(e.code, 7) << c.term;
        EXPECT_EQ(e.value, 0) << c.term;
        EXPECT_EQ(e.message, c.message) << c.term;
        // MathOk, a global, stays false after a failure.
        EXPECT_FALSE(MathOk) << c.term;
    }
}

TEST(EvaluateCode, WarningOfTheLastOperationReachesTheCaller) {
    const Evaluated last = CompileAndRun("REZ(0)");
    EXPECT_EQ(last.code, 0);
    // A warning from the last operation does not fail. The value 1E4000 comes back with the
    // message, and the global MathMessage is left empty.
    EXPECT_EQ(last.value, 1e4000L);
    EXPECT_EQ(last.message, "Division by zero. Large value inserted.");
    EXPECT_TRUE(MathMessage.empty());
    // Any later operation replaces the warning, so REZ(0)+1 ends with no message.
    const Evaluated overwritten = CompileAndRun("REZ(0)+1");
    EXPECT_EQ(overwritten.code, 0);
    EXPECT_EQ(overwritten.message, "");
}

// Whatever message a failed evaluation ends with belongs to it alone.
TEST(EvaluateCode, FailedIntegerOperatorLeavesNoMessageBehind) {
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    for (const char* term : {"X\\2", "X`2", "X{2"}) {
        // X is NaN, which the integer operators refuse.
        const Evaluated failed = CompileAndRun(term, nan);
        EXPECT_EQ(failed.code, 7) << term;
        EXPECT_NE(failed.message, "") << term;
        // A sound evaluation right after must come out clean, message included.
        const Evaluated next = CompileAndRun("X+1", 1);
        EXPECT_EQ(next.code, 0) << term;
        EXPECT_EQ(next.value, 2) << term;
        EXPECT_EQ(next.message, "") << term;
    }
}

TEST(EvaluateCode, FlagsRaisedBeforeTheEvaluationDoNotCount) {
    volatile Extended zero = 0;
    // volatile keeps the division at run time, so FE_INVALID really is raised in the
    // floating-point environment before the evaluation starts.
    volatile Extended nan = zero / zero;
    (void)nan;
    ASSERT_TRUE(std::fetestexcept(FE_INVALID));
    // A clean X+1 despite the raised flag shows that only flags raised by its own operations are
    // held against it.
    const Evaluated e = CompileAndRun("X+1", 1);
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.value, 2);
}

// Native functions take and return double. Record keeps its argument in a global so the narrowing
// can be seen.
double Twice(double x) { return 2 * x; }
double QuietNan(double) { return std::numeric_limits<double>::quiet_NaN(); }
double Throws(double) { throw std::runtime_error("native failure"); }
double lastNativeArgument = 0;
double Record(double x) {
    lastNativeArgument = x;
    return x;
}

TEST(EvaluateCode, CallsNativeFunctionsWithADoubleArgument) {
    platform::StringList natives;
    // Each native is registered under its name with the opening parenthesis, with the function
    // attached as the object.
    natives.AddObject("RECORD(", TFunction1(Record));
    natives.AddObject("TWICE(", TFunction1(Twice));
    natives.AddObject("NANF(", TFunction1(QuietNan));
    natives.AddObject("THROWS(", TFunction1(Throws));
    const Extended third = 1.0L / 3;
    const Evaluated recorded = CompileAndRun("RECORD(X)", third, 0, 1, &natives);
    // The 80-bit third is narrowed to double on the way in, and the result is that double widened
    // back.
    EXPECT_EQ(lastNativeArgument, static_cast<double>(third));
    EXPECT_EQ(recorded.value, static_cast<Extended>(static_cast<double>(third)));
    EXPECT_EQ(CompileAndRun("TWICE(X)+1", 3, 0, 1, &natives).value, 7);
    // Only ordered comparisons with a not-a-number value fail.
    EXPECT_EQ(CompileAndRun("NANF(X)=1", 0, 0, 1, &natives).value, 0);
    EXPECT_EQ(CompileAndRun("NANF(X)<>1", 0, 0, 1, &natives).value, 1);
    struct Failure {
        const char* term;
        std::string message;
    } failures[] = {
        {"NANF(X)<1", NotDefined},
        {"MAX(NANF(X);1)", NotDefined},
        {"THROWS(X)", NotDefined},
        {"TWICE(1E4000)", NotDefined},  // beyond double range
    };
    // A NaN in an ordered comparison or in MAX, a thrown exception and an argument too large for
    // double each end with code 7 and the general message.
    for (const auto& f : failures) {
        const Evaluated e = CompileAndRun(f.term, 0, 0, 1, &natives);
        EXPECT_EQ(e.code, 7) << f.term;
        EXPECT_EQ(e.message, f.message) << f.term;
    }
    // Compiled with the native list but evaluated without it, the call cannot be resolved and
    // fails.
    const Compiled compiled = Compile("TWICE(X)", Vars, {}, &natives);
    const Evaluated withoutList = Evaluate(compiled, {1, 0});
    EXPECT_EQ(withoutList.code, 7);
    EXPECT_EQ(withoutList.message, NotDefined);
}

TEST(EvaluateCode, RandomFunctionsStayInTheirRanges) {
    // A fixed seed repeats the same draws, so the bounds checked below hold for this sequence on
    // every run.
    SeedRandom(42);
    for (int k = 0; k < 200; ++k) {
        const Extended normal = CompileAndRun("NORMRAND(0;1)").value;
        EXPECT_LT(std::fabs(normal), 1.0L);
        const Extended uniform = CompileAndRun("RAND(2;3)+RND(X)", 1).value;
        EXPECT_GE(uniform, 2);
        EXPECT_LT(uniform, 4);
        // POIRAND(0) returns 0 on each of the 200 rounds.
        EXPECT_EQ(CompileAndRun("POIRAND(0)").value, 0);
    }
}

TEST(EvaluateCode, WalksAtMost500RecordsAndGuardsItsStack) {
    // Value-initialized, then every record is set to the number 1 with no stop anywhere.
    TReverse code{};
    for (auto& record : code) {
        record.calccase = Tcalccase::number;
        record.wert = 1;
    }
    std::string message;
    int errCode = -1;
    // Five hundred pushes without a stop end in Stack overflow with the result 0.
    EXPECT_EQ(EvaluateCode(code, {}, message, 1, errCode, nullptr), 0);
    EXPECT_EQ(errCode, 7);
    EXPECT_EQ(message, "Stack overflow");

    // With the last record a stop, 499 numbers fit, and the top value 1 is the result.
    code[499].calccase = Tcalccase::stop;
    EXPECT_EQ(EvaluateCode(code, {}, message, 1, errCode, nullptr), 1);
    EXPECT_EQ(errCode, 0);

    struct Case {
        const char* what;
        umk first;
        std::string message;
    } cases[] = {
        {"empty code", {0, Tcalccase::stop, 0, 0}, "Missing or Wrong Operand"},
        {"variable without a value", {0, Tcalccase::variable, 0, 3}, "Missing or Wrong Operand"},
        {"operator code 0", {0, Tcalccase::moperator, 0, 0}, "Missing or Wrong Operand"},
        {"function 58", {0, Tcalccase::mfunction, 0, 58}, "Function not implemented yet"},
    };
    for (const auto& c : cases) {
        // Record 0 pushes a number, record 1 is the case under test, and record 2 stops. values
        // supplies a single variable value.
        TReverse small{};
        small[0] = {1, Tcalccase::number, 0, 0};
        small[1] = c.first;
        small[2].calccase = Tcalccase::stop;
        // For empty code, the stop takes the first place, so nothing at all is pushed.
        if (c.first.calccase == Tcalccase::stop) small[0] = c.first;
        const Extended values[] = {5};
        EXPECT_EQ(EvaluateCode(small, values, message, 1, errCode, nullptr), 0) << c.what;
        EXPECT_EQ(errCode, 7) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

TEST(EvaluateCode, CompiledLimitTermEvaluates) {
    std::string term = "1";
    // 250 ones joined by 249 plus signs give 499 tokens, one below the 500 records the evaluator
    // walks, and the sum is 250.
    for (int k = 1; k < 250; ++k) term += "+1";
    const Compiled compiled = Compile(term);
    ASSERT_EQ(compiled.tokenCount, 499);
    EXPECT_EQ(Evaluate(compiled, {}).value, 250);
}

}  // namespace
