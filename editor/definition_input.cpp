// The function editor's handling of typed definitions and of deleting functions.
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/draw_grid.h"
#include "editor/editor_requests.h"
#include "editor/functions_form.h"
#include "editor/input_checks.h"
#include "editor/invalid_functions.h"
#include "editor/line_reentry.h"
#include "editor/refusal_cause.h"
#include "editor/selection_list.h"
#include "engine/definition_parser.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/parser_list.h"
#include "model/sample_bounds.h"
#include "model/shared_declarations.h"
#include "model/window_requests.h"
#include "platform/hooks.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"

namespace {

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

std::string TooManyParametersText(const platform::StringList& params) {
    std::string text = "Error: Only 2 Parameters allowed\r\nYou have entered " +
                       std::to_string(params.Count()) + " Parameters:\r\n";
    for (int i = 0; i < params.Count(); ++i) text += " " + params[i] + ", ";
    return text;
}

// The function file writes "nil" for "no function", and the lookup by name never finds a
// function called so: a definition of it would be stored anew on every pass.
bool IsReservedName(const std::string& name) { return UpperCase(name) == "NIL"; }

bool NamesReservedFunction(const std::string& name, const platform::StringList& called) {
    if (IsReservedName(name)) return true;
    for (int i = 0; i < called.Count(); ++i)
        if (IsReservedName(called[i])) return true;
    return false;
}

bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c >= 0 && c <= ' '; });
}

