/*
 * Formats grid label numbers. Fixed and scientific text come from std::to_chars, which ignores the
 * locale, and general text comes from platform::FormatGeneral. The axis label functions choose
 * "0", short scientific or general/fixed text by the value's size relative to the span.
 */
#include "views/grid_labels.h"

#include <charconv>
#include <cmath>

#include "platform/number_text.h"

namespace {

std::string PadLeft(std::string text, int width) {
    // Only pads; text longer than width is never cut, as with a printf width.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string NonFinite(Extended value) {
    // NaN is tested first; any other non-finite value is an infinity whose sign comes from
    // comparing with zero.
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string ToChars(Extended value, std::chars_format format, int decimals) {
    char buffer[5000];  // fixed notation of the largest 80-bit value has 4933 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatFixed(Extended value, int width, int decimals) {
    if (!std::isfinite(value)) return PadLeft(NonFinite(value), width);
    return PadLeft(ToChars(value, std::chars_format::fixed, decimals), width);
}

std::string FormatGridGeneral(Extended value) {
    std::string text = platform::FormatGeneral(value);
    // The file format turns scientific one decade earlier than the labels do.
    const auto e = text.find("E-5");
    // Only an exponent of exactly E-5 at the end is rewritten. For example, "1.5E-5" yields digits
    // "15" and becomes "0.000015", and "-2E-5" becomes "-0.00002".
    if (e == std::string::npos || e + 3 != text.size()) return text;
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return (negative ? "-0.0000" : "0.0000") + digits;
}

std::string FormatShortExponent(Extended value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Fourteen decimals give 15 significant digits. For example, 2.00000000000000e+08 trims to
    // mantissa "2" and becomes "2E8".
    const std::string text = ToChars(value, std::chars_format::scientific, 14);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    // stoi drops the plus sign and leading zeros: "+08" becomes 8 and "-012" becomes −12.
    const int exponent = std::stoi(text.substr(e + 1));
    return mantissa + "E" + std::to_string(exponent);
}

std::string LinearAxisLabel(Extended v, Extended span) {
    // The span sets the noise level. With span 10, v = 1e-9 is below 1e-7 and prints "0".
    if (std::fabs(v) < span * 1e-8L) return "0";
    if (std::fabs(v) > 1e7L || std::fabs(v) < 1e-7L) return FormatShortExponent(v);
    return FormatGridGeneral(v);
}

std::string PolarRadiusLabel(Extended r, Extended span) {
    if (std::fabs(r) < span * 1e-8L) return "0";
    if (std::fabs(r) > 10000 || std::fabs(r) < 0.0001L) return FormatShortExponent(r);
    // A width of 0 means no padding.
    return FormatFixed(r, 0, 5);
}
