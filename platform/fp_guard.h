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
    bool Failed() const {
#if defined(__x86_64__)
        // What fetestexcept reads, without the call: the x87 status word and the SSE status
        // register, whose failure bits are those of FE_INVALID, FE_DIVBYZERO and FE_OVERFLOW.
        // The memory clobbers keep every computation before the read, as a call would.
        unsigned short x87 = 0;
        unsigned int sse = 0;
        __asm__ __volatile__("fnstsw %0" : "=a"(x87) : : "memory");
        __asm__ __volatile__("stmxcsr %0" : "=m"(sse) : : "memory");
        return ((x87 | sse) & Failures) != 0;
#else
        return std::fetestexcept(Failures) != 0;
#endif
    }

private:
    static constexpr int Failures = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
};

}  // namespace platform
