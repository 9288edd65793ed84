#include "model/value_conversions.h"

#include <limits>
#include <utility>

#include "platform/convert_error.h"
#include "platform/number_text.h"

char booltochar(bool b) { return b ? '1' : '0'; }

bool strtobool(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    throw platform::EConvertError("Konvertierung strtobool war Mist");
}

Extended strtoextended(std::string_view text) {
    std::string number(text);
    if (const auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    // Blanks around the number are accepted, as the desktop's conversion accepts them.
    const auto first = number.find_first_not_of(' ');
    const auto last = number.find_last_not_of(' ');
    const std::string_view trimmed = first == std::string::npos
                                         ? std::string_view{}
                                         : std::string_view(number).substr(first, last - first + 1);
    Extended value = 0;
    if (!platform::ParseExtended(trimmed, value)) return std::numeric_limits<Extended>::quiet_NaN();
    return value;
}

void SwapExtended(Extended& a, Extended& b) { std::swap(a, b); }
