#include "engine/flat_term.h"

#include <gtest/gtest.h>

#include <string>

#include "compile_helpers.h"
#include "engine/native_function.h"

namespace {

using engine_test::Compile;
using engine_test::Compiled;

const platform::StringList Vars = {"X", "Y", "A", "B", "C"};

std::string FlatTerm(const std::string& term, const platform::StringList* natives = nullptr,
                     const platform::StringList* writerNatives = nullptr) {
    const Compiled compiled = Compile(term, Vars, {}, natives);
    EXPECT_EQ(compiled.code, 0) << term << ": " << compiled.message;
    std::string flat = term;  // stays when the code cannot be written
    DecompileCode(compiled.buffer->data(), compiled.buffer->data() + compiled.tokenCount, Vars, flat,
                  writerNatives);
    return flat;
}

TEST(DecompileCode, WritesTheFlatTerm) {
    struct Case {
        const char* term;
        const char* flat;
    } cases[] = {
        {"A-(B-C)", "A-(B-C)"},
        {"A-B-C", "A-B-C"},
        {"A+B/C", "A+(B/C)"},
        {"(A+B)*C", "(A+B)*C"},
        {"A*(B+C)", "A*(B+C)"},
        {"-X^2", "-(X^2)"},
        {"-X*2", "-X*2"},
        {"2^3^2", "2^3^2"},
        {"!X+1", "(!X)+1"},
        {"A&B", "(A)AND(B)"},
        {"A|B:C", "((A)OR(B))XOR(C)"},
        {"A\\B%C`2", "((A)DIV(B))MOD((C)OVER(2))"},
        {"1<<2", "(1)SHL(2)"},
        {"X>>1", "(X)SHR(1)"},
        {"X!=Y", "X<>Y"},
        {"X>=Y", "X>=Y"},
        {"X<=Y", "X<=Y"},
        {"MAX(A;B)", "MAX(A;B)"},
        {"RAMP(X;0;1)", "RAMP(X;0;1)"},
        {"IF(X>0;SIN(X);-1)", "IF(X>0;SIN(X);-1)"},
        {"2*SIN(X)", "2*SIN(X)"},
        {"(X)(Y)", "X"},
        {"0.00001", "1E-5"},
        {"0.0001", "0.0001"},
        {"1E15", "1E15"},
        {"123456789012345678", "1.23456789012346E17"},
        {"0.3333333333333333333", "0.333333333333333"},
        {"2/3", "2/3"},
        {"INFINITY", "INF"},
        {"NEGINFINITY", "-INF"},
        {"MAX(X)", "MAX(X)"},  // too few arguments: the term as given
    };
    for (const auto& c : cases) EXPECT_EQ(FlatTerm(c.term), c.flat) << c.term;
}

TEST(DecompileCode, StopsAtTheStopRecordGiven) {
    const Compiled compiled = Compile("A+B", Vars);
    std::string flat;
    DecompileCode(compiled.buffer->data(), compiled.buffer->data() + 1, Vars, flat);
    EXPECT_EQ(flat, "A");
}

TEST(DecompileCode, SpellsNativeCallsFromTheNativeList) {
    const platform::StringList natives = {"TWICE("};
    EXPECT_EQ(FlatTerm("TWICE(X)+1", &natives, &natives), "TWICE(X)+1");
    EXPECT_EQ(FlatTerm("TWICE(X)+1", &natives), "TWICE(X)+1");  // without the list: as given
}

}  // namespace
