/*
 * Builds the name tables of the formula language and answers lookups on them. Built-in function
 * names are copied from the function table, and arity reads the same rows. IdentifierKind tries
 * functions, then constants, then operator words, so a name in more than one table gets the first
 * kind found.
 */
#include "engine/formula_tables.h"

#include <algorithm>
#include <map>

#include "engine/function_table.h"

// Characters from 128 upward are rejected before the narrowing cast, so a wide character cannot
// match an operator through its low byte.
bool IsOperatorChar(char32_t c) {
    return c < 128 && OperatorChars.find(static_cast<char>(c)) != std::string_view::npos;
}

// Read from the function table, which is constant-initialised before any of this runs.
const std::array<std::string_view, FunctionCount + 1> FunctionNames = [] {
    // Slot 0 stays empty, so the names are indexed directly by function numbers 1..76.
    std::array<std::string_view, FunctionCount + 1> names{};
    for (std::size_t k = 1; k < names.size(); ++k) names[k] = FunctionTable[k].name;
    return names;
}();

// Numbers outside 1..76, including 0 and the non-positive native numbers, count as taking one
// argument.
int FunctionArity(int number) {
    return number > 0 && number <= FunctionCount ? FunctionTable[static_cast<std::size_t>(number)].arity : 1;
}

std::string CallSignature(int number) {
    static const std::map<std::string_view, std::string_view> named = {
        {"CABS(", "x;y"},   {"MAX(", "a;b"},          {"MIN(", "a;b"},
        {"ROOT(", "n;x"},   {"LOG(", "base;x"},       {"J(", "n;x"},
        {"ATAN2(", "y;x"},  {"POISSON(", "lambda;k"}, {"NORMRAND(", "mean;deviation"},
        {"MODULO(", "x;m"}, {"BINO(", "n;k"},         {"IF(", "condition;then;else"},
        {"RAND(", "a;b"},   {"POICUM(", "lambda;k"},  {"GCD(", "a;b"},
        {"LCM(", "a;b"},    {"RAMP(", "x;low;high"},  {"GAUSSRAND(", "mean;deviation"},
    };
    const std::string_view name = FunctionNames[static_cast<std::size_t>(number)];
    const auto found = named.find(name);
    // Functions without a named entry get the single argument x: "SIN(" becomes SIN(x), while
    // "LOG(" becomes LOG(base;x).
    return std::string(name) + std::string(found != named.end() ? found->second : "x") + ")";
}

const std::array<std::string_view, 8> ConstantNames = {"PI",    "E",   "C",        "TRUE",
                                                       "FALSE", "NAN", "INFINITY", "NEGINFINITY"};

const std::array<std::string_view, 31> OperatorNames = {
    "",   "-",  "+",  "*", "/", "-",  "^",  "AND", "DIV", "SHL", "OR", "SHR", "OVER", "XOR", "MOD", "=",
    "<>", ">=", "<=", ">", "<", "<<", ">>", "&",   "|",   "%",   "!",  ":",   "{",    "}",   "`",
};

std::uint8_t IdentifierKind(const std::string& Ident) {
    // Function names are stored with their "(", so the identifier is extended the same way before
    // comparing.
    const std::string call = Ident + "(";
    if (std::find(FunctionNames.begin() + 1, FunctionNames.end(), call) != FunctionNames.end()) return 1;
    if (std::find(ConstantNames.begin(), ConstantNames.end(), Ident) != ConstantNames.end()) return 2;
    if (std::find(OperatorNames.begin() + 1, OperatorNames.end(), Ident) != OperatorNames.end()) return 3;
    return 0;
}
