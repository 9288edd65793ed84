#pragma once

#include <cfenv>

namespace platform {

// Watches the floating-point status flags over a stretch of computation. Invalid
// operation, division by zero and overflow are failures; underflow and inexact are not.
// Inline: the evaluator checks it after every step.
class FpGuard {
public:
    FpGuard() { Reset(); }
    // Clearing the flags is slow and testing them is not, so clear only a pending failure.
    void Reset() {
        if (Failed()) std::feclearexcept(Failures);
    }
    bool Failed() const { return std::fetestexcept(Failures) != 0; }

private:
    static constexpr int Failures = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
};

}  // namespace platform
