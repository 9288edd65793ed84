/*
 * Tests drive TFormulaKit through its public interface. A term is set, analysis leaves an error
 * code and a message, and Result, FlatTerm and the variable setters are then read against that
 * state. Most tests use Fixture, which attaches the parser to its own TParserDeclarations, adds
 * user function definitions and records every OnError message, so a test can tell a code set
 * silently from one that also fired an event. Declarations must be assigned before SetTerm.
 * Parsers that share one declarations object see each other's changes to the variable list.
 */
#include "engine/formula_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math_library.h"
#include "engine/parser_error.h"

namespace {

// A parser on the program's declarations (variables T, X, Y, Z) that records its error events.
struct Fixture {
    // Definitions are added before the parser is attached, and the handler captures this, so every
    // event lands in this fixture's own events vector.
    explicit Fixture(const std::vector<std::string>& functions = {}) {
        for (const auto& line : functions) declarations.Functions().Add(line);
        parser.SetDeclarations(&declarations);
        parser.OnError = [this](TFormulaKit* sender, const std::string& message) {
            // The parser must name itself as the sender of every event.
            EXPECT_EQ(sender, &parser);
            events.push_back(message);
        };
    }
    // Members are built in this order and destroyed in reverse, so the parser is gone before the
    // declarations it points to.
    TParserDeclarations declarations;
    TFormulaKit parser;
    std::vector<std::string> events;
};

// Kept in one place because the message appears both bare and after a leading "\r\n", depending on
// how the parser came to be unanalysed.
const std::string NotAnalyzed = "Term is not properly analyzed yet";

TEST(FormulaKit, ReportsAnalysisFailures) {
    struct Case {
        std::string term;
        int code;
        std::string message;
        // With true, OnError must have sent exactly the expected message once; with false, no
        // event at all may fire.
        bool fired;
    } cases[] = {
        {"   ", 2, "Term is empty string", true},
        {"SIN(X", 1, "Wrong parentheses", true},
        {"X+", 5, "Missing Operand in Function Term", true},
        {"FOO(X)", 3, "Undefined Function: FOO", true},
        // A call after a character that is neither operator nor parenthesis stays a call of
        // an unknown function.
        {"X&F(2)", 3, "Undefined Function: F", true},
    };
    // A fresh fixture per case, with F(X)=X*2 defined, keeps the events and codes of one term from
    // reaching the next.
    for (const auto& c : cases) {
        Fixture f({"F(X)=X*2"});
        f.parser.SetTerm(c.term);
        EXPECT_EQ(f.parser.ErrorCode(), c.code) << c.term;
        EXPECT_EQ(f.parser.ErrorMessage(), c.message) << c.term;
        EXPECT_EQ(f.events, (c.fired ? std::vector<std::string>{c.message} : std::vector<std::string>{}))
            << c.term;
    }
}

TEST(FormulaKit, ExpandsUserFunctionsAndEvaluates) {
    // Worked: with F(A,B)=A-B and G(X)=X*2, both ";" and "," separate arguments, so F(5;2) and
    // F(5,2) give 3; g(x) with x=5 is 10, and 10 AND 3 is 2; F(G(X);1) with X=4 is 8-1=7.
    struct Case {
        std::string term;
        Extended x;
        Extended result;
    } cases[] = {
        {"F(5;2)", 0, 3}, {"F(5,2)", 0, 3}, {"G(3)+1", 0, 7}, {"g(x) AND 3", 5, 2}, {"F(G(X);1)", 4, 7},
    };
    for (const auto& c : cases) {
        Fixture f({"F(A,B)=A-B", "G(X)=X*2"});
        f.parser.SetTerm(c.term);
        ASSERT_EQ(f.parser.ErrorCode(), 0) << c.term << ": " << f.parser.ErrorMessage();
        f.parser.SetVarValues("x", c.x);
        EXPECT_EQ(f.parser.Result(), c.result) << c.term;
        EXPECT_EQ(f.parser.ErrorCode(), 0) << c.term;
        EXPECT_TRUE(f.events.empty()) << c.term;
    }
}

TEST(FormulaKit, RecursiveDefinitionIsDroppedAndItsCallIsUndefined) {
    Fixture f({"F(X)=F(X)+1"});
    // The recursive definition is refused when added and reported after a "\r\n", so F stays
    // unknown and F(1) later fails with code 3.
    EXPECT_EQ(f.declarations.ErrorMessage(), "\r\nRecursive Function: F(X)=F(X)+1");
    f.parser.SetTerm("F(1)");
    EXPECT_EQ(f.parser.ErrorCode(), 3);
    EXPECT_EQ(f.parser.ErrorMessage(), "Undefined Function: F");
}

TEST(FormulaKit, ExhaustedExpansionGivesCodeFourWithoutAnEvent) {
    Fixture f({"F(X)=X*2"});
    std::string term = "F(1)";
    // The loop appends 1000 calls to the first, so the term holds 1001 calls of F.
    for (int i = 1; i < 1001; ++i) term += "+F(1)";
    f.parser.SetTerm(term);
    EXPECT_EQ(f.parser.ErrorCode(), 4);
    EXPECT_EQ(f.parser.ErrorMessage(), "Recursive or unknown function call");
    EXPECT_TRUE(f.events.empty());
    // Reading Result afterwards returns 0, changes the code to 1 and fires the one event.
    EXPECT_EQ(f.parser.Result(), 0);
    EXPECT_EQ(f.parser.ErrorCode(), 1);
    EXPECT_EQ(f.events.size(), 1u);
}

TEST(FormulaKit, UnanalysedParserSaysSoOnceHoweverOftenItIsRead) {
    TParserDeclarations declarations;
    TFormulaKit parser;
    int events = 0;
    parser.OnError = [&](TFormulaKit*, const std::string&) { ++events; };
    // Without declarations or a term, Result gives 0, code 6 and a message that starts with
    // "\r\n".
    EXPECT_EQ(parser.Result(), 0);
    EXPECT_EQ(parser.ErrorCode(), 6);
    EXPECT_EQ(parser.ErrorMessage(), "\r\n" + NotAnalyzed);
    // Each Result fires another event, so three reads give three events, yet the message is not
    // extended.
    parser.Result();
    parser.Result();
    EXPECT_EQ(parser.ErrorMessage(), "\r\n" + NotAnalyzed);
    EXPECT_EQ(events, 3);

    // The flat term of an unanalysed parser is its term, with the message in place of any other.
    parser.SetDeclarations(&declarations);
    parser.SetTerm("(X");
    EXPECT_EQ(parser.FlatTerm(), "(X");
    EXPECT_EQ(parser.ErrorMessage(), NotAnalyzed);
    EXPECT_EQ(parser.ErrorCode(), 1);
    // Here the first Result appends the message once after "\r\n", and a second Result adds
    // nothing.
    parser.Result();
    EXPECT_EQ(parser.ErrorMessage(), NotAnalyzed + "\r\n" + NotAnalyzed);
    parser.Result();
    EXPECT_EQ(parser.ErrorMessage(), NotAnalyzed + "\r\n" + NotAnalyzed);
}

TEST(FormulaKit, NanCompilesWithCodeEightAndGivesTheInvalidValue) {
    Fixture f;
    // NAN is caught during analysis: code 8 is set there, and Result then returns InvalidValue
    // without changing it.
    f.parser.SetTerm("1+NAN");
    EXPECT_EQ(f.parser.ErrorCode(), 8);
    EXPECT_EQ(f.parser.ErrorMessage(), "NaN: Evaluation aborted");
    EXPECT_TRUE(IsInvalidValue(f.parser.Result()));
    EXPECT_EQ(f.parser.ErrorCode(), 8);
}

TEST(FormulaKit, FailedEvaluationGivesCodeSevenAndKeepsNoResult) {
    Fixture f;
    f.parser.SetTerm("LN(X)");
    f.parser.SetVarValues("X", 1);
    EXPECT_EQ(f.parser.Result(), 0);
    EXPECT_EQ(f.parser.ErrorCode(), 0);
    // For X=-1 evaluation fails: Result gives 0, sets code 7 and fires one event carrying the
    // current message.
    f.parser.SetVarValues("X", -1);
    EXPECT_EQ(f.parser.Result(), 0);
    EXPECT_EQ(f.parser.ErrorCode(), 7);
    EXPECT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0], f.parser.ErrorMessage());
}

