#pragma once

#include <string>

#include "engine/formula_kit.h"
#include "engine/term_compiler.h"
#include "platform/string_list.h"

// The program's parser: its term is a whole definition NAME(VAR)=TERM, whose right side is
// compiled against the definition's own variable followed by the names of Parameters.
class TFFormulaKit : public TFormulaKit {
public:
    TFFormulaKit() = default;

    // The caller's list of the parameter names the function uses; set before Term.
    const platform::StringList* Parameters() const { return fParameters; }
    void SetParameters(const platform::StringList* parameters) { fParameters = parameters; }

    int Analyze() override;

    // Splits and checks a definition without compiling it; 0 when it is accepted.
    static int inspect(const std::string& expr, std::string& funname, std::string& RHS,
                       platform::StringList& varlist, platform::StringList& funlist,
                       platform::StringList& parlist);
    // Checks a head NAME(VAR); yields the name and the argument.
    static int HandleLHS(const std::string& expr, std::string& funname, platform::StringList& varlist);

    void MergeParameters();
    void ResizeVarValues();

    // The last inspected right side in parentheses, the variables compiled against, and the
    // parameters the last inspection found.
    const std::string& rhs() const { return RHS; }
    const platform::StringList& variables() const { return varliste; }
    const platform::StringList& parameterNames() const { return parliste; }

private:
    std::string RHS;
    const platform::StringList* fParameters = nullptr;
    platform::StringList varliste;
    platform::StringList parliste;
};

// Sorts the identifiers of a right side into called functions and parameters (names that
// are neither built in nor in varlist); gives varlist the default "X" when it is empty.
// The letters and digits of a number (1E9, $FF) are no identifiers. Returns the
// plausibility of the text.
bool ScanIdentifiers(const std::string& text, platform::StringList& funlist, platform::StringList& parlist,
                     platform::StringList& varlist);

// True when the text uses the upper-case name as a value (not as a call).
bool UsesName(const std::string& text, const std::string& name);

// Why a right side can never compile, its calls of the user functions in calls taken as
// calls of one argument and every name of names as a variable; an empty message when it can.
// A user function's call must stand where the declarations expand it.
struct TermRefusal {
    std::string message;
    TermFaultInfo fault;
};
TermRefusal ShapeRefusal(const std::string& rhs, const platform::StringList& calls,
                         const platform::StringList& names);
