#pragma once

#include <array>
#include <cstdint>
#include <string>

// How a call of a built-in function differentiates: its head ("SIN(") with the head and tail
// of its derivative.
struct TDerivationRule {
    std::string FunctionHead;
    std::string DerivativeHead;
    std::string DerivativeTail;
};

inline constexpr int DerivationRuleCount = 21;

extern std::array<TDerivationRule, DerivationRuleCount> DerivationRules;
extern std::array<std::uint8_t, DerivationRuleCount> DerivationHeadLengths;

// Fills both tables; the main window calls it once when it is created.
void InitDerivationRules();
