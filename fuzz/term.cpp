// A typed term, analysed against a few user functions and constants, then evaluated at a
// few values of the variables.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/formula_kit.h"
#include "engine/parser_declarations.h"

namespace {

// Built once per process and shared by every input: the static lambda fills the declarations on
// the first call only. The functions call each other (H uses F and G) and M uses K.
TParserDeclarations& Declarations() {
    static TParserDeclarations declarations;
    static const bool filled = [] {
        for (const char* line : {"F(X)=X*X+1", "G(A,B)=A-B*SIN(A)", "H(X)=F(G(X,2))/X", "P(T;U;V)=T^U+V"})
            declarations.Functions().Add(line);
        declarations.Constants().Add("K=2.5");
        declarations.Constants().Add("M=K*PI");
        return true;
    }();
    (void)filled;
    return declarations;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFormulaKit parser;
    parser.SetDeclarations(&Declarations());
    parser.SetTerm(std::string(reinterpret_cast<const char*>(data), size));
    parser.FlatTerm();
    // A term the analysis refuses is not evaluated.
    if (parser.ErrorCode() != 0) return 0;
    // X takes each of five values and T its negation, and the term is evaluated once for each
    // pair.
    for (const Extended x : {-2.5L, 0.0L, 0.5L, 3.0L, 1e300L}) {
        parser.SetVarValues("X", x);
        parser.SetVarValues("T", -x);
        parser.Result();
    }
    return 0;
}
