#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/special_functions/factorials.hpp>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/engine_messages.h"
#include "engine/math_library.h"
#include "engine/math_support.h"

using namespace math_support;

namespace {

enum class IntegerOperation { And, Or, Xor, ShiftLeft, ShiftRight, Division, Modulo };

std::string IntegerArgumentsMessage(int prefix) {
    return EngineMessage(prefix) + EngineMessage(emIntegerArgumentsRequired);
}

// The shared scheme of the bit and integer operators: both arguments integral, rounded to
// 32 bits, the 32-bit result read as a signed integer.
Extended IntegerOperator(Extended a, Extended b, IntegerOperation operation, int prefix) {
    if (!IsIntegral(a) || !IsIntegral(b)) return Reject(IntegerArgumentsMessage(prefix));
    std::int32_t x;
    std::int32_t y;
    if (!RoundToBits(a, 32, x) || !RoundToBits(b, 32, y)) return InvalidValue;
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    // A processor traps on these two divisions; here they fail the way a floating-point
    // operation does.
    const bool isDivision = operation == IntegerOperation::Division || operation == IntegerOperation::Modulo;
    if (isDivision && y == 0) return Fail(FE_DIVBYZERO);
    if (isDivision && x == std::numeric_limits<std::int32_t>::min() && y == -1) return Fail(FE_INVALID);
    switch (operation) {
        case IntegerOperation::And:
            return static_cast<std::int32_t>(ux & uy);
        case IntegerOperation::Or:
            return static_cast<std::int32_t>(ux | uy);
        case IntegerOperation::Xor:
            return static_cast<std::int32_t>(ux ^ uy);
        case IntegerOperation::ShiftLeft:
            return static_cast<std::int32_t>(ux << (uy % 32));
        case IntegerOperation::ShiftRight:
            return static_cast<std::int32_t>(ux >> (uy % 32));
        case IntegerOperation::Division:
            return x / y;
        case IntegerOperation::Modulo:
            return x % y;
    }
    return InvalidValue;
}

}  // namespace

Extended BitwiseAnd(Extended a, Extended b) {
    return IntegerOperator(a, b, IntegerOperation::And, emBitwiseAnd);
}

Extended BitwiseOr(Extended a, Extended b) {
    return IntegerOperator(a, b, IntegerOperation::Or, emBitwiseOr);
}

Extended BitwiseXor(Extended a, Extended b) {
    return IntegerOperator(a, b, IntegerOperation::Xor, emBitwiseXor);
}

Extended ShiftLeftBits(Extended a, Extended b) {
    return IntegerOperator(a, b, IntegerOperation::ShiftLeft, emShiftLeft);
}

Extended ShiftRightBits(Extended a, Extended b) {
    return IntegerOperator(a, b, IntegerOperation::ShiftRight, emShiftRight);
}

Extended IntegerDivision(Extended a, Extended b) {
    return IntegerOperator(a, b, IntegerOperation::Division, emIntegerDivision);
}

Extended IntegerModulo(Extended a, Extended b) {
    return IntegerOperator(a, b, IntegerOperation::Modulo, emModulo);
}

Extended BitwiseNot(Extended x) {
    if (!IsIntegral(x)) return Reject(EngineMessage(emBitwiseNot));
    std::int32_t value;
    if (!RoundToBits(x, 32, value)) return InvalidValue;
    return ~value;
}

Extended LogicalNot(Extended x) {
    if (x == 1) return 0;
    if (x == 0) return 1;
    return Reject(EngineMessage(emLogicalNot) + EngineMessage(emBooleanArgumentRequired));
}

Extended OddTest(Extended n) {
    if (!IsIntegral(n)) return Reject(EngineMessage(emOddIntegerRequired));
    // fmod is exact, so the parity holds for every magnitude.
    return std::fmod(std::nearbyint(n), 2) != 0 ? 1 : 0;
}

Extended Factorial(Extended n) {
    if (!IsIntegral(n)) return Reject(EngineMessage(emFactorial) + EngineMessage(emMustBeNatural));
    std::int32_t m;
    if (!RoundToBits(n, 16, m)) return InvalidValue;
    if (m <= 1) return 1;
    return Checked([&] { return boost::math::factorial<Extended>(static_cast<unsigned>(m), QuietPolicy()); });
}

