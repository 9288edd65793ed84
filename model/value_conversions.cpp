/*
 * Converts between the texts the program reads and writes and its values: truth flags as '1' and
 * '0', numbers with a decimal comma or point, and 32-bit integers. strtoextended answers a failure
 * with a quiet NaN, while StrToFloat and StrToInt raise platform::EConvertError. Those three trim
 * blanks before parsing, but IsIntegerText does not.
 */
#include "model/value_conversions.h"

#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "platform/convert_error.h"
#include "platform/number_text.h"

char booltochar(bool b) { return b ? '1' : '0'; }

bool strtobool(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    throw platform::EConvertError("Konvertierung strtobool war Mist");
}

namespace {

// Blanks around a number are accepted, as the desktop's conversion accepts them.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Keeps the text from the first to the last non-blank, so "  12 " gives "12"; a last non-blank
    // always exists once a first one was found.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Extended strtoextended(std::string_view text) {
    std::string number(text);
    // Only the first comma is replaced, so "1,5" is parsed as "1.5".
    if (const auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    Extended value = 0;
    if (!platform::ParseExtended(TrimBlanks(number), value))
        return std::numeric_limits<Extended>::quiet_NaN();
    return value;
}

Extended StrToFloat(std::string_view text) {
    Extended value = 0;
    if (!platform::ParseExtended(TrimBlanks(text), value))
        throw platform::EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

namespace {

// The value of a signed decimal text when it fits 32 bits.
bool ParseInteger(std::string_view text, int& value) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
    // A second sign is no number; from_chars would read a '-' here.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    // The number is read as a long long and range-checked only after the sign is applied, so
    // "-2147483648" is accepted although its magnitude exceeds the int maximum.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Trailing text such as "12a" makes the whole text fail.
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

}  // namespace

// Blanks are not trimmed here, so " 5" is rejected although StrToInt accepts it.
bool IsIntegerText(std::string_view text) {
    int value = 0;
    return ParseInteger(text, value);
}

int StrToInt(std::string_view text) {
    int value = 0;
    if (!ParseInteger(TrimBlanks(text), value))
        throw platform::EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

void SwapExtended(Extended& a, Extended& b) { std::swap(a, b); }
