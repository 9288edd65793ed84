#include "model/parser_list.h"

#include <exception>

#include "engine/definition_parser.h"
#include "model/document.h"
#include "model/shared_declarations.h"
#include "model/window_requests.h"

int IndexOfDeclaration(const platform::StringList& lines, const std::string& name) {
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const auto bracket = line.find('(');
        if (bracket != std::string::npos && line.compare(0, bracket, name) == 0) return i;
    }
    return -1;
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

}  // namespace

void RebuildParsers() {
    ParserList.Clear();
    CurrentParser = nullptr;
    CurrentParser2 = nullptr;
    // No function may keep the index of a parser that is gone or now belongs to another.
    for (const auto& f : FunctionList)
        if (f) f->Parser_Index = -1;
    TParserDeclarations& declarations = SharedDeclarations();
    // A cycle is reported once the other functions have their parsers: those in or above the
    // cycle stay without one and raise again wherever their parameters are asked for.
    std::exception_ptr cycle;
    DependenceReads reads;
    for (int i = 0; i < FunctionList.Count(); ++i) {
        TFunktion& f = *FunctionList[i];
        if (f.Status() != sok || !f.Funktion_Valid()) continue;
        const platform::StringList* parameters = nullptr;
        try {
            parameters = &reads.Of(f);
        } catch (const std::exception&) {
            if (!cycle) cycle = std::current_exception();
            continue;
        }
        OwnedParser parser = MakeOwnedParser();
        parser->SetDeclarations(&declarations);
        parser->SetParameters(parameters);
        parser->SetTerm(f.Fullstring());
        PutDeclaration(declarations, i, f.Fullstring());
        f.SetFlatterm(parser->FlatTerm());
        if (parser->ErrorCode() != 0) f.SetFunktion_Valid(false);
        CurrentParser = parser.get();
        f.Parser_Index = ParserList.Add(std::move(parser));
    }
    if (cycle) std::rethrow_exception(cycle);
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
