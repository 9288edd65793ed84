#pragma once

#include <array>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/formula_tables.h"
#include "platform/extended.h"

// A built-in function's value: args holds its arguments in their written order, and
// angleFactor converts radians to the angle unit.
using FunctionRoutine = Extended (*)(const Extended* args, Extended angleFactor);
// A one-argument function applied to each of n values in place.
using BlockRoutine = void (*)(Extended* values, std::size_t n, Extended angleFactor);

struct BuiltInFunction {
    std::string_view name;  // with its "("
    int arity;
    FunctionRoutine routine;
    // Computed with the processor's arithmetic and <cmath> alone: no message, no random
    // draw, no effect besides the value and the floating-point flags. Only these run in
    // blocks, and the evaluator reads the flags after them less often.
    bool computedHere;
    BlockRoutine overBlock;  // for the one-argument functions computed here
};

// Row n is built-in function n (1..76); row 0 and the placeholder 58 have no routine.
extern const std::array<BuiltInFunction, FunctionCount + 1> FunctionTable;

inline bool IsBuiltInFunction(int number) {
    return number > 0 && number <= FunctionCount &&
           FunctionTable[static_cast<std::size_t>(number)].routine != nullptr;
}

// An ordered comparison with a not-a-number value is an invalid operation. Raised here, so
// that no compare instruction the optimiser picks can make it quiet.
inline bool AtLeast(Extended a, Extended b) {
    if (std::isunordered(a, b)) std::feraiseexcept(FE_INVALID);
    return a >= b;
}
