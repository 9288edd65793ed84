#include "model/parser_list.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"
#include "model/document.h"
#include "model/shared_declarations.h"
#include "model/window_requests.h"
#include "platform/hooks.h"
#include "platform/work_steps.h"

namespace {

// The text before a line's first "(", none when it has no "(".
std::optional<std::string_view> NamePart(std::string_view line) {
    const auto bracket = line.find('(');
    if (bracket == std::string_view::npos) return std::nullopt;
    return line.substr(0, bracket);
}

// The name parts of one list of lines as it stood at a revision, each with its first line.
struct LineIndex {
    const platform::StringList* lines = nullptr;
    std::uint64_t revision = 0;
    std::unordered_map<std::string, int> first;
};

int lineIndexDepth = 0;
std::optional<LineIndex> lineIndex;

bool LineIndexCurrent(const platform::StringList& lines) {
    return lineIndex && lineIndex->lines == &lines && lineIndex->revision == lines.Revision();
}

int IndexedLine(const platform::StringList& lines, const std::string& name) {
    if (!LineIndexCurrent(lines)) {
        lineIndex = LineIndex{&lines, lines.Revision(), {}};
        for (int i = 0; i < lines.Count(); ++i)
            if (const auto part = NamePart(lines[i])) lineIndex->first.try_emplace(std::string(*part), i);
    }
    const auto found = lineIndex->first.find(name);
    return found == lineIndex->first.end() ? -1 : found->second;
}

}  // namespace

int IndexOfDeclaration(const platform::StringList& lines, const std::string& name) {
    // Text before a line's first "(" holds none.
    if (name.find('(') != std::string::npos) return -1;
    if (lineIndexDepth > 0) return IndexedLine(lines, name);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        if (line.size() > name.size() && line[name.size()] == '(' && line.starts_with(name)) return i;
    }
    return -1;
}

void PutDeclarationLine(platform::StringList& lines, int line, const std::string& text) {
    const bool keepsIndex = LineIndexCurrent(lines) && NamePart(lines[line]) == NamePart(text);
    lines.Put(line, text);
    if (keepsIndex) lineIndex->revision = lines.Revision();
}

IndexedDeclarationLines::IndexedDeclarationLines() { ++lineIndexDepth; }

IndexedDeclarationLines::~IndexedDeclarationLines() {
    if (--lineIndexDepth == 0) lineIndex.reset();
}

std::string TextAfterEquals(const std::string& text) {
    const auto equals = text.find('=');
    return equals == std::string::npos ? std::string() : text.substr(equals + 1);
}

namespace {

// A line that stays as it was is not written: the declarations then keep what they prepared
// from their lines, though they count it as a change all the same.
void PutDeclaration(TParserDeclarations& declarations, int line, const std::string& definition) {
    platform::StringList& lines = declarations.Functions();
    if (line < lines.Count() && lines[line] == definition) {
        declarations.ListChanged(lines);
    } else {
        lines.Put(line, definition);
    }
}

// What one rebuild compiled from, and what the compilation gave.
struct RebuildRecord {
    struct Input {
        const TFunktion* function;
        TStatus status;
        bool valid;
    };
    struct Compiled {
        int position;
        std::string definition;
        std::vector<std::string> parameters;
        std::string flatterm;
        bool refused;
    };
    const TParserDeclarations* declarations = nullptr;
    std::uint64_t constants = 0;
    std::uint64_t varNames = 0;
    std::vector<std::string> lines;
    std::vector<Input> inputs;
    std::vector<Compiled> compiled;
    std::vector<const TFFormulaKit*> parsers;
    std::unordered_map<const TFunktion*, int> parserOf;
    bool refusedAny = false;
};

// The document as a rebuild that compiled everything it took, and met no cycle, left it.
struct Settled {
    std::uint64_t modalWindows;
    std::uint64_t lines;
    int functions;
    // The parameters that rebuild read: nothing they were read from changes while it stands.
    std::unique_ptr<DependenceReads> reads;
    // A function calls a name with an argument part, whose lookup may show a message.
    bool argumentParts;
};

// A redefinition that left everything a rebuild reads as it was.
struct Redefinition {
    TFunktion* function;
    std::uint64_t modalWindows;
    std::uint64_t linesBefore;
    std::uint64_t linesAfter;
    int functions;
};

int reuseDepth = 0;
std::optional<RebuildRecord> lastRebuild;
std::optional<Settled> settled;
std::optional<Redefinition> redefinition;
std::uint64_t changingRebuilds = 0;
const TFunktion* listsReadAgain = nullptr;

bool SameLines(const platform::StringList& list, const std::vector<std::string>& lines) {
    if (list.Count() != static_cast<int>(lines.size())) return false;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] != lines[i]) return false;
    return true;
}

// The functions a rebuild compiles, with the parameters read for each, in FunctionList order.
struct ToCompile {
    int position;
    TFunktion* function;
    const platform::StringList* parameters;
};

