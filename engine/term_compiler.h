#pragma once

#include <string>

#include "engine/code_buffer.h"
#include "platform/extended.h"
#include "platform/string_list.h"

// Compiles a prepared term (letters upper case, no blanks, argument separators turned into
// ")(") into postfix code in the buffer Code points to. ConstList holds the named constants
// (NAME=TERM); VarList the variable names and NativeList the native functions (NAME( with a
// TFunction1 object), both may be null. AngleFactor is used when named constants are
// evaluated. Returns 0 on success, else 2, 3, 5 or 8 with the message in ErrorMsg; a term
// that would need more than 499 records, or parentheses nested too deep for the priorities,
// is refused with 2 and "Cannot analyze given Term", one that leaves more than one value
// (values side by side, more arguments than a function takes) with 3 and SideBySideMessage.
// TokenCount gets the number of records written before the stop record.
// The deepest parentheses may nest in a term, and the most records its code may have.
int MaxParenthesisDepth();
inline constexpr int kMaxTermRecords = CodeRecordCount - 1;
// The message of a term refused for leaving more than one value.
std::string SideBySideMessage();

int CompileTerm(const std::string& Term, std::string& ErrorMsg, TReversePtr Code,
                const platform::StringList& ConstList, const platform::StringList* VarList,
                const platform::StringList* NativeList, Extended AngleFactor, int& TokenCount);
