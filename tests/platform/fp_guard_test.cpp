/*
 * Checks which floating-point exceptions an FpGuard reports through Failed(). Invalid operations,
 * division by zero and overflow count as failures. Underflow, inexact results and arithmetic that
 * merely carries an infinity along do not.
 */
#include "platform/fp_guard.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/extended.h"

namespace {

// Keeps the compiler from folding the operations away, so the flags are really raised.
volatile Extended zero = 0.0L;
volatile Extended one = 1.0L;
volatile Extended huge = std::numeric_limits<Extended>::max();
volatile Extended tiny = std::numeric_limits<Extended>::min();
volatile Extended infinity = std::numeric_limits<Extended>::infinity();

TEST(FpGuard, FailsOnInvalidDivisionByZeroAndOverflowOnly) {
    struct Case {
        const char* what;
        Extended (*compute)();
        bool failed;
    } cases[] = {
        {"1/0", [] { return one / zero; }, true},
        {"0/0", [] { return zero / zero; }, true},
        {"max*2", [] { return huge * 2; }, true},
        {"inf-inf", [] { return infinity - infinity; }, true},
        {"inf+1", [] { return infinity + one; }, false},
        {"min/3 (underflow)", [] { return tiny / 3; }, false},
        {"1/3 (inexact)", [] { return one / 3; }, false},
    };
    for (const auto& c : cases) {
        // A new guard for each case, built before its computation, so each expectation concerns
        // only the flags of its own case.
        platform::FpGuard guard;
        // Storing into a volatile keeps the operation between the guard's construction and the
        // Failed() check.
        volatile Extended result = c.compute();
        (void)result;
        EXPECT_EQ(guard.Failed(), c.failed) << c.what;
    }
}

}  // namespace
