#pragma once

#include <cstdint>
#include <numbers>
#include <string>

#include "platform/extended.h"

// What the maths routines share among themselves.
namespace math_support {

inline constexpr Extended Tolerance = 1e-14L;
inline constexpr Extended TinyBound = 1e-100L;
inline constexpr Extended LargeValue = 1e4000L;
inline constexpr Extended EulerGamma = 0.5772156649015323L;
inline constexpr Extended InverseSqrtTwoPi = 0.398942280401433L;
inline constexpr Extended HalfPi = std::numbers::pi_v<Extended> / 2;
inline constexpr Extended QuarterPi = std::numbers::pi_v<Extended> / 4;
inline constexpr Extended TwoOverPi = 2 * std::numbers::inv_pi_v<Extended>;
inline constexpr int GammaFactorCount = 100000;

// The fractional part, taken toward zero, so it keeps the sign of x.
Extended Frac(Extended x);

// Leaves message in MathMessage, clears MathOk and gives InvalidValue.
Extended Reject(const std::string& message);

// Raises the floating-point flag that tells the evaluator the operation failed.
Extended Fail(int flag);

// x rounded to the nearest integer, ties to even. False, with FE_INVALID raised, when that
// integer does not fit a signed integer of the given width (16 or 32 bits).
bool RoundToBits(Extended x, int bits, std::int32_t& rounded);

}  // namespace math_support
