#pragma once

#include <boost/math/policies/policy.hpp>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/extended.h"

// What the maths routines share among themselves.
namespace math_support {

inline constexpr Extended Tolerance = 1e-14L;
inline constexpr Extended TinyBound = 1e-100L;
inline constexpr Extended LargeValue = 1e4000L;
inline constexpr Extended EulerGamma = 0.577215664901532860606512090082402431L;
inline constexpr Extended InverseSqrtTwoPi = 0.398942280401432677939946059934381868L;
inline constexpr Extended HalfPi = std::numbers::pi_v<Extended> / 2;

// The fractional part, taken toward zero, so it keeps the sign of x.
Extended Frac(Extended x);

// Leaves message in MathMessage, clears MathOk and gives InvalidValue.
Extended Reject(const std::string& message);

// Raises the floating-point flag that tells the evaluator the operation failed.
Extended Fail(int flag);

// x rounded to the nearest integer, ties to even. False, with FE_INVALID raised, when that
// integer does not fit a signed integer of the given width (16 or 32 bits).
bool RoundToBits(Extended x, int bits, std::int32_t& rounded);

// The rounding error of product = a * b, exactly (Dekker): a * b = product + the result.
// |a| and |b| must lie well inside the range (below about 1e4900).
Extended ProductError(Extended a, Extended b, Extended product);

// Boost.Math neither throws nor sets errno: a failure comes back as NaN or infinity, which
// Checked turns into the floating-point flag the evaluator looks for.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::denorm_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>,
    boost::math::policies::indeterminate_result_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_float<false>, boost::math::policies::promote_double<false>>;

// The value of compute(), a library routine that may raise flags on its way to a sound
// result (an intermediate overflow it recovers from): its own flags are dropped, and a NaN or
// infinite result raises FE_INVALID or FE_OVERFLOW.
template <class Compute>
Extended Checked(Compute compute) {
    std::fexcept_t before;
    std::fegetexceptflag(&before, FE_ALL_EXCEPT);
    // compute reads its arguments from memory only after the flags are saved.
    __asm__ __volatile__("" : : : "memory");
    const Extended value = compute();
    // The flags are restored only once value is in memory.
    __asm__ __volatile__("" : : "m"(value) : "memory");
    std::fesetexceptflag(&before, FE_ALL_EXCEPT);
    if (std::isnan(value)) std::feraiseexcept(FE_INVALID);
    if (std::isinf(value)) std::feraiseexcept(FE_OVERFLOW);
    return value;
}

}  // namespace math_support
