/*
 * Tests the handling of function definitions such as F(X)=term. TFFormulaKit::inspect splits a
 * definition into its name, its parenthesized right side and the lists of argument, called
 * functions and other identifiers. ShapeRefusal judges the shape of a right side. A TFFormulaKit
 * bound to declarations compiles definitions through SetTerm and evaluates them with SetVarValues
 * and Result. Declarations and parameters are handed over by pointer, so the tests keep them alive
 * while the parser is used.
 */
#include "engine/definition_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/parser_error.h"

namespace {

using Lines = std::vector<std::string>;

TEST(DefinitionParser, InspectSplitsAndChecksDefinitions) {
    // On success, varlist holds the single argument, which is X when the parentheses are empty.
    // Called functions come out upper case, and the other right-side identifiers go to parlist.
    // Code 1 covers both an empty definition and a right-side syntax error. Failures may still
    // fill funname and rhs, as codes 11, 12 and 33 show.
    struct Case {
        std::string expr;
        int code;
        std::string funname;
        std::string rhs;
        Lines varlist;
        Lines funlist;
        Lines parlist;
    } cases[] = {
        {"F1(X)=SIN(X)*A+G(X)", 0, "F1", "(SIN(X)*A+G(X))", {"X"}, {"G"}, {"A"}},
        // Names keep their case; identifiers of the right side are read upper case.
        {"f(t)=a*t+g(t)*g(2)", 0, "f", "(a*t+g(t)*g(2))", {"t"}, {"G"}, {"A"}},
        {"F()=2", 0, "F", "(2)", {"X"}, {}, {}},
        // Letters behind the closing parenthesis start an argument that is never closed.
        {"F(X)Y=1", 0, "F", "(1)", {"X"}, {}, {}},
        // The exponent and the hexadecimal digits of a number are no parameters.
        {"F(X)=2E5*X", 0, "F", "(2E5*X)", {"X"}, {}, {}},
        {"F(X)=2E-5*X", 0, "F", "(2E-5*X)", {"X"}, {}, {}},
        {"F(X)=1E9*X+A", 0, "F", "(1E9*X+A)", {"X"}, {}, {"A"}},
        {"F(X)=1 E9*X", 0, "F", "(1 E9*X)", {"X"}, {}, {}},
        {"F(X)=.5E+3*B", 0, "F", "(.5E+3*B)", {"X"}, {}, {"B"}},
        {"F(X)=$FF*X", 0, "F", "($FF*X)", {"X"}, {}, {}},
        {"F(X)=$ABCDEF+C1", 0, "F", "($ABCDEF+C1)", {"X"}, {}, {"C1"}},
        {"F(X)=X1E5+E", 0, "F", "(X1E5+E)", {"X"}, {}, {"X1E5"}},
        {"F(X)=X AND B", 0, "F", "(X AND B)", {"X"}, {}, {"B"}},
        {"F(X)=MY_VAR*X", 0, "F", "(MY_VAR*X)", {"X"}, {}, {"MY_VAR"}},
        {"", 1, "", "", {}, {}, {}},
        {"F(X)=(X", 7, "", "", {}, {}, {}},
        {"F(X)", 10, "", "", {}, {}, {}},
        {"F X=1", 11, "", "(1)", {}, {}, {}},
        {"1F(X)=X", 12, "1F", "(X)", {}, {}, {}},
        {"F(X,Y)=X+Y", 33, "F", "(X+Y)", {}, {}, {}},
        {"F(X Y)=1", 33, "F", "(1)", {}, {}, {}},
        {"F(X)(Y)=1", 33, "F", "(1)", {"X"}, {}, {}},
        {"F(X)=X*+1", 1, "F", "(X*+1)", {"X"}, {}, {}},
    };
    // Fresh output variables for each case, so each expectation sees only what inspect wrote.
    for (const auto& c : cases) {
        std::string funname;
        std::string rhs;
        platform::StringList varlist;
        platform::StringList funlist;
        platform::StringList parlist;
        EXPECT_EQ(TFFormulaKit::inspect(c.expr, funname, rhs, varlist, funlist, parlist), c.code) << c.expr;
        EXPECT_EQ(funname, c.funname) << c.expr;
        EXPECT_EQ(rhs, c.rhs) << c.expr;
        EXPECT_EQ(varlist.Lines(), c.varlist) << c.expr;
        EXPECT_EQ(funlist.Lines(), c.funlist) << c.expr;
        EXPECT_EQ(parlist.Lines(), c.parlist) << c.expr;
    }
}

TEST(DefinitionParser, ShapeRefusalReadsUserCallsAsOneArgumentCalls) {
    // User functions in calls are read as taking one argument, and names holds the plain
    // identifiers. The right sides below are lower case against upper-case calls, so matching
    // ignores case.
    const platform::StringList calls = {"F", "G", "MY_F"};
    const platform::StringList names = {"x", "A"};
    const std::string sideBySide = "Syntax Error: values stand side by side without an operator between them";
    // A user call right behind % or & is refused, yet wrapping it in parentheses passes. A leading
    // underscore as in _min passes, while one inside a name is refused.
    struct Case {
        std::string rhs;
        TermFault fault;
        std::string message;
    } cases[] = {
        {"((x+1)(x-1))", TermFault::sideBySide, sideBySide},
        {"(sin(x)cos(x))", TermFault::sideBySide, sideBySide},
        {"(3,5)", TermFault::sideBySide, sideBySide},
        {"(2,5*log(x))", TermFault::sideBySide, sideBySide},
        {"(x;2)", TermFault::sideBySide, sideBySide},
        {"(f(x;2))", TermFault::argumentCount, "F takes one argument: F(x)"},
        {"(g())", TermFault::argumentCount, "G takes one argument: G(x)"},
        {"(max(x;a;2))", TermFault::argumentCount, "MAX takes two arguments: MAX(a;b)"},
        {"(log(x))", TermFault::argumentCount, "LOG takes two arguments: LOG(base;x)"},
        {"(x%f(x))", TermFault::callBehindOperator, "Undefined Function: F"},
        {"(x&g(1))", TermFault::callBehindOperator, "Undefined Function: G"},
        {"(3!+x)", TermFault::notBehindValue, ""},
        {"(x_0)", TermFault::minusInName, ""},
        {"(my_var*x)", TermFault::minusInName, ""},
        {"(x;)", TermFault::emptyValue, ""},
        {"(x+1)", TermFault::none, ""},
        {"(f(x)*g(2)+a)", TermFault::none, ""},
        {"(max(x;f(a)))", TermFault::none, ""},
        {"(my_f(x)+f (x))", TermFault::none, ""},
        {"(3.5*x)", TermFault::none, ""},
        {"(1E9*x+$FF)", TermFault::none, ""},
        {"(_min(x;2))", TermFault::none, ""},
        {"(x%(f(x)))", TermFault::none, ""},
    };
    for (const Case& c : cases) {
        const TermRefusal refusal = ShapeRefusal(c.rhs, calls, names);
        EXPECT_EQ(refusal.fault.kind, c.fault) << c.rhs << ": " << refusal.message;
        // A message appears exactly when a fault is found.
        EXPECT_EQ(refusal.message.empty(), c.fault == TermFault::none) << c.rhs;
        if (!c.message.empty()) {
            EXPECT_EQ(refusal.message, c.message) << c.rhs;
        }
    }
}

TEST(DefinitionParser, InspectWithoutEqualsSignLeavesEverythingAsItWas) {
    // The outputs are preset, so any write by a refused definition would show.
    std::string funname = "G";
    std::string rhs = "(1)";
    platform::StringList varlist{"T"};
    platform::StringList funlist{"H"};
    platform::StringList parlist{"B"};
    EXPECT_EQ(TFFormulaKit::inspect("F(X)", funname, rhs, varlist, funlist, parlist), 10);
    EXPECT_EQ(funname, "G");
    EXPECT_EQ(rhs, "(1)");
    EXPECT_EQ(varlist.Lines(), Lines{"T"});
    EXPECT_EQ(funlist.Lines(), Lines{"H"});
    EXPECT_EQ(parlist.Lines(), Lines{"B"});
}

struct Fixture {
    // SQ is declared so that definitions can call a user function that gets expanded.
    Fixture() {
        declarations.Functions().Add("SQ(X)=X*X");
        parser.SetDeclarations(&declarations);
    }
    // Declared before the parser, so it is destroyed after it and the address given to
    // SetDeclarations stays valid for the parser's whole life.
    TParserDeclarations declarations;
    TFFormulaKit parser;
};

TEST(DefinitionParser, CompilesTheRightSideAgainstItsArgumentAndParameters) {
    Fixture f;
    const platform::StringList parameters{"A", "X"};
    f.parser.SetParameters(&parameters);
    f.parser.SetTerm("F(X)=A*X");
    ASSERT_EQ(f.parser.ErrorCode(), 0) << f.parser.ErrorMessage();
    // The argument comes first, then the parameters not already present: X, then A.
    EXPECT_EQ(f.parser.variables().Lines(), (Lines{"X", "A"}));
    f.parser.SetVarValues("A", 2);
    f.parser.SetVarValues("X", 3);
    EXPECT_EQ(f.parser.Result(), 6);
    // FlatTerm holds the right side alone, without the definition head.
    EXPECT_EQ(f.parser.FlatTerm(), "A*X");

    // Its own argument, not the declared variable X; user functions are expanded.
    f.parser.SetTerm("G(u)=SQ(u)+A");
    ASSERT_EQ(f.parser.ErrorCode(), 0) << f.parser.ErrorMessage();
    // u precedes both parameters because it is the argument. Values are set by name regardless of
    // case, so U reaches u, and SQ(4)+2 gives 18.
    EXPECT_EQ(f.parser.variables().Lines(), (Lines{"u", "A", "X"}));
    f.parser.SetVarValues("U", 4);
    f.parser.SetVarValues("A", 2);
    EXPECT_EQ(f.parser.Result(), 18);
    // A name that is neither the argument nor a parameter is refused by a throw.
    EXPECT_THROW(f.parser.SetVarValues("T", 1), EParserError);
}

TEST(DefinitionParser, WithoutParametersTheDefaultArgumentIsX) {
    Fixture f;
    f.parser.SetTerm("F()=X+1");
    ASSERT_EQ(f.parser.ErrorCode(), 0) << f.parser.ErrorMessage();
    // Lower-case x matches the default argument X, and 1+1 gives 2.
    f.parser.SetVarValues("x", 1);
    EXPECT_EQ(f.parser.Result(), 2);
}

TEST(DefinitionParser, NamesTheCompilerCannotRead) {
    struct Case {
        std::string definition;
        platform::StringList parameters;
    } cases[] = {
        // The word stays part of a name: word operators are not replaced in a definition.
        {"F(X)=X AND 1", {}},
        // "_" is the unary minus to the compiler.
        {"F(X)=MY_VAR*X", {"MY_VAR"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The pointer refers into the cases array, which outlives each Fixture.
        f.parser.SetParameters(&c.parameters);
        f.parser.SetTerm(c.definition);
        EXPECT_EQ(f.parser.ErrorCode(), 3) << c.definition;
    }
}

TEST(DefinitionParser, RejectedDefinitionCompilesNothingLeftFromAnEarlierOne) {
    // The parser's codes differ from those of inspect: blank text gives 2, unbalanced parentheses
    // give 1, and every other refusal gives 3 with Syntax Error.
    struct Case {
        std::string definition;
        int code;
        std::string message;
    } cases[] = {
        {"", 2, "Term is empty string"},     {"   ", 2, "Term is empty string"},
        {"F(X)=(X", 1, "Wrong parentheses"}, {"F(X)", 3, "Syntax Error"},
        {"F X=X", 3, "Syntax Error"},        {"F(X,Y)=X", 3, "Syntax Error"},
        {"F(X)=X*+1", 3, "Syntax Error"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // A sound definition goes first, so the checks show that nothing compiled earlier survives
        // the refusal.
        f.parser.SetTerm("F(X)=X*2");
        ASSERT_EQ(f.parser.ErrorCode(), 0);
        std::vector<std::string> events;
        f.parser.OnError = [&](TFormulaKit*, const std::string& message) { events.push_back(message); };
        f.parser.SetTerm(c.definition);
        EXPECT_EQ(f.parser.ErrorCode(), c.code) << c.definition;
        EXPECT_EQ(f.parser.ErrorMessage(), c.message) << c.definition;
        // OnError fires exactly once, with the same message.
        EXPECT_EQ(events, Lines{c.message}) << c.definition;
        // Result yields 0 and keeps the error code instead of evaluating the earlier definition.
        // FlatTerm then holds the refused text as given.
        EXPECT_EQ(f.parser.Result(), 0) << c.definition;
        EXPECT_EQ(f.parser.ErrorCode(), c.code) << c.definition;
        EXPECT_EQ(f.parser.FlatTerm(), c.definition) << c.definition;
    }
}

}  // namespace