// True when the rebuild about to run would compile exactly what the last one compiled: the
// same definitions against the same parameters and declarations, so its parsers stand.
bool CompilesAsLastRebuild(TParserDeclarations& declarations, const std::vector<ToCompile>& functions) {
    if (!lastRebuild) return false;
    const RebuildRecord& last = *lastRebuild;
    if (last.declarations != &declarations || last.constants != declarations.Constants().Revision() ||
        last.varNames != declarations.VarNames().Revision() ||
        !SameLines(declarations.Functions(), last.lines))
        return false;
    if (FunctionList.Count() != static_cast<int>(last.inputs.size()) ||
        functions.size() != last.compiled.size() ||
        ParserList.Count() != static_cast<int>(last.parsers.size()))
        return false;
    for (int i = 0; i < FunctionList.Count(); ++i) {
        const TFunktion& f = *FunctionList[i];
        const RebuildRecord::Input& was = last.inputs[i];
        if (&f != was.function || f.Status() != was.status || f.Funktion_Valid() != was.valid) return false;
    }
    for (std::size_t k = 0; k < functions.size(); ++k) {
        const RebuildRecord::Compiled& was = last.compiled[k];
        if (functions[k].position != was.position || functions[k].function->Fullstring() != was.definition ||
            !SameLines(*functions[k].parameters, was.parameters))
            return false;
    }
    for (int k = 0; k < ParserList.Count(); ++k)
        if (ParserList[k].get() != last.parsers[k]) return false;
    return true;
}

RebuildRecord RecordInputs(TParserDeclarations& declarations) {
    RebuildRecord record;
    record.declarations = &declarations;
    record.constants = declarations.Constants().Revision();
    record.varNames = declarations.VarNames().Revision();
    record.lines = declarations.Functions().Lines();
    for (const auto& f : FunctionList) record.inputs.push_back({f.get(), f->Status(), f->Funktion_Valid()});
    return record;
}

// Writes what the last rebuild's compilation gave, keeping its parsers.
void RepeatLastRebuild(TParserDeclarations& declarations, const std::vector<ToCompile>& functions) {
    for (std::size_t k = 0; k < functions.size(); ++k) {
        const RebuildRecord::Compiled& outcome = lastRebuild->compiled[k];
        TFunktion& f = *functions[k].function;
        PutDeclaration(declarations, functions[k].position, outcome.definition);
        f.SetFlatterm(outcome.flatterm);
        if (outcome.refused) f.SetFunktion_Valid(false);
        CurrentParser = ParserList[static_cast<int>(k)].get();
        f.Parser_Index = static_cast<int>(k);
    }
}

void Compile(TParserDeclarations& declarations, const std::vector<ToCompile>& functions) {
    lastRebuild.reset();
    std::optional<RebuildRecord> record;
    if (reuseDepth > 0) record = RecordInputs(declarations);
    ParserList.Clear();
    platform::WorkSteps(functions.size());
    for (const ToCompile& c : functions) {
        platform::StepDone();
        TFunktion& f = *c.function;
        OwnedParser parser = MakeOwnedParser();
        parser->SetDeclarations(&declarations);
        parser->SetParameters(c.parameters);
        parser->SetTerm(f.Fullstring());
        PutDeclaration(declarations, c.position, f.Fullstring());
        f.SetFlatterm(parser->FlatTerm());
        const bool refused = parser->ErrorCode() != 0;
        if (refused) f.SetFunktion_Valid(false);
        CurrentParser = parser.get();
        if (record) {
            record->compiled.push_back(
                {c.position, f.Fullstring(), c.parameters->Lines(), f.Flatterm(), refused});
            record->refusedAny = record->refusedAny || refused;
            record->parsers.push_back(parser.get());
            record->parserOf.emplace(&f, ParserList.Count());
        }
        f.Parser_Index = ParserList.Add(std::move(parser));
    }
    lastRebuild = std::move(record);
}

bool AnyCallWithArgumentPart() {
    for (const auto& f : FunctionList) {
        if (!f) continue;
        const platform::StringList& called = f->UserFunktionen();
        for (int i = 0; i < called.Count(); ++i)
            if (called[i].find('(') != std::string::npos) return true;
    }
    return false;
}

// A rebuild that showed a message would show it again: it is not repeated.
void Settle(TParserDeclarations& declarations, std::unique_ptr<DependenceReads> reads,
            std::uint64_t modalWindowsBefore, bool argumentParts) {
    settled.reset();
    if (!lastRebuild || lastRebuild->refusedAny || platform::ModalWindowsShown() != modalWindowsBefore)
        return;
    settled = Settled{platform::ModalWindowsShown(), declarations.Functions().Revision(),
                      FunctionList.Count(), std::move(reads), argumentParts};
}

