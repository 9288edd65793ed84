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
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Extended strtoextended(std::string_view text) {
    std::string number(text);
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

int StrToInt(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    // from_chars takes no plus sign, which the desktop's conversion allows.
    const bool plus = number.starts_with('+');
    if (plus) number.remove_prefix(1);
    int value = 0;
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(number.data(), last, value);
    if (number.empty() || (plus && number.starts_with('-')) || error != std::errc() || end != last)
        throw platform::EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

void SwapExtended(Extended& a, Extended& b) { std::swap(a, b); }
