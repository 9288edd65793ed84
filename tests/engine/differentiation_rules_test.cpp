#include "engine/differentiation_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(InitDerivationRules, FillsRulesAndHeadLengths) {
    InitDerivationRules();
    EXPECT_EQ(DerivationRules[0].FunctionHead, "SIN(");
    EXPECT_EQ(DerivationRules[0].DerivativeHead, "COS");
    EXPECT_EQ(DerivationRules[0].DerivativeTail, "");
    EXPECT_EQ(DerivationRules[15].DerivativeTail, "^2-1)");
    EXPECT_EQ(DerivationRules[20].DerivativeHead, "1/(LN2*");
    const std::array<std::uint8_t, DerivationRuleCount> lengths = {4, 4, 4, 4, 5, 5, 5, 5, 4, 5, 7,
                                                                   7, 7, 7, 7, 7, 7, 7, 3, 4, 3};
    EXPECT_EQ(DerivationHeadLengths, lengths);
}

}  // namespace