namespace {

// n! / (k! (n - k)!) for 0 < k <= n/2 as the product of (n - k + i)/i over i = 1 to k. The
// factors are gathered exactly in 64-bit integers and the ratio of the two is taken only when
// one is full, so only a few roundings fall on the result. Every ratio is at least 1, so
// nothing overflows on the way to a finite result; beyond k = 16384 the result exceeds
// 2^16384 and has overflowed, which ends the loop.
Extended BinomialProduct(std::int64_t n, std::int64_t k) {
    Extended r = 1;
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
    for (std::int64_t i = 1; i <= k; ++i) {
        const std::int64_t factor = n - k + i;
        std::int64_t nextNumerator;
        std::int64_t nextDenominator;
        if (__builtin_mul_overflow(numerator, factor, &nextNumerator) ||
            __builtin_mul_overflow(denominator, i, &nextDenominator)) {
            r = r * (static_cast<Extended>(numerator) / static_cast<Extended>(denominator));
            if (std::isinf(r)) return r;
            numerator = factor;
            denominator = i;
        } else {
            numerator = nextNumerator;
            denominator = nextDenominator;
        }
    }
    return r * (static_cast<Extended>(numerator) / static_cast<Extended>(denominator));
}

}  // namespace

Extended BinomialCoefficient(Extended n, Extended k) {
    if (!IsIntegral(n) || !IsIntegral(k)) {
        return Reject(EngineMessage(emBinomialCoefficient) + EngineMessage(emIntegerArgumentsRequired));
    }
    std::int32_t bigN;
    std::int32_t bigK;
    if (!RoundToBits(n, 32, bigN) || !RoundToBits(k, 32, bigK)) return InvalidValue;
    if (bigK > bigN)
        return Reject(EngineMessage(emBinomialCoefficient) + EngineMessage(emSecondArgumentSmaller));
    if (bigK > bigN / 2.0L) bigK = bigN - bigK;
    // A negative K gives 1, as 1/K! with no factor after it does (so BINO(5;-1) = 1).
    if (bigK <= 0) return 1;
    return Checked([&] {
        // Up to 170! the factorials are tabled, correctly rounded, and give the result in
        // three roundings.
        if (static_cast<unsigned>(bigN) <= boost::math::max_factorial<Extended>::value) {
            return boost::math::binomial_coefficient<Extended>(static_cast<unsigned>(bigN),
                                                               static_cast<unsigned>(bigK), QuietPolicy());
        }
        return BinomialProduct(bigN, bigK);
    });
}

std::int64_t TrialDivisionGcd(std::int32_t a, std::int32_t b) {
    // Trial division up to the root of what is left of a: a remainder above 1 is then a
    // prime. Bounded by the root of a, never by the root of a*b.
    std::int64_t restA = a;
    std::int64_t restB = b;
    std::int64_t g = 1;
    for (std::int64_t d = 2; d * d <= restA; ++d) {
        while (restA % d == 0) {
            restA /= d;
            if (restB % d == 0) {
                restB /= d;
                g *= d;
            }
        }
    }
    if (restA > 1 && restB % restA == 0) g *= restA;
    return g;
}

namespace {

// GCD and LCM reject with their result 0, not InvalidValue.
Extended RejectWithZero(int prefix, int suffix) {
    Reject(EngineMessage(prefix) + EngineMessage(suffix));
    return 0;
}

// Both arguments integral and positive after rounding to 32 bits, else false with the
// routine's rejection done.
bool NaturalArguments(Extended a, Extended b, int prefix, std::int32_t& x, std::int32_t& y,
                      Extended& rejected) {
    rejected = 0;
    if (!IsIntegral(a) || !IsIntegral(b)) {
        rejected = RejectWithZero(prefix, emIntegerArgumentsRequired);
        return false;
    }
    if (!RoundToBits(a, 32, x) || !RoundToBits(b, 32, y)) {
        rejected = InvalidValue;
        return false;
    }
    if (x <= 0 || y <= 0) {
        rejected = RejectWithZero(prefix, emMustBeNatural);
        return false;
    }
    return true;
}

}  // namespace

Extended GcdFunction(Extended a, Extended b) {
    std::int32_t x;
    std::int32_t y;
    Extended rejected;
    if (!NaturalArguments(a, b, emGcd, x, y, rejected)) return rejected;
    return static_cast<Extended>(TrialDivisionGcd(y, x));
}

Extended LcmFunction(Extended a, Extended b) {
    std::int32_t x;
    std::int32_t y;
    Extended rejected;
    if (!NaturalArguments(a, b, emLcm, x, y, rejected)) return rejected;
    // The product of two 32-bit values always fits 64 bits.
    return static_cast<Extended>(std::int64_t{x} * y / TrialDivisionGcd(y, x));
}
