#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text routines that bring a typed term into the engine's form. Texts are UTF-8; every
// character these routines look at is ASCII, so bytes of other characters pass untouched.

// Result of the last CheckParentheses.
extern bool ParenthesesOk;
// Empty after a balanced CheckParentheses, "Wrong parentheses" after an unbalanced one;
// constant resolution leaves its messages here too.
extern std::string ParseMessage;
// The characters of a number: "." and the decimal digits.
inline constexpr std::string_view DigitSet = ".0123456789";

// Every occurrence of oldText, left to right without overlaps, case-sensitive.
std::string ReplaceAll(std::string text, std::string_view oldText, std::string_view newText);
// Replaces the upper-case word by symbol where a ")" or blank stands before it and a "(" or
// blank after it.
std::string ReplaceWordOperator(std::string text, std::string_view word, char symbol);
// Number separators to "." and ";", then AND OR XOR SHL SHR MOD DIV OVER to their symbols.
std::string ReplaceWordOperators(std::string term);
// Drops blanks and control characters, upper-cases "a".."z", turns ";" and "," into ")(".
void NormalizeTerm(std::string& text);
// True when no ")" closes more than was opened and every "(" is closed.
bool CheckParentheses(std::string_view text);
// The inside of the first parenthesised group at or after start (a 0-based index; the
// group's "(" may stand at start). Throws std::runtime_error when the group does not close.
std::string ExtractGroup(std::string_view text, std::size_t start);
std::u32string ExtractGroup(std::u32string_view text, std::size_t start);
// A plausibility test for operators in a row; also edits signs in the text.
bool QuickTermCheck(std::string& text);
