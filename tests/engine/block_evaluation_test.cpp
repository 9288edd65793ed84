#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "compile_helpers.h"
#include "engine/evaluator.h"
#include "engine/formula_kit.h"
#include "engine/parser_declarations.h"
#include "engine/random_source.h"

namespace {

// A parser for X with the parameter A = 1.5, recording its error events.
struct Parser {
    explicit Parser(const std::string& term) {
        declarations.VarNames().Add("A");
        parser.SetDeclarations(&declarations);
        parser.DefineUserFunction("TWICE", [](double x) { return 2 * x; });
        parser.SetTerm(term);
        EXPECT_EQ(parser.ErrorCode(), 0) << term << ": " << parser.ErrorMessage();
        parser.SetVarValues("A", 1.5L);
        parser.OnError = [this](TFormulaKit*, const std::string& message) { events.push_back(message); };
    }
    TParserDeclarations declarations;
    TFormulaKit parser;
    std::vector<std::string> events;
};

struct Samples {
    std::vector<Extended> values;
    std::vector<std::uint8_t> codes;
};

// -3 to 3 in steps of 1/50, 0 among them: three blocks, the last one short.
std::vector<Extended> Points() {
    std::vector<Extended> xs;
    for (int k = 0; k <= 300; ++k) xs.push_back(static_cast<Extended>(k - 150) / 50);
    return xs;
}

Samples OneByOne(Parser& p, const std::vector<Extended>& xs) {
    Samples s;
    for (const Extended x : xs) {
        p.parser.SetVarValues("x", x);
        s.values.push_back(p.parser.Result());
        s.codes.push_back(p.parser.ErrorCode());
    }
    return s;
}

Samples InBlocks(Parser& p, const std::vector<Extended>& xs) {
    Samples s{std::vector<Extended>(xs.size()), std::vector<std::uint8_t>(xs.size())};
    p.parser.ResultBlock("x", xs, s.values, s.codes);
    return s;
}

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

void ExpectSame(const std::string& term, const std::vector<Extended>& xs) {
    Parser single(term);
    Parser block(term);
    SeedRandom(7);
    const Samples expected = OneByOne(single, xs);
    SeedRandom(7);
    const Samples actual = InBlocks(block, xs);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        EXPECT_TRUE(SameBits(actual.values[k], expected.values[k]))
            << term << " at " << static_cast<double>(xs[k]);
        EXPECT_EQ(actual.codes[k], expected.codes[k]) << term << " at " << static_cast<double>(xs[k]);
    }
    EXPECT_EQ(block.events, single.events) << term;
    EXPECT_EQ(block.parser.ErrorMessage(), single.parser.ErrorMessage()) << term;
    EXPECT_EQ(block.parser.ErrorCode(), single.parser.ErrorCode()) << term;
    EXPECT_TRUE(SameBits(block.parser.GetVarvalues("X"), single.parser.GetVarvalues("X"))) << term;
}

// What depends on no variable is computed when the block program is made; what fails stays.
TEST(ResultBlock, ComputesNumbersFromNumbersOnce) {
    struct Case {
        const char* term;
        std::size_t steps;
    };
    const Case cases[] = {
        {"X*(2+3)", 2},          // X, *5
        {"-(2)+X", 2},           // -2, +X
        {"(1<2)*(4-1)^2+X", 2},  // 9, +X
        {"X+1/0", 4},            // X, 1, 0, /, then + on the stack
        {"X+A", 2},              // a parameter varies from block to block
    };
    for (const Case& c : cases) {
        const engine_test::Compiled compiled = engine_test::Compile(c.term, {"X", "A"});
        ASSERT_EQ(compiled.code, 0) << c.term;
        EXPECT_EQ(PrepareBlockProgram(*compiled.buffer).steps.size(), c.steps) << c.term;
    }
}

TEST(ResultBlock, GivesWhatEvaluatingPointByPointGives) {
    const char* terms[] = {
        "X^3-2*X^2+X-1",
        "((((X+1)*2)*2)*2)*2",
        "SIN(X)*X+1",
        "(0.1*X+1)*X+1.1-SIN(X)",
        "EXP(-X^2/2)*COS(A*X)",
        "SQRT(X^1.5+X^2.5)",  // fails for negative X
        "1/X",                // fails at 0 only
        "X^(-2)+LN(ABS(X))",  // fails at 0 only
        "(X+1)^(-3)+X^0+(X*1E2000)^3+2^X+X^A",
        "2^X+ABS(X)^A+ABS(X)^(X+3)",
        "MAX(SQRT(X);1)",  // the failure is not masked by the larger argument
        "MIN(X;-X)+CABS(X;A)+ATAN2(X;A)+LOG(2;A)",
        "(X>0)+(X<0)-(X=0)*(X<>1)+(X>=A)+(X<=A)",
        "SINH(X*4000)+COSH(X)+ARSINH(X)+TANH(X)",  // overflows at the ends
        "X*1E4931*2",
        // Up to three stack entries held per point, with and without the variable; deeper ones not.
        "(SIN(X)+1)*(A+2)-A/3",
        "(SIN(X)+1)*(A+2)/(-A+3)^(A*2)-X",
        "X*(X-(X+1)*(A-X)/(-X))",
        // A number left of + or * is applied after the other operand.
        "2+SIN(X)*3-0.1*(X*X)/(3-COS(X))",
        "1E4000*(X+1)*(1/3)",
        // Operands that double holds, that two doubles hold, and that only 80 bits hold.
        "X*(-0)+X*A-X*(1/3)+X*(1E-310/3)+X/1E-4000",
        "-X+ARCSIN(X/3)+ARCCOS(X/3)+ARCTAN(X)+ARTANH(X/3)+ARCOSH(X+4)",
        "TAN(X)+COT(X)+SEC(X)+COSEC(X)+LG(X)+LB(X)",
        "INT(X)+FRAC(X)+SQR(X)+CEIL(X)+FLOOR(X)+ROUND(X*1E18)",
        "FAC(ABS(X))+REZ(X)",  // maths routines, with their messages
        "IF(X>0;1;2)",
        "RND(X)+GAUSSRAND(X;A)",
        "TWICE(X)",
        // Numbers computed from numbers once: what fails is not, and fails at every point.
        "X*(2+3)-4/3+(1-1)*X+(1/3)*3",
        "-(2)+X-(1<2)+2^3^2+2^0.5+(-2)^3",
        "X+1/0",
        "X+(1E4000*1E4000-1)",
        "(0/0<1)+X",
        "X+1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30+31+32+33+34",
    };
    const std::vector<Extended> xs = Points();
    for (const char* term : terms) ExpectSame(term, xs);
    // A block that ends on a failing point leaves its message, one that ends after it none.
    for (const std::size_t count : {151u, 152u, 1u}) {
        ExpectSame("1/X", std::vector<Extended>(xs.begin(), xs.begin() + static_cast<long>(count)));
    }
}

TEST(ResultBlock, RunsBlocksOnlyWhereTheCodeAllows) {
    EXPECT_TRUE(Parser("EXP(-X^2/2)*COS(A*X)").parser.EvaluatesInBlocks());
    EXPECT_FALSE(Parser("RND(X)").parser.EvaluatesInBlocks());
    EXPECT_FALSE(Parser("TWICE(X)").parser.EvaluatesInBlocks());
    EXPECT_FALSE(Parser("FAC(X)").parser.EvaluatesInBlocks());
}

}  // namespace
