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

// Whether the text is a decimal integer of 32 bits with an optional sign, as the desktop's
// integer conversion reads it.
bool IsIntegerText(std::string_view text);
// A typed number with "." only, blanks around it allowed; any other text raises
// platform::EConvertError with the desktop's message.
Extended StrToFloat(std::string_view text);
// A typed whole number as IsIntegerText takes it, blanks around it allowed; any other text
// raises platform::EConvertError with the desktop's message.
int StrToInt(std::string_view text);

void SwapExtended(Extended& a, Extended& b);
