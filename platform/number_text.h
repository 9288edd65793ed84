#pragma once

#include <string>
#include <string_view>

#include "platform/extended.h"

namespace platform {

// General format: at most 15 significant digits, trailing zeros dropped, "." always;
// fixed notation for magnitudes from 0.0001 up to below 1e15 (and zero), otherwise
// scientific such as 1E15, 1.5E-5. Infinity is "INF" or "-INF", NaN is "NAN".
std::string FormatGeneral(Extended value);

// Reads a strict decimal number ([+-]digits[.digits][E[+-]digits], "." only, no blanks)
// straight into 80 bits, whatever the process locale. False when the text is no such
// number or overflows; an underflow gives the nearest representable value.
bool ParseExtended(std::string_view text, Extended& value);

}  // namespace platform
