#pragma once

#include <cstdint>
#include <string>

#include "engine/random_source.h"
#include "platform/extended.h"

// The engine's special functions and the routines behind its integer and logical operators.
//
// A routine that rejects its arguments writes its message to MathMessage, sets MathOk to
// false and returns InvalidValue (0 for GcdFunction, LcmFunction and IfThenElse). A warning
// (Reciprocal, SineIntegral, CosineIntegral) only writes the message and leaves MathOk true.
//
// Every other failure is left to the caller as a raised floating-point flag (<cfenv>), never
// a trap: the routine returns a value and the flags FE_INVALID, FE_DIVBYZERO or FE_OVERFLOW
// tell the evaluator that it failed. This covers the arithmetic itself (GAMMA at a pole,
// ROOT of an even order of a negative number, LN of zero inside CI) and the cases that a
// processor would trap on, which raise a flag explicitly and return InvalidValue:
//   - integer division and remainder by zero: FE_DIVBYZERO;
//   - -2147483648 DIV -1 and MOD -1: FE_INVALID;
//   - an integral argument whose rounded value does not fit the routine's integer width
//     (32 bits for the bit and integer operators, BINO, POISSON, POICUM, GCD, LCM; 16 bits
//     for FAC, ROOT and J): FE_INVALID;
//   - PoissonRandom whose sum can no longer reach the drawn number: FE_INVALID.
// Callers clear the flags before a routine and test them after it (platform::FpGuard).

// The message of the last rejection or warning; the evaluator moves it on and empties it.
extern std::string MathMessage;
// False once a routine has rejected its arguments; the evaluator sets it true before it starts.
extern bool MathOk;
// No value: an x87 pseudo-infinity (sign and exponent all ones, significand all zeros) that
// no arithmetic produces. Compare it with IsInvalidValue, never with ==: any arithmetic or
// comparison on it is an invalid operation.
extern Extended InvalidValue;
// exp(1), the value of the constant E.
extern Extended EulerNumber;

// True when the 10 bytes of value are those of InvalidValue.
bool IsInvalidValue(const Extended& value);

// True when x lies within 1e-14 of an integer.
bool IsIntegral(Extended x);

Extended RandomRange(Extended a, Extended b);
Extended RealModulo(Extended x, Extended m);
Extended BinomialCoefficient(Extended n, Extended k);
Extended BitwiseAnd(Extended a, Extended b);
Extended BitwiseOr(Extended a, Extended b);
Extended BitwiseXor(Extended a, Extended b);
Extended ShiftLeftBits(Extended a, Extended b);
Extended ShiftRightBits(Extended a, Extended b);
Extended IntegerDivision(Extended a, Extended b);
Extended IntegerModulo(Extended a, Extended b);
Extended BitwiseNot(Extended x);
Extended LogicalNot(Extended x);
Extended PoissonProbability(Extended lambda, Extended k);
Extended PoissonCumulative(Extended lambda, Extended k);
Extended PoissonRandom(Extended mu);
Extended RootN(Extended n, Extended x);
Extended GammaFunction(Extended x);
Extended Reciprocal(Extended x);
Extended InverseNormal(Extended p);
Extended HypCotangent(Extended x);
Extended AreaHypCotangent(Extended x);
Extended ArcCotangent(Extended x);
Extended CubeRoot(Extended x);
Extended BesselJ(Extended n, Extended x);
Extended SineIntegral(Extended x);
Extended CosineIntegral(Extended x);
Extended ExponentialIntegral(Extended x);
Extended LogarithmicIntegral(Extended x);
Extended StepFunction(Extended x);
Extended NormalCdf(Extended x);
Extended Signum(Extended x);
Extended Factorial(Extended n);
Extended NormalDensity(Extended x);
Extended IfThenElse(Extended c, Extended a, Extended b);
Extended BoolToValue(bool value);
Extended OddTest(Extended n);
std::int64_t TrialDivisionGcd(std::int32_t a, std::int32_t b);
Extended GcdFunction(Extended a, Extended b);
Extended LcmFunction(Extended a, Extended b);
Extended RampFunction(Extended x, Extended lo, Extended hi);
Extended SawtoothWave(Extended x);
Extended TriangleWave(Extended x);
