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
// is refused with 2 and "Cannot analyze given Term". Every operator and call must stand
// where the grammar allows: a call gets exactly its function's arguments, no group holds
// more than one value or none, and "!" and "_" stand in front of a value; a term that breaks
// one of these is refused with 3 (5 for an operator without its left value) and
// LastTermFault says which rule.
// TokenCount gets the number of records written before the stop record.
// The deepest parentheses may nest in a term, and the most records its code may have.
int MaxParenthesisDepth();
inline constexpr int kMaxTermRecords = CodeRecordCount - 1;
// The message of a term refused for leaving more than one value.
std::string SideBySideMessage();

// The rule of the formula language a refused term broke, so that the windows can say it in
// the user's language; the engine's own message stays English.
enum class TermFault {
    none,
    sideBySide,          // values without an operator between them: (X+1)(X-1), 3,5, 2(X)
    argumentCount,       // a call with more or fewer arguments than its function takes
    emptyValue,          // "()" or a separator with nothing beside it
    notBehindValue,      // "!" behind a value: X!
    minusInName,         // "_" behind a value: X_0
    missingOperand,      // an operator without its left value: X=-1
    callBehindOperator,  // a user function called where it is not expanded: X%F(X)
};
struct TermFaultInfo {
    TermFault kind = TermFault::none;
    std::string function;   // the called function's name, for argumentCount
    int arity = 0;          // how many arguments it takes
    std::string signature;  // how it is written, as LOG(base;x); the operator before a call
                            // behind an operator
};
// The fault of the last compilation; none after a success or a failure of another kind.
extern TermFaultInfo LastTermFault;
// "LOG takes two arguments: LOG(base;x)".
std::string ArgumentCountMessage(const TermFaultInfo& fault);

int CompileTerm(const std::string& Term, std::string& ErrorMsg, TReversePtr Code,
                const platform::StringList& ConstList, const platform::StringList* VarList,
                const platform::StringList* NativeList, Extended AngleFactor, int& TokenCount);
