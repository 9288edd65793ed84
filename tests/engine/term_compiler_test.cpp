/*
 * Each case is compiled through engine_test::Compile, and the records it writes are read back as
 * text by Listing, so an expected result reads as a postfix string. Compile reports its outcome in
 * three ways: a code and a message, the buffer of records with its tokenCount, and the globals
 * MathOk and LastUnknownName. The cases cover priority and parentheses, number forms, constants
 * next to variables, native functions hiding built-in ones, and the limits of 499 records and of
 * parenthesis depth. IdentifierKind is checked on its own, by the kind number it gives each name.
 */
#include "engine/term_compiler.h"

#include <gtest/gtest.h>

#include <string>

#include "compile_helpers.h"
#include "engine/constant_resolution.h"
#include "engine/formula_tables.h"
#include "engine/math_library.h"
#include "platform/number_text.h"

namespace {

using engine_test::Compile;
using engine_test::Compiled;

// The code as a postfix listing: numbers, variable names, operators in their written form
// ("_" for the unary minus, "!" for the prefix not) and function names.
std::string Listing(const Compiled& c, const platform::StringList& vars) {
    std::string out;
    // Only the first tokenCount records are listed; the stop record after them is checked by the
    // callers.
    for (int k = 0; k < c.tokenCount; ++k) {
        const umk& r = (*c.buffer)[static_cast<std::size_t>(k)];
        if (!out.empty()) out += " ";
        switch (r.calccase) {
            case Tcalccase::number:
                // Numbers are printed by FormatGeneral, so PI lists as 3.14159265358979 and
                // "1.5E-3" as 0.0015.
                out += platform::FormatGeneral(r.wert);
                break;
            case Tcalccase::variable:
                // For a variable, nr is its index in the list of variable names given to the
                // compiler.
                out += vars[r.nr];
                break;
            case Tcalccase::moperator:
                // Every other operator prints its entry in OperatorNames, so both "!=" and "<>"
                // list as "<>" and both "<<" and "{" list as SHL.
                out += r.nr == 5    ? "_"
                       : r.nr == 21 ? "!"
                                    : std::string(OperatorNames[static_cast<std::size_t>(r.nr)]);
                break;
            case Tcalccase::mfunction: {
                // An nr of zero or below marks a native function, counted from the front of the
                // natives list: the first native is native0, the second native1.
                const std::string name = r.nr <= 0
                                             ? "native" + std::to_string(-r.nr)
                                             : std::string(FunctionNames[static_cast<std::size_t>(r.nr)]);
                // Only the text before the first "(" is kept; a name without "(" stays whole,
                // because find then returns npos.
                out += name.substr(0, name.find('('));
                break;
            }
            default:
                // A record of any other kind prints "?", so it can only show up as a listing that
                // does not match.
                out += "?";
        }
    }
    return out;
}

// The names are chosen for the cases below: C hides the constant C, X1E makes "X1E-5" an unknown
// name, and ÄX is a name with a letter beyond ASCII.
const platform::StringList Vars = {"X", "Y", "A", "B", "C", "MY", "VAR", "X1E", "ÄX"};

TEST(CompileTerm, WritesPostfixCodeInPriorityOrder) {
    // "-2^2" lists as "2 2 ^ _", so the sign applies after the power. "$2E+3" gives 739 because
    // the "+" behind the E is dropped and "2E3" is read as hex: 2*256 + 14*16 + 3.
    struct Case {
        const char* term;
        const char* listing;
    } cases[] = {
        {"-2^2", "2 2 ^ _"},
        {"2^3^2", "2 3 ^ 2 ^"},
        {"2/(-3)", "2 3 _ /"},
        {"-X/Y", "X _ Y /"},
        {"A-B-C", "A B - C -"},
        {"A-(B-C)", "A B C - -"},
        {"+X", "X"},
        {"((+X))", "X"},
        {"MAX(X;Y)", "X Y MAX"},
        {"SIN(X)^2", "X SIN 2 ^"},
        {"2^SIN(X)", "2 X SIN ^"},
        {"GAUSSRAND(0;1)", "0 1 GAUSSRAND"},
        {"NORMRAND(0;1)", "0 1 NORMRAND"},
        {"ARCSIN(X)", "X ARCSIN"},
        {"COSEC(X)+SEC(X)", "X COSEC X SEC +"},
        {"X!=Y", "X Y <>"},
        {"X<>Y", "X Y <>"},
        {"X<=Y", "X Y <="},
        {"X>=Y", "X Y >="},
        {"X<Y", "X Y <"},
        {"1<<2+1", "1 2 1 + SHL"},
        {"1{(2+1)", "1 2 1 + SHL"},
        {"1{2+1", "1 2 SHL 1 +"},
        {"X>>1", "X 1 SHR"},
        {"A&B|C", "A B AND C OR"},
        {"!X", "X !"},
        {"((!X))", "X !"},
        {"!X+1", "X ! 1 +"},
        {"1.5E-3", "0.0015"},
        {"1.5E+3", "1500"},
        {"$FF", "255"},
        {"$FFFFFFFF", "-1"},
        {"$80000000", "-2147483648"},
        {"$2E+3", "739"},
        {"PI", "3.14159265358979"},
        {"TRUE+FALSE", "1 0 +"},
        {"INFINITY-NEGINFINITY", "INF -INF -"},
        {"C", "C"},  // the variable hides the constant
        {"ÄX+1", "ÄX 1 +"},
    };
    // Every case must compile with code 0, and the record just after the last one listed must be
    // the stop record.
    for (const auto& c : cases) {
        const Compiled compiled = Compile(c.term, Vars);
        EXPECT_EQ(compiled.code, 0) << c.term << ": " << compiled.message;
        EXPECT_EQ(Listing(compiled, Vars), c.listing) << c.term;
        EXPECT_EQ((*compiled.buffer)[static_cast<std::size_t>(compiled.tokenCount)].calccase, Tcalccase::stop)
            << c.term;
    }
}

TEST(CompileTerm, RecordsCarryPriorityAndNumbers) {
    const Compiled c = Compile("(X+1)*SIN(2)", Vars);
    // The code is "X 1 + 2 SIN *", six records, so SIN is record 4 and "*" is record 5.
    ASSERT_EQ(c.tokenCount, 6);
    const auto& code = *c.buffer;
    EXPECT_EQ(code[0].calccase, Tcalccase::variable);
    EXPECT_EQ(code[0].algeb, 0);
    EXPECT_EQ(code[1].wert, 1);
    EXPECT_EQ(code[2].algeb, 11);  // "+" one level deep
    EXPECT_EQ(code[4].nr, 28);     // SIN
    // SIN carries priority 5 and the outer "*" carries 3; the "+" inside the parentheses carries
    // 11.
    EXPECT_EQ(code[4].algeb, 5);
    EXPECT_EQ(code[5].algeb, 3);  // "*"
}

TEST(CompileTerm, ConstantsResolveBeforeCompilingAndVariablesComeFirst) {
    const platform::StringList vars = {"E"};
    EXPECT_EQ(Listing(Compile("E", vars), vars), "E");
    EXPECT_EQ(Listing(Compile("E", {}), {}), "2.71828182845905");
    // The constant PI keeps its built-in value even though it is given as 5. K is found through
    // "two" although the names differ in case and two is defined after K, which gives 2*2 = 4. C
    // is not among these constants and still means the built-in 0.577…
    const platform::StringList constants = {"PI=5", "k=2*TWO", "two=1+1"};
    EXPECT_EQ(Listing(Compile("PI", {}, constants), {}), "3.14159265358979");
    EXPECT_EQ(Listing(Compile("K+1", {}, constants), {}), "4 1 +");
    EXPECT_EQ(Listing(Compile("C", {}, constants), {}), "0.577215664901532");
}

TEST(CompileTerm, ReportsFailuresWithCodeAndMessage) {
    const std::string unknown = " was detected in the string. Unknown or recursive call";
    const std::string sideBySide = "Syntax Error: values stand side by side without an operator between them";
    const std::string notBehind =
        "Syntax Error: \"!\" is NOT and stands in front of its value, at the start; the factorial is FAC(x)";
    const std::string minusInName =
        "Syntax Error: \"_\" is the minus sign and cannot stand in a name or behind a value";
    // The codes seen here are 5 for a missing operand, 2 for a term that cannot be analysed, 3 for
    // syntax and undefined names, and 8 for NaN.
    struct Case {
        const char* term;
        int code;
        std::string message;
    } cases[] = {
        {"2/-3", 5, "Missing Operand in Function Term"},
        {"X+", 5, "Missing Operand in Function Term"},
        {"(/X)", 5, "Missing Operand in Function Term"},
        {"X+/Y", 5, "Missing Operand in Function Term"},
        {"*X", 5, "Missing Operand in Function Term"},
        {"SIN(", 5, "Missing Operand in Function Term"},
        {"1+(!X)", 5, "Missing Operand in Function Term"},
        {"SIN(!X)", 5, "Missing Operand in Function Term"},
        {"+", 2, "Invalid Function Term"},
        {"FOO(X)", 3, "Undefined Function: FOO"},
        {"X+FOO(1)", 3, "Undefined Function: FOO"},
        {"SIN(FOO(X))", 3, "Undefined Function: FOO"},
        {"XSIN(1)", 3, "Syntax Error"},
        {"2SIN(X)", 3, "Syntax Error"},
        // Every call gets exactly its function's arguments, every group one value.
        {"(X+1)(X-1)", 3, sideBySide},
        {"SIN(X)COS(X)", 3, sideBySide},
        {"(3)(5)", 3, sideBySide},
        {"(X)(2)", 3, sideBySide},
        {"(X)2", 3, sideBySide},
        {"2(X)", 3, sideBySide},
        {"X^2(X+1)", 3, sideBySide},
        {"PI(X)", 3, sideBySide},
        {"E(X+1)", 3, sideBySide},
        {"X(2)", 3, sideBySide},
        {"(2)(5*LOG(X))", 3, sideBySide},
        {"SIN(X;Y)", 3, "SIN takes one argument: SIN(x)"},
        {"SIN()", 3, "SIN takes one argument: SIN(x)"},
        {"SQRT(X)()", 3, "SQRT takes one argument: SQRT(x)"},
        {"MAX(X)", 3, "MAX takes two arguments: MAX(a;b)"},
        {"MAX(X)()(1)", 3, "MAX takes two arguments: MAX(a;b)"},
        {"MAX(X)(Y)(2)", 3, "MAX takes two arguments: MAX(a;b)"},
        {"LOG(X)", 3, "LOG takes two arguments: LOG(base;x)"},
        {"ATAN2(X)", 3, "ATAN2 takes two arguments: ATAN2(y;x)"},
        {"ROOT(X)", 3, "ROOT takes two arguments: ROOT(n;x)"},
        {"RAMP(X)(0)", 3, "RAMP takes three arguments: RAMP(x;low;high)"},
        {"IF(X>0)(1)", 3, "IF takes three arguments: IF(condition;then;else)"},
        {"X+()()", 3,
         "Syntax Error: a value is missing: empty parentheses, or \";\" or \",\" with nothing beside it"},
        {"(3)()", 3,
         "Syntax Error: a value is missing: empty parentheses, or \";\" or \",\" with nothing beside it"},
        {"(3!+0*X)", 3, notBehind},
        {"X!", 5, "Missing Operand in Function Term"},
        {"(X!)", 3, notBehind},
        {"(2*X!)", 3, notBehind},
        {"((X)!)", 3, notBehind},
        {"(X!+1)", 3, notBehind},
        {"MY_VAR", 3, minusInName},
        {"X_0", 3, minusInName},
        // Two prefixes in a row would take their operand before it is there.
        {"-!X", 5, "Missing Operand in Function Term"},
        {"!!X", 5, "Missing Operand in Function Term"},
        // A binary operator without its left operand.
        {"X=-1", 5, "Missing Operand in Function Term"},
        {"(X<)", 5, "Missing Operand in Function Term"},
        {"X1E-5", 3, "X1E-5" + unknown},
        {"$1G", 3, "$1G" + unknown},
        {"$", 3, "$" + unknown},
        {"$100000000", 3, "$100000000" + unknown},
        {"FOO", 3, "FOO" + unknown},
        {"1E5000", 3, "1E5000" + unknown},
        {"NAN", 8, "NaN: Evaluation aborted"},
        {"1+NAN", 8, "NaN: Evaluation aborted"},
        // Typed quotes and letters beyond ASCII are never taken for call marks.
        {"\"(X)", 3, "Undefined Function: \""},
        {"Æ\"X", 3, "Æ\"X" + unknown},
    };
    for (const auto& c : cases) {
        const Compiled compiled = Compile(c.term, Vars);
        EXPECT_EQ(compiled.code, c.code) << c.term;
        EXPECT_EQ(compiled.message, c.message) << c.term;
        // Every failure must also leave the global MathOk false, not only return a code.
        EXPECT_FALSE(MathOk) << c.term;
    }
}

TEST(CompileTerm, UnderscoreIsTheUnaryMinusSoItSplitsNames) {
    const platform::StringList vars = {"MY_VAR"};
    const Compiled c = Compile("MY_VAR", vars);
    EXPECT_EQ(c.code, 3);
    EXPECT_EQ(c.message,
              "Syntax Error: \"_\" is the minus sign and cannot stand in a name or behind a value");
}

TEST(CompileTerm, RemembersTheLastUnknownNameButNotNanOrNesting) {
    // LastUnknownName is a global, so it is cleared first; otherwise a name left over from an
    // earlier test could match.
    LastUnknownName.clear();
    Compile("1+$1G", Vars);
    EXPECT_EQ(LastUnknownName, "$1G");
    Compile("NAN", Vars);
    // A NaN failure leaves the name that was kept from the call before.
    EXPECT_EQ(LastUnknownName, "$1G");
    Compile("FOO*2", Vars);
    EXPECT_EQ(LastUnknownName, "FOO");
}

TEST(CompileTerm, NativeFunctionsHideBuiltInsOfTheSameName) {
    // Native names are written with their opening parenthesis, and a native named like a built-in
    // is compiled in place of the built-in.
    const platform::StringList natives = {"SIN(", "TWICE("};
    EXPECT_EQ(Listing(Compile("SIN(X)+TWICE(X)+COS(X)", Vars, {}, &natives), Vars),
              "X native0 X native1 + X COS +");
}

// 499 records fit with the stop record in the last of the 500; one more is refused before
// anything is written outside the buffer.
TEST(CompileTerm, RefusesTermsBeyond499Records) {
    // Both builders make terms of n numbers and n-1 operators. For 250 summands that is 250 + 249
    // = 499 records; 251 summands need 501. A leading sign adds a unary minus, so 250 summands
    // with a sign need 500 and are refused.
    auto repeated = [](const std::string& first, const std::string& piece, int count) {
        std::string term = first;
        for (int k = 1; k < count; ++k) term += piece;
        return term;
    };
    auto nested = [](int count) {  // 1-(1-(1-...)): every operator waits until the end
        std::string term;
        for (int k = 1; k < count; ++k) term += "1-(";
        return term + "1" + std::string(static_cast<std::size_t>(count - 1), ')');
    };
    struct Case {
        std::string name;
        std::string term;
        int records;  // 0: refused
    } cases[] = {
        {"251 summands", repeated("1", "+1", 251), 0},
        {"250 summands", repeated("1", "+1", 250), 499},
        {"250 summands and a sign", repeated("-1", "+1", 250), 0},
        {"nested 250", nested(250), 499},
        {"nested 251", nested(251), 0},
    };
    for (const auto& c : cases) {
        const Compiled compiled = Compile(c.term);
        if (c.records > 0) {
            EXPECT_EQ(compiled.code, 0) << c.name;
            EXPECT_EQ(compiled.tokenCount, c.records) << c.name;
            // With 499 records the stop record sits at index 499, the last of the 500.
            EXPECT_EQ((*compiled.buffer)[499].calccase, Tcalccase::stop) << c.name;
        } else {
            EXPECT_EQ(compiled.code, 2) << c.name;
            EXPECT_EQ(compiled.message, "Cannot analyze given Term") << c.name;
            // A refused term must not have counted past the last record that fits.
            EXPECT_LE(compiled.tokenCount, 499) << c.name;
        }
    }
}

TEST(CompileTerm, RefusesParenthesesNestedBeyondThePriorityRange) {
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "X+1" +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    // At 6553 levels of parentheses the term still compiles to the same three records; one level
    // more is refused with code 2.
    EXPECT_EQ(Listing(Compile(nested(6553), Vars), Vars), "X 1 +");
    const Compiled deep = Compile(nested(6554), Vars);
    EXPECT_EQ(deep.code, 2);
    EXPECT_EQ(deep.message, "Cannot analyze given Term");
}

TEST(IdentifierKind, ClassifiesFunctionsConstantsAndOperatorNames) {
    struct Case {
        const char* ident;
        int kind;
    } cases[] = {
        {"SIN", 1}, {"GAUSSRAND", 1}, {"CABS", 1}, {"PI", 2}, {"NEGINFINITY", 2}, {"AND", 3}, {"<>", 3},
        {"`", 3},   {"sin", 0},       {"FOO", 0},  {"", 0},   {"        ", 0},
    };
    // Going by the cases, kind 1 is a function, 2 a constant, 3 an operator name and 0 anything
    // else; names are matched case by case, so "sin" is 0, and the empty and blank names are 0 as
    // well.
    for (const auto& c : cases) EXPECT_EQ(IdentifierKind(c.ident), c.kind) << c.ident;
}

}  // namespace