TEST(FormulaKit, MisuseRaisesParserErrors) {
    TFormulaKit parser;
    try {
        // Without declarations SetTerm throws, and the term stays empty with code 0.
        parser.SetTerm("X");
        FAIL() << "no exception";
    } catch (const EParserError& e) {
        EXPECT_STREQ(e.what(), "No declarations assigned");
    }
    EXPECT_EQ(parser.Term(), "");
    EXPECT_EQ(parser.ErrorCode(), 0);

    TParserDeclarations declarations;
    parser.SetDeclarations(&declarations);
    parser.SetTerm("X*Y");
    parser.SetVarValues("x", 2);
    parser.SetVarValues("Y", 3);
    EXPECT_EQ(parser.GetVarvalues("X"), 2);
    EXPECT_EQ(parser.Result(), 6);
    try {
        parser.SetVarValues("W", 1);
        FAIL() << "no exception";
    } catch (const EParserError& e) {
        EXPECT_STREQ(e.what(), "Unknown variable name");
    }
    EXPECT_THROW(parser.GetVarvalues("W"), EParserError);
}

// A name is found once and then remembered, but only while the variable list stays as it is:
// another parser on the same declarations may prepare a changed list.
TEST(FormulaKit, VariableNamesFollowChangesOfTheSharedList) {
    TParserDeclarations declarations;
    TFormulaKit first;
    TFormulaKit second;
    first.SetDeclarations(&declarations);
    second.SetDeclarations(&declarations);
    // The variable list starts as T, X, Y, Z, so Y is first found at slot 2.
    first.SetTerm("Y");
    first.SetVarValues("y", 5);
    EXPECT_EQ(first.Result(), 5);
    declarations.VarNames().Insert(0, "Y");  // Y now comes first, at slot 0
    second.SetTerm("X");
    first.SetVarValues("y", 7);
    // After the insert the list is Y, T, X, Y, Z, and the first Y sits at slot 0, so 7 goes there.
    EXPECT_EQ(first.GetVarvalues("Y"), 7);
    // The two deletions remove the inserted Y and then T.
    declarations.VarNames().Delete(0);
    declarations.VarNames().Delete(0);  // X, Y, Z: Y is at slot 1
    second.SetTerm("X");
    first.SetVarValues("y", 8);
    EXPECT_EQ(first.GetVarvalues("Y"), 8);
    EXPECT_EQ(first.GetVarvalues("X"), 7);  // slot 0 keeps what Y was given there
}

