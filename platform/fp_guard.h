#pragma once

#include <cfenv>

namespace platform {

// Watches the floating-point status flags over a stretch of computation. Invalid
// operation, division by zero and overflow are failures; underflow and inexact are not.
// Inline: the evaluator checks it after every step.
class FpGuard {
public:
    FpGuard() { Reset(); }
    void Reset() { std::feclearexcept(FE_ALL_EXCEPT); }
    bool Failed() const { return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0; }
};

}  // namespace platform
