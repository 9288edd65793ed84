// The engine's globals: the maths library's message and flags, the term preparation's
// verdict, the compiler's last fault, the constant resolution's trail, the differentiation rules and the
// floating-point environment. Left out on purpose: ParserInstanceCount, which counts the parsers alive; each
// test's parsers go with its document, and a count put back would no longer count them.
#include <cfenv>

#include "engine/constant_resolution.h"
#include "engine/differentiation_rules.h"
#include "engine/formula_kit.h"
#include "engine/math_library.h"
#include "engine/term_compiler.h"
#include "engine/term_preparation.h"
#include "support/program_state.h"

namespace {

std::function<void()> SaveEngineState() {
    std::fenv_t environment;
    std::fegetenv(&environment);
    // Captured from the widest alignment down, so that the copy carries no padding.
    return [invalid = InvalidValue, euler = EulerNumber, message = MathMessage, parseMessage = ParseMessage,
            unknown = LastUnknownName, fault = LastTermFault, infoBox = FormulaKitInfoBox,
            rules = DerivationRules, environment, depth = ConstantDepth, ok = MathOk,
            parentheses = ParenthesesOk, headLengths = DerivationHeadLengths] {
        MathMessage = message;
        MathOk = ok;
        InvalidValue = invalid;
        EulerNumber = euler;
        ParenthesesOk = parentheses;
        ParseMessage = parseMessage;
        LastUnknownName = unknown;
        LastTermFault = fault;
        ConstantDepth = depth;
        FormulaKitInfoBox = infoBox;
        DerivationRules = rules;
        DerivationHeadLengths = headLengths;
        std::fesetenv(&environment);
    };
}

const bool kept = KeepStateAcrossTests(SaveEngineState);

}  // namespace