// Where in the typed line a broken rule shows, when the fault names the place; -1 when not.
int FaultPosition(const std::string& input, const TermFaultInfo& fault) {
    const std::string upper = UpperCase(input);
    const std::size_t rhs = upper.find('=') + 1;
    std::size_t at = std::string::npos;
    switch (fault.kind) {
        case TermFault::argumentCount:
            at = upper.find(UpperCase(fault.function) + "(", rhs);
            if (at != std::string::npos) at += fault.function.size() + 1;
            break;
        case TermFault::notBehindValue:
            at = upper.find('!', rhs);
            while (at != std::string::npos && at + 1 < upper.size() && upper[at + 1] == '=')
                at = upper.find('!', at + 2);
            break;
        case TermFault::minusInName:
            at = upper.find('_', rhs);
            break;
        case TermFault::callBehindOperator:
            at = upper.find(fault.signature + UpperCase(fault.function) + "(", rhs);
            break;
        case TermFault::emptyValue:
            at = upper.find_first_of(";,)", upper.find_first_of("(;,", rhs) + 1);
            break;
        default:
            break;
    }
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Why a definition that passed the inspection could never draw, and where; an empty reason
// when it can: the compiler's rules, and a call of the definition's own variable, which would
// make a function of that name.
struct Unusable {
    std::string reason;
    int position = -1;
};
Unusable UnusableTerm(const std::string& input, const std::string& rhs) {
    if (IsBlank(TextAfterEquals(input))) return {"There is no term after \"=\".", -1};
    const std::string& variable = InspectVariables[0];
    if (InspectFunctions.IndexOf(variable) >= 0)
        return {variable + " is the variable of the definition and cannot be called: write " + variable +
                    "*(...) to multiply.",
                -1};
    platform::StringList names = InspectVariables;
    names.AddStrings(InspectParams);
    // The inspection lists no call of a name the engine knows, but the declarations expand a
    // function of the document named so, as c(X).
    platform::StringList calls = InspectFunctions;
    for (const auto& f : FunctionList)
        if (f->Status() == sok && TFormulaKit::IsIntrinsic(f->Funktionsname())) calls.Add(f->Funktionsname());
    // A term beyond the engine's limits is stored all the same, and says why it cannot draw.
    const TermRefusal refusal = ShapeRefusal(rhs, calls, names);
    if (refusal.fault.kind == TermFault::none) return {};
    return {RefusalCause(refusal.fault, refusal.message), FaultPosition(input, refusal.fault)};
}

std::string ConstantCNote() {
    std::string text;
    CatalogText(ConstantCNoteNumber, text);
    return text;
}

// True when the line held that definition already, or there is none.
bool ReplaceDeclaration(const TFunktion& f) {
    platform::StringList& lines = SharedDeclarations().Functions();
    const int line = IndexOfDeclaration(lines, f.Funktionsname());
    if (line < 0) return true;
    const bool same = lines[line] == f.Fullstring();
    PutDeclarationLine(lines, line, f.Fullstring());
    return same;
}

// What a redefinition writes of a function that a rebuild or the lists read, but the lists
// they derive again.
struct Definition {
    std::string input;
    std::string term;
    std::string variable;
    std::vector<std::string> uses;
    std::vector<std::string> parameters;
    bool valid;
    bool recursive;
    TStatus status;
    bool operator==(const Definition&) const = default;
};

Definition DefinitionOf(TFunktion& f) {
    return {f.InputString(),
            f.Term(),
            f.Variable(),
            f.UserFunktionen().Lines(),
            f.UserParameters().Lines(),
            f.Funktion_Valid(),
            f.fRecursive,
            f.Status()};
}

void AppendDeclaration(const TFunktion& f) { SharedDeclarations().Functions().Add(f.Fullstring()); }

// Every line is redefined even when it did not change: re-entering all lines relies on it
// to bring the derived lists of every function up to date. A line entered as it stands gets
// no placeholder for a function it calls that is gone: that would change the document unseen.
// True when it wrote the declaration line as it stood.
bool UpdateExistingFunction(TFunktion& f, const std::string& input, const std::string& variable,
                            const std::string& term) {
    const bool typedOtherwise = f.InputString() != input;
    f.SetInputString(input);
    f.SetTerm(UpperCase(term));
    f.SetVariable(variable);
    f.UserFunktionen().Clear();
    f.fBenutzteFunktionenList.Clear();
    f.fFunktionWirdGenutztVonList.Clear();
    f.Subfunctions.clear();
    f.setDependenceParams(platform::StringList());
    f.UserParameters().Clear();
    f.fRecursive = false;
    f.SetFunktion_Valid(!term.empty());
    platform::StringList used;
    for (int i = 0; i < InspectFunctions.Count(); ++i) {
        const std::string& name = InspectFunctions[i];
        // Read afresh each time: a function that calls itself sees the validity set above.
        const auto callee = TFunktion::FindFunctionByName(name);
        if (used.IndexOf(name) < 0 && (callee || typedOtherwise)) used.Add(name);
        f.SetFunktion_Valid(f.Funktion_Valid() && callee && callee->Funktion_Valid());
        if (f.UserFunktionen().IndexOf(name) < 0) f.UserFunktionen().Add(name);
    }
    const bool sameLine = ReplaceDeclaration(f);
    f.SetUserParameters(InspectParams);
    f.aktualisiere_Subfunctions(used, f.Variable());
    f.Parser_Index = -1;
    return sameLine;
}

// Lets the rebuild that follows know when the line changed nothing of the document.
void RedefineExistingFunction(TFunktion& f, const std::string& input, const std::string& variable,
                              const std::string& term) {
    const Definition before = DefinitionOf(f);
    const std::uint64_t linesBefore = SharedDeclarations().Functions().Revision();
    const int functions = FunctionList.Count();
    // Only a definition typed otherwise than it stands marks the document: the caption says
    // whether it differs from its file, and what the line derives follows the others' changes.
    if (f.InputString() != input) MarkFileChanged(true);
    const bool sameLine = UpdateExistingFunction(f, input, variable, term);
    if (sameLine && FunctionList.Count() == functions && DefinitionOf(f) == before)
        NoteRedefinedAsItWas(f, linesBefore);
}

std::shared_ptr<TFunktion> CreateFunction(const std::string& input, const std::string& name,
                                          const std::string& variable, const std::string& term) {
    auto f = std::make_shared<TFunktion>();
    f->SetInputString(input);
    f->SetFunktionsname(name);
    f->SetVariable(variable);
    f->SetTerm(UpperCase(term));
    platform::StringList used;
    for (int i = 0; i < InspectFunctions.Count(); ++i) {
        used.Add(InspectFunctions[i]);
        f->UserFunktionen().Add(InspectFunctions[i]);
    }
    f->SetUserParameters(InspectParams);
    // Placeholders for names not defined yet go into FunctionList before the new function.
    f->aktualisiere_Subfunctions(used, f->Variable());
    f->SetLinienfarbe(DefaultColors[FunctionList.Count() % 10 + 1]);
    f->SetLinienart(platform::psSolid);
    f->SetStrichstaerke(1);
    f->SetFlatterm("dummy");
    f->SetFunktion_Valid(true);
    f->SetParametercount(1);
    f->Parser_Index = -1;
    f->SetnFu(200);
    FunctionList.Add(f);
    AppendDeclaration(*f);
    MarkFileChanged(true);
    return f;
}

// The list shows the placeholders made for the new function too, even when the rebuild that
// follows stops on a cycle: each line must stay the function of its position.
void ListNewFunction(QListWidget& list, const std::string& input) {
    ForgetShownLists();
    if (!RefreshSelectionList()) list.addItem(QString::fromStdString(input));
}

// What the engine refused the stored definition for; empty when its parser took it, or when
// it has none because a function it calls is invalid. The error code alone would also count a
// sample that failed after the curves were drawn.
std::string RefusalByTheEngine(const std::string& input) {
    const auto f = TFunktion::FindFunctionByName(input.substr(0, input.find('(')));
    if (!f || f->Parser_Index < 0 || f->Parser_Index >= ParserList.Count()) return {};
    const std::string refusal = EngineRefusal(*ParserList[f->Parser_Index]);
    return refusal.empty() ? refusal : "Error: the definition cannot be used\r\n" + input + "\r\n" + refusal;
}

// Its validity is not what the functions it calls give, and one of them changed validity
// since wereValid: it was entered before that function turned valid or invalid.
bool ValidityBehindCallees(TFunktion& f, const std::set<std::string>& wereValid) {
    if (f.Status() != sok || f.InputString().empty()) return false;
    const platform::StringList& called = f.UserFunktionen();
    bool calleesValid = true;
    bool calleeChanged = false;
    for (int i = 0; i < called.Count(); ++i) {
        const auto callee = TFunktion::FindFunctionByName(called[i]);
        const bool valid = callee && callee->Funktion_Valid();
        calleesValid = calleesValid && valid;
        calleeChanged = calleeChanged || (callee && valid != wereValid.contains(callee->Funktionsname()));
    }
    return calleeChanged && f.Funktion_Valid() != calleesValid;
}

}  // namespace

