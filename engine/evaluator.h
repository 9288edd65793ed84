#pragma once

#include <span>
#include <string>

#include "engine/code_buffer.h"
#include "platform/extended.h"
#include "platform/string_list.h"

// Runs compiled code on a value stack and returns the term's value. ErrCode returns 0, or
// 7 with the value 0 on every failure; ErrorMsg the failure's message, or after a success
// the warning the last operation left (usually empty). Variable k reads VarValues[k];
// NativeList holds the native functions the code calls (TFunction1 objects) and may be
// null when it calls none. Allocates nothing and throws nothing.
Extended EvaluateCode(const TReverse* Code, std::span<const Extended> VarValues, std::string& ErrorMsg,
                      Extended AngleFactor, int& ErrCode, const platform::StringList* NativeList);
