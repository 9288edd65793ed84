#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The names of the formula language: operator characters, built-in functions, constants
// and operator words.

// The 18 operator characters ! % & * + - / : < = > \ ^ _ { | } and the grave accent.
inline constexpr std::string_view OperatorChars = "!%&*+-/:<=>\\^_{|}`";
bool IsOperatorChar(char32_t c);

inline constexpr int FunctionCount = 76;
// Built-in function n (1..76) with its "("; number 58 is a placeholder that never matches.
extern const std::array<std::string_view, FunctionCount + 1> FunctionNames;
// How many arguments built-in function n takes.
constexpr int FunctionArity(int number) {
    if (number == 59 || number == 72) return 3;
    if (number == 1 || (number >= 45 && number <= 54) || (number >= 66 && number <= 69) || number == 76)
        return 2;
    return 1;
}

// The operator codes of the code records, numbered as they are stored.
enum OperatorCode : int {
    opMinus = 1,
    opPlus,
    opTimes,
    opDivide,
    opNegate,
    opPower,
    opBitAnd,
    opIntegerDivide,
    opShiftLeft,
    opBitOr,
    opShiftRight,
    opBinomial,
    opBitXor,
    opIntegerModulo,
    opEqual,
    opUnequal,
    opAtLeast,
    opAtMost,
    opGreater,
    opLess,
    opBitNot,
};

// The two prefix operators.
inline constexpr int UnaryMinus = opNegate;
inline constexpr int BitwiseNotOperator = opBitNot;

extern const std::array<std::string_view, 8> ConstantNames;
// Written forms 1..30; 1..20 are those of the operator codes 1..20.
extern const std::array<std::string_view, 31> OperatorNames;

// 1 for a built-in function name, 2 for a built-in constant, 3 for an operator name, else 0;
// compared exactly, so callers pass upper-case text.
std::uint8_t IdentifierKind(const std::string& Ident);
