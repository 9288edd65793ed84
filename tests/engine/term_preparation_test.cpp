/*
 * These passes rewrite a term's text before it is compiled: word operators become symbol
 * characters, NormalizeTerm removes whitespace and controls, upper-cases the letters and turns
 * arguments into groups of their own, CheckParentheses sets the globals ParenthesesOk and
 * ParseMessage, ExtractGroup reads the inside of a group, and QuickTermCheck rejects implausible
 * terms while editing signs in place.
 */
#include "engine/term_preparation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A word changes only when it is upper case and stands apart, beside blanks or parentheses, as
// "AAND" stays; commas become "; ".
TEST(ReplaceWordOperators, TurnsDelimitedUpperCaseWordsIntoSymbols) {
    struct Case {
        std::string term;
        std::string expected;
    } cases[] = {
        {"A AND B", "A&B"},        {"(A)AND(B)", "(A)&(B)"},
        {"a and b", "a and b"},    {"AAND B", "AAND B"},
        {"X OR Y XOR Z", "X|Y:Z"}, {"(A) SHL 2", "(A){2"},
        {"A SHR(2)", "A}(2)"},     {"7 MOD 2 DIV 3 OVER 1", "7%2\\3`1"},
        {"F(1, 2)", "F(1; 2)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceWordOperators(c.term), c.expected) << c.term;
}

TEST(NormalizeTerm, DropsBlanksAndControlsUpperCasesAndSplitsArguments) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {" sin (x ;y)", "SIN(X)(Y)"},
        {"f(x, y)", "F(X)(Y)"},
        {"a\t+\r\nb", "A+B"},
        {"\xC3\xA4x", "\xC3\xA4X"},  // only "a".."z" change case
    };
    // The case is taken by value and its input saved first, because NormalizeTerm edits the string
    // in place.
    for (auto c : cases) {
        const std::string input = c.text;
        NormalizeTerm(c.text);
        EXPECT_EQ(c.text, c.expected) << input;
    }
}

TEST(CheckParentheses, StopsAtTheFirstUnmatchedClose) {
    struct Case {
        std::string text;
        bool balanced;
    } cases[] = {
        {"((A)(B))", true}, {"", true}, {"(A))(", false}, {"((A)", false}, {")(", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckParentheses(c.text), c.balanced) << c.text;
        // Both globals are written on every call, including "" as the message when the parentheses
        // match.
        EXPECT_EQ(ParenthesesOk, c.balanced) << c.text;
        EXPECT_EQ(ParseMessage, c.balanced ? "" : "Wrong parentheses") << c.text;
    }
}

TEST(ExtractGroup, ReturnsTheInsideOfTheFirstGroupFromStart) {
    struct Case {
        std::string text;
        std::size_t start;
        std::string expected;
    } cases[] = {
        {"F(2*(A+B))(C)", 1, "2*(A+B)"},
        {"F(2*(A+B))(C)", 0, "2*(A+B)"},
        {"F(2*(A+B))(C)", 10, "C"},
        {"F(2*(A+B))(C)", 3, "A+B"},
        {"AB)C", 0, "AB"},  // no "(": up to the first unmatched ")"
    };
    // A start at or before a "(" finds that group; a start inside a group, as 3, finds the next
    // "(" after it.
    for (const auto& c : cases)
        EXPECT_EQ(ExtractGroup(c.text, c.start), c.expected) << c.text << " @" << c.start;
}

TEST(ExtractGroup, ThrowsWhenTheGroupDoesNotClose) {
    EXPECT_THROW(ExtractGroup("F(2*(A+B)", 1), std::runtime_error);
    // Start 4 is already past the only "(" and its ")", so the group never closes and the call
    // throws.
    EXPECT_THROW(ExtractGroup("F(X)", 4), std::runtime_error);
}

TEST(QuickTermCheck, RejectsOperatorsInARowAndEditsSigns) {
    struct Case {
        std::string text;
        bool plausible;
        std::string edited;
    } cases[] = {
        {"-X", true, "*X"},
        {"+X", true, "*X"},
        {"*X", false, "*X"},
        {")X", false, ")X"},
        {"X*-Y", false, "X*-Y"},
        {"X+", false, "X+"},
        {"X(", false, "X("},
        {"X*(-Y)", true, "X*(Y)"},
        {"2E-3", true, "2E.3"},
        {"2E+3", true, "2E3"},
        {"XE-3", true, "XE-3"},  // "E" after a letter is no exponent
        {"A<=B", true, "A<=B"},
        {"A=<B", false, "A=<B"},
        {"", false, ""},
        // Signs removed before the test fails stay removed; the character behind a
        // removed sign is passed over, so the inner "(+" keeps its sign.
        {"(+1)+2E+3*(-X)*-Y", false, "(+1)+2E3*(X)*-Y"},
        {"(+(-(+1)))", true, "(+((+1)))"},
    };
    for (auto c : cases) {
        const std::string input = c.text;
        // QuickTermCheck edits its argument, so each edited text is compared even when the check
        // fails.
        EXPECT_EQ(QuickTermCheck(c.text), c.plausible) << input;
        EXPECT_EQ(c.text, c.edited) << input;
    }
}

}  // namespace