TEST(FormulaKit, FlatTermWritesTheCompiledCodeWithTheVariableNames) {
    Fixture f({"F(A,B)=A-B"});
    // Names come out in upper case, and the compound argument y/z is put in parentheses.
    f.parser.SetTerm("f(x;y/z)");
    EXPECT_EQ(f.parser.FlatTerm(), "X-(Y/Z)");
}

TEST(FormulaKit, AngleModesSetTheFactor) {
    TParserDeclarations declarations;
    TFormulaKit parser;
    parser.SetDeclarations(&declarations);
    // 1 is the default factor; DEG sets pi/180, so SIN(90) is sin(pi/2)=1, and GON sets pi/200.
    EXPECT_EQ(parser.trig(), 1);
    parser.SetAnglemode(TAngleMode::DEG);
    EXPECT_NEAR(static_cast<double>(parser.trig() * 180), M_PI, 1e-15);
    parser.SetTerm("SIN(90)");
    EXPECT_NEAR(static_cast<double>(parser.Result()), 1.0, 1e-15);
    parser.SetAnglemode(TAngleMode::GON);
    EXPECT_NEAR(static_cast<double>(parser.trig() * 200), M_PI, 1e-15);
}

double Twice(double x) { return 2 * x; }
double Thrice(double x) { return 3 * x; }

TEST(FormulaKit, NativeFunctionsAreRegisteredReplacedAndRemoved) {
    TParserDeclarations declarations;
    TFormulaKit parser;
    parser.SetDeclarations(&declarations);
    // A name starting with a digit is refused; "dbl" is accepted and called as DBL: 2*4+1=9.
    EXPECT_FALSE(parser.DefineUserFunction("2f", Twice));
    EXPECT_TRUE(parser.DefineUserFunction("dbl", Twice));
    parser.SetTerm("DBL(X)+1");
    parser.SetVarValues("X", 4);
    EXPECT_EQ(parser.Result(), 9);
    // Redefining under another case replaces the routine, and the already analysed term uses it at
    // once: 3*4+1=13.
    EXPECT_TRUE(parser.DefineUserFunction("Dbl", Thrice));
    EXPECT_EQ(parser.Result(), 13);
    // A null routine removes the name and returns false, so analysing the term again gives code 3.
    EXPECT_FALSE(parser.DefineUserFunction("DBL", nullptr));
    parser.SetTerm("DBL(X)+1");
    EXPECT_EQ(parser.ErrorCode(), 3);
}

TEST(FormulaKit, ComponentProperties) {
    TFormulaKit parser;
    parser.SetVersion("V1.0");
    EXPECT_EQ(parser.Version(), "V7.3");

    std::vector<TFormulaKitInfo> shown;
    // The hook is cleared before any assertion, so nothing can reach a lambda that refers to the
    // local vector after a failed check.
    FormulaKitInfoBox = [&](const TFormulaKitInfo& info) { shown.push_back(info); };
    parser.SetAbout(true);
    FormulaKitInfoBox = nullptr;
    EXPECT_FALSE(parser.About());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].productname, "TFormulaKit");
    EXPECT_EQ(shown[0].version, "Version: 7.3");
    EXPECT_EQ(shown[0].description, "TFormulaKit parses and evaluates mathematical functions.");

    EXPECT_TRUE(TFormulaKit::IsIntrinsic("sin"));
    EXPECT_TRUE(TFormulaKit::IsIntrinsic("pi"));
    EXPECT_TRUE(TFormulaKit::IsIntrinsic("mod"));
    EXPECT_FALSE(TFormulaKit::IsIntrinsic("foo"));
}

TEST(FormulaKit, CountsLiveParsers) {
    // The count is global, so it is compared with its value at the start of the test.
    const unsigned before = ParserInstanceCount;
    {
        TFormulaKit a;
        TFormulaKit b;
        EXPECT_EQ(ParserInstanceCount, before + 2);
    }
    EXPECT_EQ(ParserInstanceCount, before);
}

}  // namespace
