#pragma once

#include <string>

#include "platform/extended.h"
#include "platform/string_list.h"

// The last operand that constant resolution could not resolve.
extern std::string LastUnknownName;
// Constant resolutions in progress; back to 0 whenever no compilation runs.
extern int ConstantDepth;
inline constexpr int MaxConstantDepth = 100;

// The value of an operand that is not a variable: a built-in constant, a "$" hexadecimal
// or decimal number, or a named constant of Constants (NAME=TERM), which is compiled and
// evaluated anew. Code returns 0, 4 (nested too deep), 8 (NAN) or the failure code of the
// named constant's compilation or evaluation; MathOk is false after every failure, with
// the message in ParseMessage.
Extended ResolveConstant(const std::string& Name, const platform::StringList& Constants, int& Code,
                         Extended AngleFactor);
