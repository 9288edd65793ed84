#include "engine/definition_parser.h"

#include "engine/engine_messages.h"
#include "engine/term_preparation.h"

namespace {

// An inspection failure as an analysis state and its message.
struct Rejection {
    std::uint8_t state;
    int message;
};

Rejection RejectionOf(int inspection, std::string term) {
    // Blanks are no term either: normalising drops them.
    NormalizeTerm(term);
    if (term.empty()) return {2, emTermEmpty};
    if (inspection == 7) return {1, emWrongParentheses};
    return {3, emSyntaxError};
}

}  // namespace

int TFFormulaKit::Analyze() {
    std::string name;
    platform::StringList functions;
    const int inspection = inspect(Term(), name, RHS, varliste, functions, parliste);
    MergeParameters();
    myvarliste = &varliste;
    // A rejected definition compiles nothing: what RHS holds may be left from an earlier one.
    if (inspection != 0) {
        const Rejection rejection = RejectionOf(inspection, Term());
        return FailAnalysis(rejection.state, rejection.message);
    }
    fflatterm = RHS;
    NormalizeTerm(fflatterm);
    return AnalyzeFlatTerm(varliste);
}

void TFFormulaKit::MergeParameters() {
    if (fParameters == nullptr) return;
    for (int i = 0; i < fParameters->Count(); ++i) {
        if (varliste.IndexOf((*fParameters)[i]) < 0) varliste.Add((*fParameters)[i]);
    }
    ResizeVarValues();
}

void TFFormulaKit::ResizeVarValues() { SizeVarValues(static_cast<std::size_t>(varliste.Count())); }
