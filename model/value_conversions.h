#pragma once

#include <string>
#include <string_view>

#include "platform/extended.h"

// Truth values are written "1" and "0" in the program's files.
char booltochar(bool b);
// "1" true, "0" false; any other text raises platform::EConvertError.
bool strtobool(std::string_view text);

// A number typed with a decimal comma or point: the first "," counts as ".". A text that is
// no number (also the empty text) gives a quiet NaN; never raises.
Extended strtoextended(std::string_view text);

// A decimal integer with an optional sign, as the desktop's integer conversion reads it;
// any other text, or one beyond 32 bits, raises platform::EConvertError.
int StrToInt(std::string_view text);
bool IsIntegerText(std::string_view text);

void SwapExtended(Extended& a, Extended& b);
