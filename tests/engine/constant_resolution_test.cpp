/*
 * Checks how named constants inside a term are resolved while it compiles. Each constant's text is
 * compiled and evaluated on the spot, and nesting is limited. Failures reach the caller through
 * the return code, ParseMessage, MathOk and LastUnknownName. Every test expects the global
 * ConstantDepth back at zero after each compile.
 */
#include "engine/constant_resolution.h"

#include <gtest/gtest.h>

#include <string>

#include "compile_helpers.h"
#include "engine/math_library.h"
#include "engine/term_preparation.h"

namespace {

using engine_test::Compile;
using engine_test::Compiled;
using engine_test::Evaluate;

const std::string Unknown = " was detected in the string. Unknown or recursive call";

// C1=C2, C2=C3, ..., the last one a number.
platform::StringList Chain(int length) {
    platform::StringList constants;
    for (int k = 1; k < length; ++k) constants.Add("C" + std::to_string(k) + "=C" + std::to_string(k + 1));
    constants.Add("C" + std::to_string(length) + "=7");
    return constants;
}

TEST(ResolveConstant, NamedConstantsCompileAndEvaluateOnTheSpot) {
    const platform::StringList constants = {
        "A=2*B",          "b=3",       "OPEN=(1+2",   "EXTRA=1+2)*3", "EMPTY=", "INVALID=1/0",
        "NOTANUMBER=NAN", "USESX=X+1", "SELF=SELF+1", "WARNS=REZ(0)",
    };
    const platform::StringList vars = {"X"};
    // A+1 traces as A=2*B with B taken from b=3, so names match regardless of case, and 2*3+1
    // gives 7. A warning inside a constant passes with code 0 and keeps its message.
    struct Case {
        const char* term;
        int code;
        Extended value;  // when code is 0
        std::string message;
    } cases[] = {
        {"A+1", 0, 7, ""},
        {"OPEN", 0, 3, ""},   // a missing ")" stands at the end
        {"EXTRA", 0, 9, ""},  // an extra ")" closes everything before it
        {"WARNS", 0, 1e4000L, "Division by zero. Large value inserted."},
        {"EMPTY", 3, 0, "EMPTY" + Unknown},
        {"INVALID", 3, 0, "INVALID" + Unknown},
        {"USESX", 3, 0, "USESX" + Unknown},  // no variables inside constants
        {"SELF", 3, 0, "SELF" + Unknown},
        {"NOTANUMBER*2", 8, 0, "NaN: Evaluation aborted"},
    };
    for (const auto& c : cases) {
        const Compiled compiled = Compile(c.term, vars, constants);
        EXPECT_EQ(compiled.code, c.code) << c.term;
        EXPECT_EQ(compiled.message, c.message) << c.term;
        // The depth must unwind after failures too, or later constants would be refused as
        // recursive.
        EXPECT_EQ(ConstantDepth, 0) << c.term;
        if (c.code == 0) {
            EXPECT_EQ(Evaluate(compiled, {0}).value, c.value) << c.term;
        }
    }
}

TEST(ResolveConstant, NestsUpTo101Resolutions) {
    // Chain(100) resolves C1 through C100 down to 7.
    const Compiled hundred = Compile("C1", {}, Chain(100));
    EXPECT_EQ(hundred.code, 0) << hundred.message;
    EXPECT_EQ(Evaluate(hundred, {}).value, 7);

    // Cleared so the check below sees only what the deep chain leaves: running out of depth is not
    // reported as an unknown name.
    LastUnknownName.clear();
    const Compiled tooDeep = Compile("C1", {}, Chain(101));
    EXPECT_EQ(tooDeep.code, 3);
    EXPECT_EQ(tooDeep.message, "C1" + Unknown);
    EXPECT_EQ(LastUnknownName, "");
    EXPECT_EQ(ConstantDepth, 0);

    // A short chain compiles again, so the failed deep run left no depth behind.
    EXPECT_EQ(Compile("C1", {}, Chain(3)).code, 0);
}

TEST(ResolveConstant, ReportsThroughCodeMathOkAndParseMessage) {
    int code = -1;
    ParseMessage.clear();
    MathOk = true;
    EXPECT_TRUE(IsInvalidValue(ResolveConstant("NAN", {}, code, 1)));
    EXPECT_EQ(code, 8);
    EXPECT_FALSE(MathOk);
    EXPECT_EQ(ParseMessage, "NaN: Evaluation aborted");

    MathOk = true;
    EXPECT_EQ(ResolveConstant("$G", {}, code, 1), 0);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(MathOk);
    EXPECT_EQ(ParseMessage, "Cannot read constants");

    MathOk = true;
    // An unknown name leaves its text in LastUnknownName for the caller.
    EXPECT_EQ(ResolveConstant("FOO", {}, code, 1), 0);
    EXPECT_EQ(ParseMessage, "Unknown identifier FOO");
    EXPECT_EQ(LastUnknownName, "FOO");

    MathOk = true;
    // A depth past MaxConstantDepth refuses even a plain number, with code 4. The depth is reset
    // before the checks, so a failing expectation cannot leave it raised for later tests.
    ConstantDepth = MaxConstantDepth + 1;
    EXPECT_EQ(ResolveConstant("1", {}, code, 1), 0);
    ConstantDepth = 0;
    EXPECT_EQ(code, 4);
    EXPECT_EQ(ParseMessage, "Recursive call of constants");
    EXPECT_FALSE(MathOk);
}

}  // namespace
