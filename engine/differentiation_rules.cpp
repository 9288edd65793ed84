/*
 * Fills the table that tells how a call of a built-in function differentiates. Each row pairs a
 * call head such as "TAN(" with the head "1+(TAN" and the tail ")^2" of its derivative.
 * DerivationHeadLengths keeps each head's length at the same index, so the two arrays must stay in
 * the same order.
 */
#include "engine/differentiation_rules.h"

std::array<TDerivationRule, DerivationRuleCount> DerivationRules;
std::array<std::uint8_t, DerivationRuleCount> DerivationHeadLengths;

void InitDerivationRules() {
    DerivationRules = {{
        {"SIN(", "COS", ""},
        {"COS(", "-SIN", ""},
        {"TAN(", "1+(TAN", ")^2"},
        {"COT(", "-(1+(COT", ")^2)"},
        {"SINH(", "COSH", ""},
        {"COSH(", "SINH", ""},
        {"TANH(", "1-(TANH", ")^2"},
        {"COTH(", "1-(COTH", ")^2"},
        {"EXP(", "EXP", ""},
        {"SQRT(", "1/(2*SQRT", ")"},
        {"ARCSIN(", "1/SQRT(1-", "^2)"},
        {"ARCCOS(", "-1/SQRT(1-", "^2)"},
        {"ARCTAN(", "1/(1+", "^2)"},
        {"ARCCOT(", "-1/(1+", "^2)"},
        {"ARSINH(", "1/SQRT(1+", "^2)"},
        {"ARCOSH(", "1/SQRT(", "^2-1)"},
        {"ARTANH(", "1/(1-", "^2)"},
        {"ARCOTH(", "1/(1-", "^2)"},
        {"LN(", "1/", ""},
        {"LOG(", "1/(LN10*", ")"},
        {"LD(", "1/(LN2*", ")"},
    }};
    // The lengths count the "(": "SIN(" gives 4 and "ARCSIN(" gives 7.
    for (int i = 0; i < DerivationRuleCount; ++i) {
        DerivationHeadLengths[i] = static_cast<std::uint8_t>(DerivationRules[i].FunctionHead.size());
    }
}
