// Definition lines as the function editor takes them: every line goes into the shared
// declarations, then each is inspected, compiled by the program's parser against the
// parameters it uses, turned back into text and evaluated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"
#include "platform/string_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TParserDeclarations declarations;
    platform::StringList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data), size));
    for (int i = 0; i < lines.Count(); ++i) declarations.Functions().Add(lines[i]);
    for (int i = 0; i < lines.Count(); ++i) {
        std::string name;
        std::string rhs;
        platform::StringList variables;
        platform::StringList functions;
        platform::StringList parameters;
        if (TFFormulaKit::inspect(lines[i], name, rhs, variables, functions, parameters) != 0) continue;
        TFFormulaKit parser;
        parser.SetDeclarations(&declarations);
        parser.SetParameters(&parameters);
        parser.SetTerm(lines[i]);
        parser.FlatTerm();
        if (parser.ErrorCode() != 0) continue;
        for (const Extended value : {-1.5L, 0.0L, 2.0L}) {
            for (int v = 0; v < parser.variables().Count(); ++v)
                parser.SetVarValues(parser.variables()[v], value);
            parser.Result();
        }
    }
    return 0;
}
