/*
 * Wraps the engine's compile and evaluate steps for tests. Compile normalizes a term, clears
 * ParseMessage and compiles it into a code buffer owned by the returned Compiled. Evaluate runs
 * that buffer against values given in the order of the variable names passed to Compile.
 */
#pragma once

// Compiles and evaluates terms the way the parser component drives the engine.

#include <memory>
#include <string>
#include <vector>

#include "engine/code_buffer.h"
#include "engine/evaluator.h"
#include "engine/term_compiler.h"
#include "engine/term_preparation.h"
#include "platform/string_list.h"

namespace engine_test {

struct Compiled {
    int code = 0;
    std::string message;
    int tokenCount = -1;
    std::unique_ptr<TReverse> buffer = std::make_unique<TReverse>();
};

inline Compiled Compile(std::string term, const platform::StringList& vars = {},
                        const platform::StringList& constants = {},
                        const platform::StringList* natives = nullptr, Extended angleFactor = 1) {
    Compiled c;
    NormalizeTerm(term);
    // ParseMessage is a global, and clearing it keeps text from an earlier compile out of this
    // one.
    ParseMessage.clear();
    c.code =
        CompileTerm(term, c.message, c.buffer.get(), constants, &vars, natives, angleFactor, c.tokenCount);
    return c;
}

struct Evaluated {
    Extended value = 0;
    int code = -1;
    std::string message;
};

inline Evaluated Evaluate(const Compiled& compiled, const std::vector<Extended>& values,
                          Extended angleFactor = 1, const platform::StringList* natives = nullptr) {
    Evaluated e;
    e.value = EvaluateCode(*compiled.buffer, values, e.message, angleFactor, e.code, natives);
    return e;
}

}  // namespace engine_test
