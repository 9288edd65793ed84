#pragma once

#include <string>

#include "engine/code_buffer.h"
#include "platform/string_list.h"

// Writes the code from the record Code points to, up to but not including the first stop
// record or the record Stop, as flat infix text into S: numbers in the general format,
// variables by their names in VarNames, word operators between parenthesised operands, and
// parentheses where the priorities need them. Native calls are spelled from NativeList.
// Code in which an operator or call lacks its operands (as from MAX(X)) leaves S unchanged.
void DecompileCode(const umk* Code, const umk* Stop, const platform::StringList& VarNames, std::string& S,
                   const platform::StringList* NativeList = nullptr);
