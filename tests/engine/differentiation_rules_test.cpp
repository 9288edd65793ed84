/*
 * Checks that InitDerivationRules fills the global rule tables. For each function it sets the head
 * text with its opening parenthesis, the head and tail of its derivative, and the length of that
 * head.
 */
#include "engine/differentiation_rules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

TEST(InitDerivationRules, FillsEveryRuleWithItsHeadLength) {
    // The array is sized by DerivationRuleCount. A table that grows leaves empty expected entries
    // that fail, and one that shrinks no longer compiles.
    struct Case {
        std::string functionHead;
        std::string derivativeHead;
        std::string derivativeTail;
        // Counts the characters of functionHead including the parenthesis, for example 7 for
        // ARCSIN(.
        int headLength;
    } cases[DerivationRuleCount] = {
        {"SIN(", "COS", "", 4},
        {"COS(", "-SIN", "", 4},
        {"TAN(", "1+(TAN", ")^2", 4},
        {"COT(", "-(1+(COT", ")^2)", 4},
        {"SINH(", "COSH", "", 5},
        {"COSH(", "SINH", "", 5},
        {"TANH(", "1-(TANH", ")^2", 5},
        {"COTH(", "1-(COTH", ")^2", 5},
        {"EXP(", "EXP", "", 4},
        {"SQRT(", "1/(2*SQRT", ")", 5},
        {"ARCSIN(", "1/SQRT(1-", "^2)", 7},
        {"ARCCOS(", "-1/SQRT(1-", "^2)", 7},
        {"ARCTAN(", "1/(1+", "^2)", 7},
        {"ARCCOT(", "-1/(1+", "^2)", 7},
        {"ARSINH(", "1/SQRT(1+", "^2)", 7},
        {"ARCOSH(", "1/SQRT(", "^2-1)", 7},
        {"ARTANH(", "1/(1-", "^2)", 7},
        {"ARCOTH(", "1/(1-", "^2)", 7},
        {"LN(", "1/", "", 3},
        {"LOG(", "1/(LN10*", ")", 4},
        {"LD(", "1/(LN2*", ")", 3},
    };
    InitDerivationRules();
    for (std::size_t i = 0; i < DerivationRuleCount; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(DerivationRules[i].FunctionHead, c.functionHead) << "rule " << i;
        EXPECT_EQ(DerivationRules[i].DerivativeHead, c.derivativeHead) << "rule " << i;
        EXPECT_EQ(DerivationRules[i].DerivativeTail, c.derivativeTail) << "rule " << i;
        EXPECT_EQ(DerivationHeadLengths[i], c.headLength) << "rule " << i;
    }
}

}  // namespace
