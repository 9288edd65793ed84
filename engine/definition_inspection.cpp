#include "engine/definition_parser.h"
#include "engine/engine_messages.h"
#include "engine/formula_tables.h"
#include "engine/identifier.h"
#include "engine/parser_declarations.h"
#include "engine/term_compiler.h"
#include "engine/term_preparation.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// "_" before a name is the unary minus, as the compiler reads it: _MIN(X;2) is -MIN(X;2).
bool StartsName(char c) { return c >= 'A' && c <= 'Z'; }
bool ContinuesName(char c) { return StartsName(c) || c == '_' || IsAsciiDigit(c); }
bool StartsNumber(char c) { return IsAsciiDigit(c) || c == '.' || c == '$'; }
// The compiler reads everything up to the next operator or parenthesis as one operand.
bool ContinuesNumber(char c) { return StartsNumber(c) || (c >= 'A' && c <= 'Z'); }
// Dropped before compiling, so 1 E9 is the number 1E9.
bool IsBlankOrControl(char c) { return c >= 0 && c <= ' '; }

// Calls found(name, start, end) for each name of the upper-case text that some character
// ends, end being that character's position. The letters and digits of a number, as the
// exponent of 1E9 or the digits of $FF, are no name.
template <class Found>
void ForEachName(const std::string& text, Found found) {
    std::string name;
    std::size_t start = 0;
    bool inNumber = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inNumber && (ContinuesNumber(c) || IsBlankOrControl(c))) continue;
        inNumber = false;
        if (name.empty() ? StartsName(c) : ContinuesName(c)) {
            if (name.empty()) start = i;
            name += c;
            continue;
        }
        if (!name.empty()) found(name, start, i);
        name.clear();
        inNumber = StartsNumber(c);
    }
}

// The position of the ")" that closes the "(" at open; the end of the text when none does.
std::size_t ClosingParenthesis(const std::string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth == 0) return i;
    }
    return text.size();
}

}  // namespace

bool UsesName(const std::string& text, const std::string& name) {
    const std::string upper = UpperCase(text);
    bool used = false;
    ForEachName(upper + " ", [&](const std::string& found, std::size_t, std::size_t end) {
        used = used || (found == name && upper[end] != '(');
    });
    return used;
}

// Works on the text as typed: nothing is upper-cased or dropped, so names keep their case.
int TFFormulaKit::inspect(const std::string& expr, std::string& funname, std::string& RHS,
                          platform::StringList& varlist, platform::StringList& funlist,
                          platform::StringList& parlist) {
    if (expr.empty()) return 1;
    if (!CheckParentheses(expr)) return 7;
    const std::size_t p = expr.find('=');
    if (p == std::string::npos) return 10;
    int code = HandleLHS(expr.substr(0, p), funname, varlist);
    RHS = "(" + expr.substr(p + 1) + ")";
    if (code == 0) code = ScanIdentifiers(RHS, funlist, parlist, varlist) ? 0 : 1;
    return code;
}

// A head takes one argument of letters and digits: F(X) gives X, F() none; a blank, a
// second argument or a second group give 33.
int TFFormulaKit::HandleLHS(const std::string& expr, std::string& funname, platform::StringList& varlist) {
    varlist.Clear();
    std::size_t p = expr.find('(');
    if (p == std::string::npos) return 11;
    funname = expr.substr(0, p);
    if (!IsValidIdent(funname)) return 12;
    std::string arg;
    do {
        ++p;
        const char c = p < expr.size() ? expr[p] : '\0';
        if (arg.empty() ? IsAsciiLetter(c) : IsAsciiLetter(c) || IsAsciiDigit(c)) {
            arg += c;
        } else if (c != ')') {
            return 33;
        } else {
            if (IsValidIdent(arg)) varlist.Add(arg);
            arg.clear();
        }
    } while (p + 1 < expr.size());
    return 0;
}

bool ScanIdentifiers(const std::string& text, platform::StringList& funlist, platform::StringList& parlist,
                     platform::StringList& varlist) {
    funlist.Clear();
    parlist.Clear();
    // Before the scan: the default variable X of a head F() is no parameter.
    if (varlist.Empty()) varlist.Add("X");
    std::string upper = UpperCase(text);
    const bool plausible = QuickTermCheck(upper);
    ForEachName(upper, [&](const std::string& name, std::size_t, std::size_t end) {
        if (IdentifierKind(name) != 0) return;
        if (upper[end] == '(') {
            if (funlist.IndexOf(name) < 0) funlist.Add(name);
        } else if (parlist.IndexOf(name) < 0 && varlist.IndexOf(name) < 0) {
            parlist.Add(name);
        }
    });
    return plausible;
}

TermRefusal ShapeRefusal(const std::string& rhs, const platform::StringList& calls,
                         const platform::StringList& names) {
    std::string term = rhs;
    NormalizeTerm(term);
    // A user function takes one argument and gives one value, as a parenthesis does; its
    // call is expanded only behind an opening parenthesis or an operator of IsCallPrefix.
    TermRefusal refusal;
    std::string shape;
    std::size_t copied = 0;
    ForEachName(term, [&](const std::string& name, std::size_t start, std::size_t end) {
        if (refusal.fault.kind != TermFault::none || term[end] != '(' || calls.IndexOf(name) < 0) return;
        if (start > 0 && !IsCallPrefix(static_cast<unsigned char>(term[start - 1]))) {
            refusal.fault = {TermFault::callBehindOperator, name, 1, std::string(1, term[start - 1])};
            return;
        }
        const std::size_t close = ClosingParenthesis(term, end);
        if (close == end + 1 || (close + 1 < term.size() && term[close + 1] == '(')) {
            refusal.fault = {TermFault::argumentCount, name, 1, name + "(x)"};
            return;
        }
        shape.append(term, copied, start - copied);
        copied = end;
    });
    if (refusal.fault.kind == TermFault::argumentCount) refusal.message = ArgumentCountMessage(refusal.fault);
    if (refusal.fault.kind == TermFault::callBehindOperator)
        refusal.message = EngineMessage(emUndefinedFunction) + refusal.fault.function;
    if (refusal.fault.kind != TermFault::none) return refusal;
    shape.append(term, copied);
    TReverse code;
    int records = 0;
    if (CompileTerm(shape, refusal.message, &code, platform::StringList(), &names, nullptr, 1, records) != 0)
        refusal.fault = LastTermFault;
    else
        refusal.message.clear();
    return refusal;
}
