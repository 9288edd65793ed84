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
// The function numbers the compiler and the evaluator single out; the others are known by
// their row of the function table alone.
enum FunctionNumber : int {
    fnPlaceholder = 58,  // eight blanks: never matched, never run
    fnRand = 66,
    fnGaussRand = 76,
};
// Built-in function n (1..76) with its "(", as in the function table.
extern const std::array<std::string_view, FunctionCount + 1> FunctionNames;
// How many arguments built-in function n takes; 1 for a number outside the table.
int FunctionArity(int number);
// How built-in function n is written with its arguments named, as SIN(x) or LOG(base;x).
std::string CallSignature(int number);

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

// The weights of the priorities: a record's priority is LevelStep x its parenthesis depth
// plus its weight, and the higher one binds first.
enum Weight : int {
    wtComparison = 0,      // = <> >= <= > <, and the written forms << and >>
    wtAdditive = 1,        // - + OR XOR
    wtShift = 2,           // AND SHL SHR
    wtMultiplicative = 3,  // * / DIV MOD, the unary minus and NOT
    wtPower = 4,           // ^ OVER
    wtFunction = 5,
};
inline constexpr int LevelStep = 10;

// The codes the compiler and the evaluator return, numbered as they are stored and reported.
enum EngineCode : int {
    ecSuccess = 0,
    ecInvalidTerm = 2,     // nothing left of the term, or nested too deep to analyse
    ecUnknownName = 3,     // an undefined function or operand, or a syntax error
    ecTooDeep = 4,         // constants nested too deep
    ecMissingOperand = 5,  // an operator without its operand
    ecNotEvaluated = 7,    // the evaluation failed
    ecNotANumber = 8,      // the constant NAN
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