// One pass over the lines in list order gives a caller the validity of what it calls only
// when that changed above it: a caller listed before it keeps its old validity, which
// reopening the saved document would not. Such callers are entered again until none changes;
// one that stays as it was (the engine refuses it) is tried once.
void TFunctionsForm::ReenterCallersOfChangedFunctions(const std::vector<std::string>& wereValidNames) {
    const std::set<std::string> wereValid(wereValidNames.begin(), wereValidNames.end());
    std::set<const TFunktion*> unchanged;
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<std::shared_ptr<TFunktion>> callers;
        for (const auto& f : FunctionList)
            if (!unchanged.contains(f.get()) && ValidityBehindCallees(*f, wereValid)) callers.push_back(f);
        for (const auto& f : callers) {
            const bool wasValid = f->Funktion_Valid();
            char again = Enter;
            handleinput(f->InputString(), again);
            if (f->Funktion_Valid() != wasValid) changed = true;
            else unchanged.insert(f.get());
        }
    }
}

char TFunctionsForm::handleinput(const std::string& input, char& Key) {
    const char KeyOnEntry = Key;
    if (Key != Enter || input.empty()) return KeyOnEntry;
    Key = 0;
    lastEntered_ = input.substr(0, input.find('('));
    PostFocusMove();
    ed_EingabeFunktion->setModified(false);
    // A refusal keeps the line with the cursor at its end, unless it knows the fault's place.
    refusalCursor_ = static_cast<int>(QString::fromStdString(input).size());

    // What the function file could not hold would be lost on saving.
    if (!FileTextCanHold(input)) {
        ErrorNumber = UnstorableCharacter;
        return KeyOnEntry;
    }
    InspectFunctions.Clear();
    InspectParams.Clear();
    std::string name;
    std::string rhs;
    ErrorNumber = TFFormulaKit::inspect(input, name, rhs, InspectVariables, InspectFunctions, InspectParams);
    if (InspectParams.Count() > 2) {
        ErrorNumber = TooManyParameters;
        platform::ShowMessage(TooManyParametersText(InspectParams));
        return KeyOnEntry;
    }
    if (ErrorNumber != 0) {
        platform::ShowMessage("Syntax Error: \r\n" + input);
        return KeyOnEntry;
    }
    if (NamesReservedFunction(name, InspectFunctions)) {
        ErrorNumber = ReservedName;
        platform::ShowMessage("Error: nil cannot name a function\r\n" + input);
        return KeyOnEntry;
    }
    if (!reenteringLines_) {
        if (const Unusable unusable = UnusableTerm(input, rhs); !unusable.reason.empty()) {
            ErrorNumber = UnusableTermNumber;
            if (unusable.position >= 0) refusalCursor_ = unusable.position;
            platform::ShowMessage("Syntax Error: \r\n" + input + "\r\n" + unusable.reason);
            return KeyOnEntry;
        }
    }
    // Refused before anything is stored or allocated. A line entered again as it stands was
    // taken when it was first entered.
    std::shared_ptr<TFunktion> f = TFunktion::FindFunctionByName(name);
    if (!f || f->InputString() != input) {
        if (const std::string beyond = DefinitionBeyondBounds(name, InspectParams, InspectFunctions);
            !beyond.empty()) {
            ErrorNumber = BeyondBounds;
            platform::ShowMessage("Error: the definition cannot be used\r\n" + input + "\r\n" + beyond);
            return KeyOnEntry;
        }
    }
    for (int i = 0; i < InspectFunctions.Count(); ++i)
        if (InspectFunctions[i] == name) platform::ShowMessage("Rekursion: " + InspectFunctions[i]);

    const std::string variable = InspectVariables[0];
    const std::string term = TextAfterEquals(input);
    if (f) {
        RedefineExistingFunction(*f, input, variable, term);
    } else {
        f = CreateFunction(input, name, variable, term);
        ListNewFunction(*Auswahlliste, input);
    }

    // A cycle among valid functions raises here and goes on to the application's handler. The
    // line is stored all the same, so the parameters it names are the document's from now on.
    try {
        RebuildParsers();
    } catch (...) {
        ParameterList.update(f->UserParameters());
        throw;
    }
    platform::StringList params;
    if (RebuildReadAgain(*f)) {
        params = f->StoredDependenceParams();
    } else {
        f->getBenutzteFunktionenList();
        try {
            params = f->getDependenceParams();
        } catch (const std::exception&) {
            ParameterList.update(f->UserParameters());
            platform::ShowMessage("REKURSION DETECTED");
            return KeyOnEntry;
        }
    }
    f->getFunktionWirdGenutztVonList();
    RefillSelectionList();
    if (!ItemsValidatedAlready()) ValidateFktItems();
    RefreshDependencyTree();
    ParameterList.update(params);
    return KeyOnEntry;
}

