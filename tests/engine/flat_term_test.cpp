#include "engine/flat_term.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "compile_helpers.h"
#include "engine/native_function.h"

namespace {

using engine_test::Compile;
using engine_test::Compiled;

const platform::StringList Vars = {"X", "Y", "A", "B", "C"};

// natives goes to the compiler and writerNatives to the writer, so a test can compile a native
// call and then write it with or without the list.
std::string FlatTerm(const std::string& term, const platform::StringList* natives = nullptr,
                     const platform::StringList* writerNatives = nullptr) {
    const Compiled compiled = Compile(term, Vars, {}, natives);
    EXPECT_EQ(compiled.code, 0) << term << ": " << compiled.message;
    std::string flat = term;  // stays when the code cannot be written
    // The end pointer is data() + tokenCount, so every compiled record is written.
    DecompileCode(compiled.buffer->data(), compiled.buffer->data() + compiled.tokenCount, Vars, flat,
                  writerNatives);
    return flat;
}

// Redundant parentheses are added or kept by priority: "A+B/C" gains them around B/C, while the
// left-associative "A-B-C" stays bare.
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
        {"0.00001", "1E-5"},
        {"0.0001", "0.0001"},
        {"1E15", "1E15"},
        {"123456789012345678", "1.23456789012346E17"},
        {"0.3333333333333333333", "0.333333333333333"},
        {"2/3", "2/3"},
        {"INFINITY", "INF"},
        {"NEGINFINITY", "-INF"},
        // Operands whose own left operand is enclosed keep their parentheses.
        {"2^((1+1)*3)", "2^((1+1)*3)"},
        {"2/((3-1)*2)", "2/((3-1)*2)"},
        {"3-((2-0)-1)", "3-((2-0)-1)"},
        {"((A*B)+C)*X", "((A*B)+C)*X"},
        {"-((A*B)+C)", "-((A*B)+C)"},
        {"X*(A{B)", "X*((A)SHL(B))"},
        {"A-(-(B+C))", "A-(-(B+C))"},
    };
    // The source term goes into each failure message, so a failing case can be found among the
    // rest.
    for (const auto& c : cases) EXPECT_EQ(FlatTerm(c.term), c.flat) << c.term;
}

// The flat term compiles to the same code as the term it was written from, and so to the same value.
void ExpectReadsBack(const std::string& term) {
    const Compiled original = Compile(term, Vars);
    ASSERT_EQ(original.code, 0) << term << ": " << original.message;
    std::string flat;
    DecompileCode(original.buffer->data(), original.buffer->data() + original.tokenCount, Vars, flat);
    // The flat term spells some operators as words, such as AND and SHL, so it passes through
    // ReplaceWordOperators before the second compile.
    const Compiled again = Compile(ReplaceWordOperators(flat), Vars);
    ASSERT_EQ(again.code, 0) << term << " -> " << flat << ": " << again.message;
    // Equal counts must hold before the loop, or the record index could run past the end of the
    // second buffer.
    ASSERT_EQ(again.tokenCount, original.tokenCount) << term << " -> " << flat;
    for (int i = 0; i < original.tokenCount; ++i) {
        const umk& a = (*original.buffer)[i];
        const umk& b = (*again.buffer)[i];
        // Records match only when calccase, nr and wert all agree.
        EXPECT_TRUE(a.calccase == b.calccase && a.nr == b.nr && a.wert == b.wert)
            << term << " -> " << flat << " differs at record " << i;
    }
    // Five values, one for each name in Vars.
    const std::vector<Extended> values = {0.7L, 1.3L, 2, -0.4L, 3};
    const auto first = engine_test::Evaluate(original, values);
    const auto second = engine_test::Evaluate(again, values);
    EXPECT_EQ(second.code, first.code) << term << " -> " << flat;
    // When the first evaluation fails, only the error codes have to match.
    if (first.code == 0) {
        // The comparison is exact, because identical records should give the identical value.
        EXPECT_EQ(second.value, first.value) << term << " -> " << flat;
    }
}

// Random terms of the common operators and functions, with parentheses here and there.
class TermMaker {
public:
    // A fixed seed makes every run produce the same terms.
    explicit TermMaker(std::uint32_t seed) : random_(seed) {}

    std::string Term(int depth) {
        // Either depth 0 or a one-in-four draw ends in an atom, so Term(5) nests at most five
        // levels deep.
        if (depth == 0 || Pick(4) == 0) return Atom();
        // Cases 0 to 3 each take one draw in eight, and the binary default takes the other four.
        switch (Pick(8)) {
            case 0:
                return "(-" + Term(depth - 1) + ")";
            case 1:
                // Wrapping the negation in extra parentheses checks that "-(...)" keeps them in
                // the flat term.
                return "(-(" + Term(depth - 1) + "))";
            case 2:
                return std::string(Pick(2) ? "SIN(" : "ABS(") + Term(depth - 1) + ")";
            case 3:
                return "MAX(" + Term(depth - 1) + ";" + Term(depth - 1) + ")";
            default: {
                // "+", "-" and "*" appear twice each, so each is drawn twice as often as "/" or
                // "^".
                static const char* const operators[] = {"+", "-", "*", "/", "^", "+", "-", "*"};
                std::string text = Term(depth - 1) + operators[Pick(8)] + Term(depth - 1);
                // Half of the binary terms are wrapped in parentheses.
                return Pick(2) ? "(" + text + ")" : text;
            }
        }
    }

private:
    // Gives a value from 0 to n-1.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    std::string Atom() {
        // Among the names, only X, Y and A from Vars appear.
        static const char* const atoms[] = {"X", "Y", "A", "2", "0.5", "3", "1.25", "7"};
        return atoms[Pick(8)];
    }

    std::mt19937 random_;
};

TEST(DecompileCode, FlatTermReadsBackAsTheSameTerm) {
    const char* const terms[] = {
        "2^((1+1)*3)", "2/((3-1)*2)", "3-((2-0)-1)", "((A*B)+C)*X", "-((A*B)+C)", "X*(A{B)",
        "A-(-(B+C))",  "A-(B-C)",     "-X^2",        "(-X)^2",      "2^3^2",      "2^(3^2)",
        "!X+1",        "A|B:C",       "(1<<2)+1",    "X=(Y<C)",     "A^(B*C)/2",  "IF(X>0;SIN(X);-1)",
    };
    for (const char* term : terms) ExpectReadsBack(term);

    // 3000 random terms of depth up to 5, all from the same seed on every run.
    TermMaker maker(20261214);
    for (int i = 0; i < 3000; ++i) ExpectReadsBack(maker.Term(5));
}

TEST(DecompileCode, StopsAtTheStopRecordGiven) {
    const Compiled compiled = Compile("A+B", Vars);
    std::string flat;
    // The stop pointer lies one record past the start, so only the first record, A, is written.
    DecompileCode(compiled.buffer->data(), compiled.buffer->data() + 1, Vars, flat);
    EXPECT_EQ(flat, "A");
}

TEST(DecompileCode, SpellsNativeCallsFromTheNativeList) {
    // The entry carries its opening parenthesis, as "TWICE(".
    const platform::StringList natives = {"TWICE("};
    // With the list passed to both the compiler and the writer, the call is spelled back as it was
    // written.
    EXPECT_EQ(FlatTerm("TWICE(X)+1", &natives, &natives), "TWICE(X)+1");
    EXPECT_EQ(FlatTerm("TWICE(X)+1", &natives), "TWICE(X)+1");  // without the list: as given
}

}  // namespace
