#include "engine/parser_declarations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/formula_kit.h"
#include "platform/text_codec.h"

namespace {

// A work-list line with its argument marks shown as "?".
std::string Shown(const std::u32string& line) {
    std::u32string shown = line;
    for (char32_t& c : shown) {
        if (c == U'\x01') c = U'?';
    }
    return platform::Utf8FromCodePoints(shown);
}

std::vector<std::string> ShownWorkList(const TParserDeclarations& declarations) {
    std::vector<std::string> lines;
    for (const auto& line : declarations.workliste()) lines.push_back(Shown(line));
    return lines;
}

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(CW_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FixtureLines(const std::string& name) {
    std::vector<std::string> lines;
    const std::string text = Fixture(name);
    for (std::size_t from = 0, end; from < text.size(); from = end + 1) {
        end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

// Declarations prepared by attaching them to a parser.
struct Prepared {
    explicit Prepared(const std::vector<std::string>& functions) {
        for (const auto& line : functions) declarations.Functions().Add(line);
        parser.SetDeclarations(&declarations);
    }
    TParserDeclarations declarations;
    TFormulaKit parser;
};

TEST(ParserDeclarations, PreparesDefinitionsIntoTheWorkList) {
    struct Case {
        std::vector<std::string> functions;
        std::vector<std::string> workliste;
        std::u32string anzstr;
        std::u32string verweis;
        std::string message;
    } cases[] = {
        {{"F(A,B)=A-B"}, {"F=?1-?2", "F"}, U"2", U"0", ""},
        {{"f(x; y) = y # a comment"}, {"F=?2", "F"}, U"2", U"0", ""},
        // Only the standalone X is the argument; XA stays a name of its own.
        {{"F(X)=X+XA"}, {"F=?1+XA", "F"}, U"1", U"0", ""},
        // Comments and empty lines keep their numbers; a definition may call one below it.
        {{"# comment", "", "G(X)=2*F(X)", "F(X)=X*2"},
         {"G=2*((?1)*2)", "F=?1*2", "G", "F"},
         U"11",
         U"23",
         ""},
        {{"F(X)=F(X)+1", "G(X)=X"}, {"G=?1", "G"}, U"1", U"1", "\r\nRecursive Function: F(X)=F(X)+1"},
        {{"F(X)=1", "f(y)=2"}, {"F=1", "F"}, U"1", U"0", "Duplicate identifierf(y)=2"},
        {{"F(X)=(X", "G(X)=X"}, {"G=?1", "G"}, U"1", U"1", "\r\nWrong Parentheses in Function F(X)=(X"},
        {{"1F(X)=X"}, {}, U"", U"", "\r\nUnvalid function identifier  "},
        {{"F=X"}, {}, U"", U"", "\r\nUnvalid argument identifier in F"},
        {{"F(X+1)=X"}, {}, U"", U"", "\r\nUnvalid argument identifier in F(X+1)=X"},
        {{"F(X)Y"}, {}, U"", U"", "\r\nUnvalid argument identifier in F(X)Y"},
        // A line that only looks like a name of a later definition is no duplicate of it.
        {{"G(X)=X", "G"}, {"G=?1", "G"}, U"1", U"0", "\r\nUnvalid argument identifier in G"},
    };
    for (const auto& c : cases) {
        Prepared prepared(c.functions);
        const std::string input = prepared.declarations.Functions().Text();
        EXPECT_EQ(ShownWorkList(prepared.declarations), c.workliste) << input;
        EXPECT_EQ(prepared.declarations.anzstr(), c.anzstr) << input;
        EXPECT_EQ(prepared.declarations.verweis(), c.verweis) << input;
        EXPECT_EQ(prepared.declarations.ErrorMessage(), c.message) << input;
        EXPECT_EQ(prepared.declarations.Modif(), 0) << input;
    }
}

TEST(ParserDeclarations, CountsBeyondEightBitsStayExact) {
    std::vector<std::string> functions;
    for (int i = 1; i <= 255; ++i)
        functions.push_back("F" + std::to_string(i) + "(X)=X+" + std::to_string(i));
    std::string head = "G(A1";
    for (int k = 2; k <= 100; ++k) head += ",A" + std::to_string(k);
    functions.push_back(head + ")=A1*A100");
    Prepared prepared(functions);

    const auto& verweis = prepared.declarations.verweis();
    ASSERT_EQ(verweis.size(), 256u);
    for (std::size_t i = 0; i < verweis.size(); ++i) EXPECT_EQ(verweis[i], U'0' + i) << i;
    EXPECT_EQ(prepared.declarations.anzstr().back(), U'0' + 100);

    std::string term = "G(1";
    for (int k = 2; k <= 100; ++k) term += ";" + std::to_string(k);
    prepared.parser.SetTerm(term + ")+F255(0)");
    ASSERT_EQ(prepared.parser.ErrorCode(), 0) << prepared.parser.ErrorMessage();
    EXPECT_EQ(prepared.parser.Result(), 100 + 255);
}

TEST(ParserDeclarations, FlattenExpandsCallsOnlyBehindOperatorsAndParentheses) {
    Prepared prepared({"F(A,B)=A-B", "S(X)=SIN(X)"});
    struct Case {
        std::string term;
        std::string expanded;
    } cases[] = {
        {"F(5)(2)", "((5)-(2))"},
        // An argument alone in parentheses goes in bare.
        {"2*S(X+1)", "2*(SIN(X+1))"},
        {"X&F(1)(2)", "X&F(1)(2)"},
        {"XF(1)(2)", "XF(1)(2)"},
        {"(F(S(1))(2))", "((((SIN(1)))-(2)))"},
    };
    for (const auto& c : cases) {
        std::string h = c.term;
        EXPECT_TRUE(prepared.declarations.flatten(h)) << c.term;
        EXPECT_EQ(h, c.expanded) << c.term;
    }
}

TEST(ParserDeclarations, FlattenFailsWhenACallLacksItsArguments) {
    Prepared prepared({"F(A,B)=A-B"});
    std::string h = "F(1)+X";
    EXPECT_FALSE(prepared.declarations.flatten(h));
}

TEST(ParserDeclarations, FlattenStopsAtItsBudgetOfCalls) {
    Prepared prepared({"F(X)=X*2"});
    // Each call substituted is one step of the 1000.
    const auto calls = [](int count) {
        std::string term = "F(1)";
        for (int i = 1; i < count; ++i) term += "+F(1)";
        return term;
    };
    std::string within = calls(1000);
    EXPECT_TRUE(prepared.declarations.flatten(within));
    std::string beyond = calls(1001);
    EXPECT_FALSE(prepared.declarations.flatten(beyond));
    // Nested, each call takes all the calls inside it as its argument.
    const auto nested = [](int depth) {
        std::string term = "1";
        for (int i = 0; i < depth; ++i) term = "F(" + term + ")";
        return term;
    };
    std::string deep = nested(800);
    EXPECT_TRUE(prepared.declarations.flatten(deep));
    EXPECT_EQ(deep.substr(0, 4), "((((");
}

TEST(ParserDeclarations, FlattenKeepsItsOrderOfSubstitutions) {
    struct Case {
        std::vector<std::string> functions;
        std::string term;
        std::string expanded;
    } cases[] = {
        // An argument goes in bare only where the body's first "()" is its own.
        {{"A(X)=()+(X)", "B(X,Y)=(Y)*(X)", "C(X)=X"}, "A(1)+B(2)(())+C(C(3))", "(()+((1)))+((())*(2))+((3))"},
        // A second argument group is the next group, whatever stands before it.
        {{"F(A,B)=A-B"}, "XF(1)(2)+F(1)+(2)", "XF(1)(2)+((1)-(2))+"},
        // A name that ends a longer one is expanded only where it stands alone.
        {{"F(X)=(X)+G(X)", "G(X)=X^2"}, "GF(3)+F(1)", "GF(3)+((1)+((1)^2))"},
        {{"F1(X)=X*X", "F2(X)=F1(F1(X))", "F3(X)=F2(F2(X))"},
         "F3(Y)",
         "(((((((((((Y)*(Y)))*(((Y)*(Y))))))*((((((Y)*(Y)))*(((Y)*(Y))))))))*((((((((Y)*(Y)))*(((Y)*(Y))))))*"
         "(("
         "((((Y)*(Y)))*(((Y)*(Y)))))))))))"},
    };
    for (const auto& c : cases) {
        Prepared prepared(c.functions);
        std::string h = c.term;
        EXPECT_TRUE(prepared.declarations.flatten(h)) << c.term;
        EXPECT_EQ(h, c.expanded) << c.term;
    }
}

// Expansions whose text doubles at every step, in a definition and in a term, end at the
// length bound with the failure of a runaway recursion.
TEST(ParserDeclarations, RunawayExpansionsFailLikeRecursion) {
    Prepared doubling(FixtureLines("definitions_runaway_doubling.txt"));
    EXPECT_TRUE(doubling.declarations.workliste().empty());
    EXPECT_EQ(doubling.declarations.ErrorMessage(), "\r\nRecursive Function: F(X)=F(X*X)");

    // F5 would hold 65536 copies of its argument; F6 then calls a function that is not there.
    Prepared chain(FixtureLines("definitions_runaway_chain.txt"));
    EXPECT_EQ(chain.declarations.ErrorMessage(), "\r\nRecursive Function: F5(X)=F4(F4(X))");
    chain.parser.SetTerm("F3(1)+1");
    EXPECT_EQ(chain.parser.Result(), 2);
    chain.parser.SetTerm("F6(1)");
    EXPECT_EQ(chain.parser.ErrorCode(), 3);

    // Each step of F5 takes its whole text as the argument of the next.
    Prepared mutual(FixtureLines("definitions_slow_mutual_recursion.txt"));
    EXPECT_EQ(mutual.declarations.ErrorMessage(),
              "\r\nWrong Parentheses in Function F2(X)=F1(\xB4"
              "1(X)9"
              "\r\nRecursive Function: F3(X)=F2(FF2(X))"
              "\r\nRecursive Function: F5(X)=F5(F4(X))");

    Prepared nesting({"G(A,B)=A-B*SIN(A)"});
    nesting.parser.SetTerm(Fixture("term_runaway_nesting.txt"));
    EXPECT_EQ(nesting.parser.ErrorCode(), 4);
    EXPECT_EQ(nesting.parser.ErrorMessage(), "Recursive or unknown function call");
}

// A sequence that once decoded to a marker of the work list stays a character of its own.
TEST(ParserDeclarations, OverlongUtf8IsNoArgumentMark) {
    Prepared prepared(FixtureLines("definitions_overlong_marker.txt"));
    EXPECT_EQ(ShownWorkList(prepared.declarations),
              (std::vector<std::string>{"F=?1+\uFFFD\uFFFD\uFFFD1", "F"}));
}

TEST(ParserDeclarations, ReportsInvalidVariableNamesAndSizesTheParser) {
    TParserDeclarations declarations;
    declarations.SetVarNames(platform::StringList{"t", "2x", "", "Y # comment"});
    TFormulaKit parser;
    parser.SetDeclarations(&declarations);
    EXPECT_EQ(declarations.varliste().Lines(), (std::vector<std::string>{"T", "Y"}));
    EXPECT_EQ(declarations.ErrorMessage(), "\r\nInvalid variable name: 2x\r\nInvalid variable name: ");
    parser.SetVarValues("y", 5);
    EXPECT_EQ(parser.GetVarvalues("Y"), 5);
}

// Declarations that every parser attached to them prepares again must give what new ones
// prepared from the same lines give, also when a line is written again as it was and when
// the lines change and change back.
TEST(ParserDeclarations, PreparingAgainGivesWhatFreshDeclarationsGive) {
    using Lines = std::vector<std::string>;
    const Lines documents[] = {
        {"F(X)=X*2", "G(A,B)=F(A)-B", "H(X)=G(X;F(X))"},
        {"F(X)=F(X)+1", "G(X)=F(X)", "K(X)=X"},
        {"A1(X)=B1(X)", "B1(X)=A1(X)", "C(X)=X+1 # comment"},
        {"F(X)=X", "f(x)=2*x", "1F(X)=X", "G(X=X", "H(X Y)=X", ""},
        {"F1(X)=X+XF1(X)", "XF1(X)=F1(X)*2", "F11(X)=F1(X)"},
    };
    const std::string terms[] = {"H(3)", "G(2)+K(1)", "C(1)", "F(2)", "F11(1)+XF1(1)"};
    const auto listOf = [](const Lines& lines) {
        platform::StringList list;
        for (const auto& line : lines) list.Add(line);
        return list;
    };
    TParserDeclarations reused;
    reused.SetVarNames(platform::StringList{"x", "2y"});
    const auto prepare = [&](TParserDeclarations& declarations, const std::string& term) {
        TFormulaKit parser;
        parser.SetDeclarations(&declarations);
        parser.SetTerm(term);
        return std::vector<std::string>{
            ShownWorkList(declarations).empty() ? "" : ShownWorkList(declarations).front(),
            std::to_string(declarations.workliste().size()),
            platform::Utf8FromCodePoints(declarations.anzstr()),
            platform::Utf8FromCodePoints(declarations.verweis()),
            declarations.ErrorMessage(),
            std::to_string(parser.ErrorCode()),
            parser.FlatTerm()};
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(documents); ++i) {
            TParserDeclarations fresh;
            fresh.SetVarNames(platform::StringList{"x", "2y"});
            fresh.SetFunctions(listOf(documents[i]));
            const auto expected = prepare(fresh, terms[i]);
            reused.SetFunctions(listOf(documents[i]));
            EXPECT_EQ(prepare(reused, terms[i]), expected) << i;
            EXPECT_EQ(ShownWorkList(reused), ShownWorkList(fresh)) << i;
            // Written again as it was.
            if (reused.Functions().Count() > 0) reused.Functions().Put(0, documents[i][0]);
            EXPECT_EQ(prepare(reused, terms[i]), expected) << i;
            EXPECT_EQ(prepare(reused, terms[i]), expected) << i;
        }
    }
}

// Only what expands counts: the number of functions declared beside a call never uses up the
// budget, in a term or in the bodies themselves.
TEST(ParserDeclarations, DeclaredFunctionsThatAreNotCalledCostNothing) {
    const auto definitions = [](int n) {
        std::vector<std::string> lines;
        for (int k = 1; k <= n; ++k) lines.push_back("F" + std::to_string(k) + "(X)=X+" + std::to_string(k));
        // Each of the last 600 calls the one before it.
        for (int k = n + 1; k <= n + 600; ++k)
            lines.push_back("F" + std::to_string(k) + "(X)=F" + std::to_string(k - 1) + "(X)*2");
        return lines;
    };
    for (const int n : {499, 500, 1001}) {
        Prepared prepared(definitions(n));
        EXPECT_EQ(prepared.declarations.ErrorMessage(), "") << n;
        EXPECT_EQ(prepared.declarations.workliste().size(), 2U * static_cast<std::size_t>(n + 600)) << n;
        std::string h = "F1(X)+F" + std::to_string(n + 600) + "(1)";
        EXPECT_TRUE(prepared.declarations.flatten(h)) << n;
        prepared.parser.SetTerm("F" + std::to_string(n + 3) + "(1)");
        // ((1+n)*2)*2*2
        EXPECT_EQ(prepared.parser.Result(), (1 + n) * 8) << n;
    }
}

// A definition that calls itself with an argument a little longer at every step is refused
// long before its text reaches the length bound.
TEST(ParserDeclarations, SlowlyGrowingRecursionIsRefused) {
    const std::string line = "F(X)=F(X*" + std::string(64, '1') + "X)";
    Prepared prepared({line, "G(X)=X"});
    EXPECT_EQ(prepared.declarations.ErrorMessage(), "\r\nRecursive Function: " + line);
    prepared.parser.SetTerm("G(3)");
    EXPECT_EQ(prepared.parser.Result(), 3);
}

TEST(ParserDeclarations, RecordsWhichListsChanged) {
    TParserDeclarations declarations;
    EXPECT_EQ(declarations.Modif(), 3);
    TFormulaKit parser;
    parser.SetDeclarations(&declarations);
    EXPECT_EQ(declarations.Modif(), 0);
    declarations.Constants().Add("K=2");
    EXPECT_EQ(declarations.Modif(), 4);
    declarations.SetFunctions(platform::StringList{"F(X)=X*K"});
    EXPECT_EQ(declarations.Modif(), 6);
    // A changed list takes effect for a parser when its term is set again.
    parser.SetTerm("F(3)");
    EXPECT_EQ(declarations.Modif(), 0);
    EXPECT_EQ(parser.Result(), 6);
}

}  // namespace
