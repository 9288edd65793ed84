#include "engine/definition_parser.h"
#include "engine/formula_tables.h"
#include "engine/identifier.h"
#include "engine/term_preparation.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool StartsName(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
bool ContinuesName(char c) { return StartsName(c) || IsAsciiDigit(c); }

}  // namespace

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
    std::string upper = UpperCase(text);
    const bool plausible = QuickTermCheck(upper);
    std::string name;
    for (const char c : upper) {
        if (name.empty() ? StartsName(c) : ContinuesName(c)) {
            name += c;
            continue;
        }
        if (!name.empty() && IdentifierKind(name) == 0) {
            if (c == '(') {
                if (funlist.IndexOf(name) < 0) funlist.Add(name);
            } else if (parlist.IndexOf(name) < 0 && varlist.IndexOf(name) < 0) {
                parlist.Add(name);
            }
        }
        name.clear();
    }
    if (varlist.Empty()) varlist.Add("X");
    return plausible;
}
