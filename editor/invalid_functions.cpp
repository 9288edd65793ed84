/*
 * EngineRefusal turns a parser's analysis message into a cause, with the limit behind it.
 * ReportFunctionsTurnedInvalid compares a snapshot from ValidFunctionNames with the list as it is
 * now and names the functions that lost validity. The cause for the first of them comes from its
 * own parser, then from the functions it calls, and last from compiling it anew. Names are matched
 * without regard to case through an index built for each report.
 */
#include "editor/invalid_functions.h"

#include <memory>
#include <unordered_map>

#include "editor/refusal_cause.h"
#include "engine/definition_parser.h"
#include "engine/engine_messages.h"
#include "engine/identifier.h"
#include "engine/parser_declarations.h"
#include "engine/term_compiler.h"
#include "model/document.h"
#include "model/parser_list.h"
#include "model/shared_declarations.h"
#include "platform/hooks.h"

namespace {

// At most this many invalid functions are named and the rest are counted: 8 invalid functions give
// five names and "and 3 more".
constexpr std::size_t kNamed = 5;

using FunctionsByName = std::unordered_map<std::string, std::shared_ptr<TFunktion>>;

FunctionsByName IndexByName() {
    FunctionsByName index;
    // Keys are upper-cased so lookups ignore case; emplace keeps the first function of a name when
    // two share it.
    for (const auto& f : FunctionList) index.emplace(UpperCase(f->Funktionsname()), f);
    return index;
}

std::shared_ptr<TFunktion> Find(const FunctionsByName& index, const std::string& name) {
    const auto found = index.find(UpperCase(name));
    // A name that is not in the list gives null.
    return found != index.end() ? found->second : nullptr;
}

// A function the last rebuild left without a parser, as after the re-entry of a file's lines,
// compiled again to learn what the engine refuses in it.
std::string RefusalOfUnparsed(TFunktion& f) {
    TFFormulaKit parser;
    parser.SetDeclarations(&SharedDeclarations());
    // The parameters of the functions it calls too, which their expansion brings in.
    platform::StringList parameters = f.StoredDependenceParams();
    const platform::StringList& own = f.UserParameters();
    // Own parameters are added only when the dependencies did not bring them in, so none appears
    // twice.
    for (int i = 0; i < own.Count(); ++i)
        if (parameters.IndexOf(own[i]) < 0) parameters.Add(own[i]);
    parser.SetParameters(&parameters);
    parser.SetTerm(f.Fullstring());
    return EngineRefusal(parser);
}

std::string CauseOf(TFunktion& f, const FunctionsByName& index) {
    // The function's own parser is asked first, but only when its index lies within ParserList; an
    // index out of range goes straight to the callees.
    if (f.Parser_Index >= 0 && f.Parser_Index < ParserList.Count())
        if (std::string refusal = EngineRefusal(*ParserList[f.Parser_Index]); !refusal.empty())
            return refusal;
    const platform::StringList& calls = f.UserFunktionen();
    for (int i = 0; i < calls.Count(); ++i) {
        const auto callee = Find(index, calls[i]);
        // A callee missing from the list, or whose status is not sok, counts as undefined; the
        // first such callee in call order is the one reported.
        if (!callee || callee->Status() != sok) return "it calls " + calls[i] + ", which is not defined.";
        if (!callee->Funktion_Valid()) return "it calls " + callee->Leftname() + ", which is invalid.";
    }
    // The definition is compiled anew only when neither its parser nor its callees explain the
    // refusal.
    if (std::string refusal = RefusalOfUnparsed(f); !refusal.empty()) return refusal;
    return "its definition cannot be used.";
}

}  // namespace

std::string EngineRefusal(const TFFormulaKit& parser) {
    const std::string& cause = parser.AnalysisMessage();
    // An error code of 0 or an empty message means the parser took the term, so there is no text.
    if (parser.ErrorCode() == 0 || cause.empty()) return {};
    std::string text = RefusalCause(parser.AnalysisFault(), cause);
    // When the engine calls a function undefined, the text after the message prefix is taken as
    // the called name.
    if (const std::string undefined = EngineMessage(emUndefinedFunction); cause.starts_with(undefined)) {
        // A function of the document is undefined only where its call is not expanded.
        platform::StringList called;
        called.Add(cause.substr(undefined.size()));
        // Only a name the document defines is looked at again, because then its call was left
        // unexpanded; if ShapeRefusal finds that call behind an operator, its fault and message
        // replace the cause.
        if (TFunktion::FindFunctionByName(called[0]))
            if (const TermRefusal refusal = ShapeRefusal(parser.rhs(), called, parser.variables());
                refusal.fault.kind == TermFault::callBehindOperator)
                text = RefusalCause(refusal.fault, refusal.message);
    }
    // The two limit refusals get the limits appended as numbers, so the user learns which bound
    // was hit.
    if (cause == EngineMessage(emCannotAnalyze))
        text += "\r\nA term may compile to at most " + std::to_string(kMaxTermRecords) +
                " steps and nest its parentheses at most " + std::to_string(MaxParenthesisDepth()) + " deep.";
    else if (cause == EngineMessage(emRecursiveOrUnknownCall))
        text += "\r\nWritten out with the functions it calls, a definition may take at most " +
                std::to_string(TParserDeclarations::MaxExpansions) + " expansion steps and " +
                std::to_string(TParserDeclarations::MaxExpandedLength) + " characters.";
    return text;
}

std::vector<std::string> ValidFunctionNames() {
    std::vector<std::string> names;
    for (const auto& f : FunctionList)
        if (f->Funktion_Valid() && f->Status() == sok) names.push_back(f->Funktionsname());
    return names;
}

void ReportFunctionsTurnedInvalid(const std::vector<std::string>& wereValid,
                                  const std::string& shownAlready) {
    const FunctionsByName index = IndexByName();
    std::vector<std::shared_ptr<TFunktion>> invalid;
    for (const std::string& name : wereValid) {
        const auto f = Find(index, name);
        // A function counts when it is still listed, sok, now invalid and not the one whose
        // refusal was already shown; names in wereValid that are no longer listed are skipped.
        if (f && f->Status() == sok && !f->Funktion_Valid() && UpperCase(name) != UpperCase(shownAlready))
            invalid.push_back(f);
    }
    if (invalid.empty()) return;
    std::string names;
    // Names are joined with commas, up to kNamed of them.
    for (std::size_t i = 0; i < invalid.size() && i < kNamed; ++i)
        names += (i > 0 ? ", " : "") + invalid[i]->Leftname();
    if (invalid.size() > kNamed) names += " and " + std::to_string(invalid.size() - kNamed) + " more";
    // Only the first invalid function, in wereValid order, gets its cause explained.
    TFunktion& first = *invalid.front();
    platform::ShowMessage(
        (invalid.size() == 1 ? "A function turned invalid: " : "Functions turned invalid: ") + names +
        ".\r\n" + first.Leftname() + ": " + CauseOf(first, index));
}
