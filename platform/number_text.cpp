/*
 * Formats and reads 80-bit numbers as text independently of the process locale. FormatGeneral
 * rounds a value to 15 significant digits, taking its digits and decimal exponent from to_chars,
 * then chooses fixed or scientific notation by that exponent. ParseExtended first checks the text
 * against a strict grammar, then converts it with strtold_l under a C locale built once.
 */
#include "platform/number_text.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kSignificantDigits = 15;

struct Decimal {
    std::string digits;  // significant digits without trailing zeros, first digit non-zero
    int exponent = 0;    // decimal exponent of the first digit
};

// Scientific form with 14 digits after the point gives 15 significant, rounded: 1234.5 gives
// "1.23450000000000e+03", the digits "12345" and the exponent 3.
Decimal RoundToSignificant(Extended magnitude) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    Decimal decimal;
    for (char c : text.substr(0, e)) {
        if (c != '.') decimal.digits += c;
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    const std::string_view exponent = text.substr(e + 1);
    const bool negative = exponent.front() == '-';
    // The sign character is skipped, since to_chars always writes one.
    std::from_chars(exponent.data() + 1, exponent.data() + exponent.size(), decimal.exponent);
    if (negative) decimal.exponent = -decimal.exponent;
    return decimal;
}

std::string FixedNotation(const Decimal& d) {
    // Below 1, zeros fill up to the first digit: digits "15" with exponent -3 give "0.0015".
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    // Whole numbers are padded: digits "12" with exponent 4 give "12000".
    if (d.digits.size() <= integerDigits) return d.digits + std::string(integerDigits - d.digits.size(), '0');
    // Digits "12345" with exponent 1 give "12.345".
    return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

// Digits "15" with exponent -5 give "1.5E-5"; a single digit has no point.
std::string ScientificNotation(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    return text + "E" + std::to_string(d.exponent);
}

bool IsStrictDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
    }
    // At least one digit before or after the point: "5." and ".5" pass, "." alone fails.
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

locale_t CLocale() {
    // Built once and kept for the process, so '.' is always the decimal point.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

}  // namespace

std::string FormatGeneral(Extended value) {
    // NaN is tested first, since every comparison with it is false.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal too and also gives "0".
    if (value == 0) return "0";
    const Decimal d = RoundToSignificant(std::fabs(value));
    // The exponent is taken after rounding: 999999999999999.9 rounds to exponent 15 and prints
    // "1E15".
    const bool fixed = d.exponent >= -4 && d.exponent < kSignificantDigits;
    return (value < 0 ? "-" : "") + (fixed ? FixedNotation(d) : ScientificNotation(d));
}

bool ParseExtended(std::string_view text, Extended& value) {
    if (!IsStrictDecimal(text)) return false;
    const std::string copy(text);
    errno = 0;
    const Extended parsed = strtold_l(copy.c_str(), nullptr, CLocale());
    // Underflow sets ERANGE too but gives a finite result, which is kept.
    if (errno == ERANGE && std::isinf(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace platform