void TFunctionsForm::ed_EingabeFunktionKeyPress(QObject* /*Sender*/, char& Key) {
    const std::string input = ed_EingabeFunktion->text().toStdString();
    const std::vector<std::string> wereValid = ValidFunctionNames();
    bool usesConstantC = false;
    {
        const LineReentry reentry;
        const char returned = handleinput(input, Key);
        usesConstantC = InspectParams.Count() > 0 && UsesName(TextAfterEquals(input), "C");
        if (ErrorNumber != 0 && returned == Enter) return KeepRefusedInput();
        if (ErrorNumber != 0 || returned != Enter) return;
        const QScopedValueRollback reentering(reenteringLines_, true);
        const int lines = Auswahlliste->count();
        for (int i = 0; i < lines && i < Auswahlliste->count(); ++i) {
            char again = Enter;
            handleinput(Auswahlliste->item(i)->text().toStdString(), again);
        }
        ReenterCallersOfChangedFunctions(wereValid);
    }
    RecalcBothWindows();
    ResizePlotWindows();
    Auswahlliste->viewport()->update();
    DrawGrid1->viewport()->update();
    // Stored all the same, and shown in red: say why, once for what was typed.
    const std::string refusal = RefusalByTheEngine(input);
    if (!refusal.empty()) platform::ShowMessage(refusal);
    // A*X^2+B*X+C: the user means a third parameter, and gets the constant.
    if (refusal.empty() && usesConstantC) platform::ShowMessage(ConstantCNote());
    // Functions that turned invalid with it, said once.
    ReportFunctionsTurnedInvalid(wereValid,
                                 refusal.empty() ? std::string() : input.substr(0, input.find('(')));
}

// The refused line stays for correction, with the cursor where the fault is, or at its end:
// selected whole, the first key would erase it.
void TFunctionsForm::KeepRefusedInput() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            ed_EingabeFunktion->setFocus();
            PlaceRefusalCursor();
        },
        Qt::QueuedConnection);
}

void TFunctionsForm::PlaceRefusalCursor() {
    ed_EingabeFunktion->deselect();
    ed_EingabeFunktion->setCursorPosition(refusalCursor_);
}

void TFunctionsForm::ed_EingabeFunktionExit(QObject* Sender) {
    if (!ed_EingabeFunktion->isModified()) return;
    char Key = Enter;
    ed_EingabeFunktionKeyPress(Sender, Key);
}

void TFunctionsForm::sf_deleteClick(QObject* /*Sender*/) {
    const std::shared_ptr<TFunktion> f = FunctionOfListLine(SelectedLine(*Auswahlliste));
    if (!f) return;
    // A deletion is a change the user would lose without a word.
    MarkFileChanged(true);
    f->SetStatus(sdestroy);
    f->SetFunktion_Valid(false);
    const platform::StringList users = f->getFunktionWirdGenutztVonList();
    for (int i = 0; i < users.Count(); ++i)
        if (const auto user = TFunktion::FindFunctionByName(users[i])) user->SetFunktion_Valid(false);
    RefreshSelectionList();
    ValidateFktItems();
    RemoveDestroyedFunctions();
    RefreshLegend();
    RebuildParsers();
    UpdateDependencyTree();
    DrawGrid1->viewport()->update();
    Auswahlliste->viewport()->update();
    RecalcBothWindows();
}