// True when nothing a rebuild reads changed since the last one settled, but the noted
// redefinition that wrote everything back as it was: nothing else runs in between but
// the rest of the definition input, which writes none of it, and a message box shown
// would let other events in.
bool OnlyRedefinedAsItWas(TParserDeclarations& declarations, const std::optional<Redefinition>& noted) {
    if (!settled || !noted || !lastRebuild) return false;
    const std::uint64_t modalWindows = platform::ModalWindowsShown();
    return lastRebuild->declarations == &declarations &&
           lastRebuild->constants == declarations.Constants().Revision() &&
           lastRebuild->varNames == declarations.VarNames().Revision() &&
           settled->modalWindows == modalWindows && noted->modalWindows == modalWindows &&
           settled->lines == noted->linesBefore && noted->linesAfter == declarations.Functions().Revision() &&
           settled->functions == FunctionList.Count() && noted->functions == FunctionList.Count() &&
           ParserList.Count() == static_cast<int>(lastRebuild->parsers.size()) &&
           (ParserList.Empty() || ParserList[ParserList.Count() - 1].get() == lastRebuild->parsers.back());
}

// What a full rebuild would write when only the noted function was redefined as it was:
// every other function still holds what the last rebuild wrote, so only the redefined
// function's parameters and parser index are written again. They are read through what the
// last rebuild read, as the rest of the input reads them, unless that would look up a name
// the last rebuild did not, which may show a message there.
void RepeatForRedefinition(TParserDeclarations& declarations, TFunktion& f) {
    if (settled->reads->Collected(f) || !settled->argumentParts) {
        try {
            settled->reads->Of(f);
            listsReadAgain = &f;
        } catch (const std::exception&) {
            // The rest of the input meets the cycle and says so.
        }
    }
    CurrentParser = nullptr;
    CurrentParser2 = nullptr;
    if (const auto parser = lastRebuild->parserOf.find(&f); parser != lastRebuild->parserOf.end())
        f.Parser_Index = parser->second;
    if (!ParserList.Empty()) {
        // The lines stand as written; the declarations count them changed all the same.
        declarations.ListChanged(declarations.Functions());
        CurrentParser = ParserList[ParserList.Count() - 1].get();
    }
}

}  // namespace

ParserReuse::ParserReuse() { ++reuseDepth; }

ParserReuse::~ParserReuse() {
    if (--reuseDepth == 0) ForgetReusableParsers();
}

void ForgetReusableParsers() {
    lastRebuild.reset();
    settled.reset();
    redefinition.reset();
}

void NoteRedefinedAsItWas(TFunktion& f, std::uint64_t linesBefore) {
    redefinition.reset();
    if (!settled) return;
    redefinition = Redefinition{&f, platform::ModalWindowsShown(), linesBefore,
                                SharedDeclarations().Functions().Revision(), FunctionList.Count()};
}

std::uint64_t ChangingRebuilds() { return changingRebuilds; }

bool RebuildReadAgain(const TFunktion& f) { return listsReadAgain == &f; }

void RebuildParsers() {
    TParserDeclarations& declarations = SharedDeclarations();
    listsReadAgain = nullptr;
    const std::optional<Redefinition> noted = std::exchange(redefinition, std::nullopt);
    if (OnlyRedefinedAsItWas(declarations, noted)) {
        RepeatForRedefinition(declarations, *noted->function);
        Settle(declarations, std::move(settled->reads), platform::ModalWindowsShown(),
               settled->argumentParts);
        RefreshLegend();
        return;
    }
    ++changingRebuilds;
    settled.reset();
    const std::uint64_t modalWindows = platform::ModalWindowsShown();
    CurrentParser = nullptr;
    CurrentParser2 = nullptr;
    // No function may keep the index of a parser that is gone or now belongs to another.
    for (const auto& f : FunctionList)
        if (f) f->Parser_Index = -1;
    // A cycle is reported once the other functions have their parsers: those in or above the
    // cycle stay without one and raise again wherever their parameters are asked for.
    // Reading parameters looks at no parser and no declaration, so all are read first.
    std::exception_ptr cycle;
    auto reads = std::make_unique<DependenceReads>();
    std::vector<ToCompile> functions;
    for (int i = 0; i < FunctionList.Count(); ++i) {
        TFunktion& f = *FunctionList[i];
        if (f.Status() != sok || !f.Funktion_Valid()) continue;
        try {
            functions.push_back({i, &f, &reads->Of(f)});
        } catch (const std::exception&) {
            if (!cycle) cycle = std::current_exception();
        }
    }
    if (!cycle && CompilesAsLastRebuild(declarations, functions)) {
        RepeatLastRebuild(declarations, functions);
    } else {
        Compile(declarations, functions);
    }
    if (cycle) std::rethrow_exception(cycle);
    Settle(declarations, std::move(reads), modalWindows, AnyCallWithArgumentPart());
    RefreshLegend();
}

void RemoveDestroyedFunctions() {
    for (auto& f : FunctionList) {
        if (!f || f->Status() != sdestroy) continue;
        platform::StringList& lines = SharedDeclarations().Functions();
        const int line = IndexOfDeclaration(lines, f->Funktionsname());
        if (line >= 0) lines.Put(line, "");
        f.reset();
    }
    FunctionList.Pack();
}
