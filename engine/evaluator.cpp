#include "engine/evaluator.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "engine/engine_messages.h"
#include "engine/formula_tables.h"
#include "engine/math_library.h"
#include "engine/native_function.h"
#include "engine/random_source.h"
#include "platform/fp_guard.h"

namespace {

struct Evaluation {
    Extended stack[CodeRecordCount];  // entry k + 1 of the value stack is stack[k]
    int height = 0;
    Extended angleFactor = 1;
    const platform::StringList* natives = nullptr;
    std::string* errorMsg = nullptr;
    platform::FpGuard guard;
};

// Operations computed here with the processor's arithmetic alone have no effect besides
// their value, so their floating-point failures are noticed at the next operation that has
// one (a maths routine, a random draw, a native call) or at the end: the evaluation fails
// the same way, and the flags are read far less often.
bool ComputedHere(int operatorCode) {
    return operatorCode <= opPower || (operatorCode >= opEqual && operatorCode <= opLess);
}

// The built-in functions computed here with <cmath> alone.
constexpr std::array<int, 32> FunctionsComputedHere = {1,  2,  3,  4,  5,  6,  7,  8,  13, 14, 15,
                                                       16, 17, 18, 21, 28, 29, 31, 32, 38, 39, 43,
                                                       45, 46, 48, 50, 55, 61, 62, 64, 70, 71};
constexpr auto FunctionComputedHere = [] {
    std::array<bool, FunctionCount + 1> computedHere{};
    for (int number : FunctionsComputedHere) computedHere[static_cast<std::size_t>(number)] = true;
    return computedHere;
}();

// SIN, EXP, SQRT and the like: computed here from the top of the stack alone.
bool IsPlainOneArgument(int number) {
    return number > 0 && number <= FunctionCount && FunctionComputedHere[static_cast<std::size_t>(number)] &&
           FunctionArity(number) == 1;
}

// The flags are read after value is in memory, so the computation cannot move past the test.
bool Failed(const Evaluation& e, const Extended& value) {
    __asm__ __volatile__("" : : "m"(value));
    return e.guard.Failed();
}

// The flags are read after every value on the stack is in memory.
bool FailureLeft(const Evaluation& e) {
    __asm__ __volatile__("" : : "m"(e.stack) : "memory");
    return e.guard.Failed();
}

void FailNotDefined(Evaluation& e) {
    MathOk = false;
    *e.errorMsg = EngineMessage(emNotDefinedForArgument);
}

// Before an operation with an effect: a failure already raised ends the evaluation first.
bool FailurePending(Evaluation& e) {
    if (!e.guard.Failed()) return false;
    FailNotDefined(e);
    return true;
}

void MoveMathMessage(Evaluation& e) {
    if (!MathMessage.empty() || !e.errorMsg->empty()) {
        *e.errorMsg = MathMessage;
        MathMessage.clear();
    }
}

void FailMissingOperand(Evaluation& e) {
    MathOk = false;
    *e.errorMsg = EngineMessage(emMissingOrWrongOperand);
}

// An ordered comparison with a not-a-number value is an invalid operation. Raised here, so
// that no compare instruction the optimiser picks can make it quiet.
bool AtLeast(Extended a, Extended b) {
    if (std::isunordered(a, b)) std::feraiseexcept(FE_INVALID);
    return a >= b;
}

// rint, not trunc or a cast: on a whole number they agree, and they leave the x87 control
// word alone, whose every change stalls the processor.
bool IsWholeExponent(Extended b) { return std::rint(b) == b && std::fabs(b) <= 2147483647.0L; }

std::uint32_t WholeExponentBits(Extended b) { return static_cast<std::uint32_t>(std::lrint(std::fabs(b))); }

// a^bits by repeated squaring, or its reciprocal.
[[gnu::always_inline]] inline Extended WholePower(Extended a, std::uint32_t bits, bool negative) {
    Extended product = 1;
    Extended square = a;
    while (bits != 0) {
        if (bits & 1u) product *= square;
        bits >>= 1;
        if (bits != 0) square *= square;
    }
    return negative ? 1 / product : product;
}

// A whole exponent multiplies by repeated squaring, so (-2)^3 is -8 and 0^0 is 1.
Extended Power(Extended a, Extended b) {
    if (IsWholeExponent(b)) return WholePower(a, WholeExponentBits(b), b < 0);
    if (a == 0) return 0;
    return std::exp(b * std::log(a));
}

// - + * / ^: the operators the evaluation loop also computes itself. Inlined, so that the
// values stay in registers: a call would pass them through memory.
bool IsArithmetic(int code) { return (code >= opMinus && code <= opDivide) || code == opPower; }

[[gnu::always_inline]] inline Extended Arithmetic(int code, Extended a, Extended b) {
    switch (code) {
        case opMinus:
            return a - b;
        case opPlus:
            return a + b;
        case opTimes:
            return a * b;
        case opDivide:
            return a / b;
        default:
            return Power(a, b);
    }
}

Extended OperatorValue(int code, Extended a, Extended b) {
    switch (code) {
        case opMinus:
        case opPlus:
        case opTimes:
        case opDivide:
        case opPower:
            return Arithmetic(code, a, b);
        case opNegate:
            return -b;
        case opBitAnd:
            return BitwiseAnd(a, b);
        case opIntegerDivide:
            return IntegerDivision(a, b);
        case opShiftLeft:
            return ShiftLeftBits(a, b);
        case opBitOr:
            return BitwiseOr(a, b);
        case opShiftRight:
            return ShiftRightBits(a, b);
        case opBinomial:
            return BinomialCoefficient(a, b);
        case opBitXor:
            return BitwiseXor(a, b);
        case opIntegerModulo:
            return IntegerModulo(a, b);
        case opEqual:
            return BoolToValue(a == b);
        case opUnequal:
            return BoolToValue(a != b);
        case opAtLeast:
            return BoolToValue(AtLeast(a, b));
        case opAtMost:
            return BoolToValue(AtLeast(b, a));
        case opGreater:
            return BoolToValue(!AtLeast(b, a));
        case opLess:
            return BoolToValue(!AtLeast(a, b));
        default:
            return BitwiseNot(b);
    }
}

void ApplyOperator(Evaluation& e, int code) {
    if (code < opMinus || code > opBitNot) return FailMissingOperand(e);
    const int taken = code == opNegate || code == opBitNot ? 1 : 2;
    if (e.height < taken) return FailMissingOperand(e);
    Extended& a = e.stack[e.height - taken];
    const bool computedHere = ComputedHere(code);
    if (!computedHere && FailurePending(e)) return;
    const Extended value = OperatorValue(code, a, e.stack[e.height - 1]);
    if (!computedHere && Failed(e, value)) return FailNotDefined(e);
    a = value;
    e.height -= taken - 1;
    MoveMathMessage(e);
}

Extended Cabs(Extended a, Extended b) {
    const Extended x = std::fabs(a);
    const Extended y = std::fabs(b);
    const Extended larger = x >= y ? x : y;
    const Extended smaller = x >= y ? y : x;
    if (larger == 0) return 0;
    const Extended ratio = smaller / larger;
    return larger * std::sqrt(1 + ratio * ratio);
}

Extended Artanh(Extended x) {
    if (std::fabs(x - 1) <= 1e-16L) return HUGE_VALL;
    if (std::fabs(x + 1) <= 1e-16L) return -HUGE_VALL;
    return std::atanh(x);
}

// Beyond this e^|x| overflows while sinh and cosh, about e^|x| / 2, still fit.
constexpr Extended ExpOverflowStart = 11356.0L;

// e^|x| / 2 as (e^(|x|/2) / 2) e^(|x|/2), which stays in range up to the largest cosh.
Extended HalfExpOfMagnitude(Extended x) {
    const Extended root = std::exp(std::fabs(x) / 2);
    return root / 2 * root;
}

// Near 0 from e^|x| - 1 itself, so that e^x - e^-x does not cancel.
Extended Sinh(Extended x) {
    const Extended magnitude = std::fabs(x);
    if (magnitude <= 1e-16L) return 0;
    if (magnitude < 1) {
        const Extended grown = std::expm1(magnitude);
        return std::copysign((grown + grown / (grown + 1)) / 2, x);
    }
    if (magnitude > ExpOverflowStart) return std::copysign(HalfExpOfMagnitude(x), x);
    return (std::exp(x) - std::exp(-x)) / 2;
}

Extended Cosh(Extended x) {
    const Extended magnitude = std::fabs(x);
    if (magnitude <= 1e-16L) return 1;
    if (magnitude > ExpOverflowStart) return HalfExpOfMagnitude(x);
    return (std::exp(x) + std::exp(-x)) / 2;
}

// Signed 32-bit results wrap; from 2^63 on the conversion itself fails.
Extended WrappedInt32(Extended whole) { return static_cast<std::int32_t>(std::llrint(whole)); }

// The polar method: two uniform draws per try until they fall inside the unit circle.
// The centre itself is drawn again too: ln 0 / 0 would fail a sound evaluation.
Extended GaussRandom(Extended mean, Extended deviation) {
    Extended u = 0;
    Extended s = 0;
    do {
        u = 2 * RandomUniform() - 1;
        const Extended v = 2 * RandomUniform() - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    return mean + deviation * u * std::sqrt(-2 * std::log(s) / s);
}

// a, b and c are the arguments in their written order; f converts radians to the angle unit.
Extended FunctionValue(int number, const Extended* args, Extended f) {
    const Extended a = args[0];
    const Extended x = a;
    switch (number) {
        case 1:
            return Cabs(a, args[1]);
        case 2:
            return std::sqrt(x);
        case 3:
            return std::log(x);
        case 4:
            return std::exp(x);
        case 5:
            return std::atan2(x, std::sqrt(1 - x * x)) / f;
        case 6:
            return std::atan2(std::sqrt((1 + x) * (1 - x)), x) / f;
        case 7:
            return std::atan(x) / f;
        case 8:
            return Artanh(x);
        case 9:
            return Reciprocal(x);
        case 10:
            return InverseNormal(x);
        case 11:
            return Signum(x);
        case 12:
            return CubeRoot(x);
        case 13:
            // ln(x + sqrt(x^2 + 1)) without its cancellation for large negative and small x.
            return std::asinh(x);
        case 14:
            return std::acosh(x);
        case 15:
            return Sinh(x);
        case 16:
            return Cosh(x);
        case 17:
            return std::fabs(x) > 23 ? (x > 0 ? 1 : -1) : std::tanh(x);
        case 18:
            return std::tan(x * f);
        case 19:
            return NormalCdf(x);
        case 20:
            return NormalDensity(x);
        case 21:
            return std::log10(x);
        case 22:
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:
            return BesselJ(number - 22, x);
        case 28:
            return std::sin(x * f);
        case 29:
            return std::cos(x * f);
        case 30:
            return StepFunction(x);
        case 31:
            return x - std::trunc(x);
        case 32:
            return std::trunc(x);
        case 33:
            return SineIntegral(x);
        case 34:
            return CosineIntegral(x);
        case 35:
            return ExponentialIntegral(x);
        case 36:
            return LogarithmicIntegral(x);
        case 37:
            return GammaFunction(x);
        case 38:
            return std::log2(x);
        case 39:
            return x * x;
        case 40:
            return ArcCotangent(x) / f;
        case 41:
            return AreaHypCotangent(x);
        case 42:
            return HypCotangent(x);
        case 43:
            return 1 / std::tan(x * f);
        case 44:
            return RandomUniform() * x;
        case 45:
            return AtLeast(a, args[1]) ? a : args[1];
        case 46:
            return AtLeast(args[1], a) ? a : args[1];
        case 47:
            return RootN(a, args[1]);
        case 48:
            return std::log2(args[1]) / std::log2(a);
        case 49:
            return BesselJ(a, args[1]);
        case 50:
            return std::atan2(a, args[1]) / f;
        case 51:
            return PoissonProbability(a, args[1]);
        case 52:
            return a + args[1] * InverseNormal(RandomRange(0.16L, 0.84L));
        case 53:
            return RealModulo(a, args[1]);
        case 54:
            return BinomialCoefficient(a, args[1]);
        case 55:
            return std::fabs(x);
        case 56:
            return Factorial(x);
        case 57:
            return BitwiseNot(x);
        case 59:
            return IfThenElse(a, args[1], args[2]);
        case 60:
            return LogicalNot(x);
        case 61:
            return WrappedInt32(std::ceil(x));
        case 62:
            return WrappedInt32(std::floor(x));
        case 63:
            return OddTest(x);
        case 64:
            return static_cast<Extended>(std::llrint(x));
        case 65:
            return PoissonRandom(x);
        case 66:
            return RandomRange(a, args[1]);
        case 67:
            return PoissonCumulative(a, args[1]);
        case 68:
            return GcdFunction(a, args[1]);
        case 69:
            return LcmFunction(a, args[1]);
        case 70:
            return 1 / std::sin(x * f);
        case 71:
            return 1 / std::cos(x * f);
        case 72:
            return RampFunction(a, args[1], args[2]);
        case 73:
            return TriangleWave(x);
        case 74:
            return SawtoothWave(x);
        case 75:
            return Signum(std::sin(x));
        default:
            return GaussRandom(a, args[1]);  // 76, the last one
    }
}

const TFunction1* NativeFunction(const platform::StringList* natives, int index) {
    if (natives == nullptr || index >= natives->Count()) return nullptr;
    return std::any_cast<TFunction1>(&natives->Object(index));
}

// A native function takes one value, rounded to double precision.
void ApplyNative(Evaluation& e, int index) {
    if (e.height < 1) return FailMissingOperand(e);
    if (FailurePending(e)) return;
    Extended& x = e.stack[e.height - 1];
    const TFunction1* function = NativeFunction(e.natives, index);
    bool failed = function == nullptr || *function == nullptr;
    if (!failed) {
        try {
            const Extended value = (*function)(static_cast<double>(x));
            failed = Failed(e, value);
            if (!failed) x = value;
        } catch (...) {
            failed = true;
        }
    }
    if (failed) {
        MathOk = false;
        MathMessage = EngineMessage(emNotDefinedForArgument);
    }
    MoveMathMessage(e);
}

void ApplyFunction(Evaluation& e, int number) {
    if (number <= 0) return ApplyNative(e, -number);
    const int taken = FunctionArity(number);
    if (e.height < taken) return FailMissingOperand(e);
    Extended* args = &e.stack[e.height - taken];
    if (number == 58 || number > FunctionCount) {
        MathOk = false;
        MathMessage = EngineMessage(emNotImplemented);
    } else {
        const bool computedHere = FunctionComputedHere[static_cast<std::size_t>(number)];
        if (!computedHere && FailurePending(e)) return;
        const Extended value = FunctionValue(number, args, e.angleFactor);
        if (!computedHere && Failed(e, value)) {
            MathOk = false;
            MathMessage = EngineMessage(emNotDefinedForArgument);
        } else {
            args[0] = value;
            e.height -= taken - 1;
        }
    }
    MoveMathMessage(e);
}

}  // namespace

Extended EvaluateCode(const TReverse* Code, std::span<const Extended> VarValues, std::string& ErrorMsg,
                      Extended AngleFactor, int& ErrCode, const platform::StringList* NativeList) {
    ErrorMsg.clear();
    // A message an earlier evaluation left behind on a failure belongs to that one.
    MathMessage.clear();
    MathOk = true;
    ErrCode = 0;
    Evaluation e;
    e.angleFactor = AngleFactor;
    e.natives = NativeList;
    e.errorMsg = &ErrorMsg;
    const umk* const last = &Code->back();
    // The top of the value stack stays in top while plain arithmetic runs, so that a value
    // just computed is not stored and loaded again (80-bit reloads stall); every other
    // operation finds it on the stack.
    Extended top = 0;
    const auto flush = [&] {
        if (e.height > 0) e.stack[e.height - 1] = top;
    };
    const auto reload = [&] {
        if (e.height > 0) top = e.stack[e.height - 1];
    };
    for (const umk* record = Code->data(); record->calccase != Tcalccase::stop && MathOk; ++record) {
        switch (record->calccase) {
            case Tcalccase::number:
            case Tcalccase::variable: {
                const bool isVariable = record->calccase == Tcalccase::variable;
                if (isVariable && static_cast<std::size_t>(record->nr) >= VarValues.size()) {
                    FailMissingOperand(e);
                    break;
                }
                const Extended operand =
                    isVariable ? VarValues[static_cast<std::size_t>(record->nr)] : record->wert;
                // An operand its arithmetic operator follows at once is applied to the top.
                const umk* next = record + 1;
                if (record != last && e.height >= 1 && next->calccase == Tcalccase::moperator &&
                    IsArithmetic(next->nr)) {
                    top = Arithmetic(next->nr, top, operand);
                    record = next;
                    MoveMathMessage(e);
                } else {
                    flush();
                    top = operand;
                    ++e.height;
                }
                break;
            }
            case Tcalccase::moperator:
                if (IsArithmetic(record->nr) && e.height >= 2) {
                    top = Arithmetic(record->nr, e.stack[e.height - 2], top);
                    --e.height;
                    MoveMathMessage(e);
                } else if (record->nr == opNegate && e.height >= 1) {
                    top = -top;
                    MoveMathMessage(e);
                } else {
                    flush();
                    ApplyOperator(e, record->nr);
                    reload();
                }
                break;
            case Tcalccase::mfunction:
                if (IsPlainOneArgument(record->nr) && e.height >= 1) {
                    top = FunctionValue(record->nr, &top, e.angleFactor);
                    MoveMathMessage(e);
                } else {
                    flush();
                    ApplyFunction(e, record->nr);
                    reload();
                }
                break;
            default:
                break;
        }
        if (record == last) {
            MathOk = false;
            ErrorMsg = EngineMessage(emStackOverflow);
            break;
        }
    }
    flush();
    // A failure raised by an operation computed here came before anything noticed after it.
    if (FailureLeft(e)) {
        FailNotDefined(e);
    } else if (MathOk && e.height == 0) {
        FailMissingOperand(e);
    }
    if (!MathOk) {
        ErrCode = 7;
        return 0;
    }
    return e.stack[0];
}

namespace {

bool RunsInBlocks(const umk& record) {
    switch (record.calccase) {
        case Tcalccase::number:
            return true;
        case Tcalccase::variable:
            return record.nr >= 0;
        case Tcalccase::moperator:
            return record.nr >= opMinus && ComputedHere(record.nr);
        case Tcalccase::mfunction:
            return record.nr > 0 && record.nr <= FunctionCount &&
                   FunctionComputedHere[static_cast<std::size_t>(record.nr)];
        default:
            return false;
    }
}

int Taken(const umk& record) {
    if (record.calccase == Tcalccase::mfunction) return FunctionArity(record.nr);
    return record.nr == opNegate ? 1 : 2;
}

// A fused step on the top: its operand applied by its arithmetic operator, at every point.
template <class Operand>
void ApplyFused(const BlockProgram::Step& step, Extended* top, std::size_t n, Operand operand) {
    if (step.wholePower) {
        for (std::size_t i = 0; i < n; ++i) top[i] = WholePower(top[i], step.powerBits, step.negativePower);
        return;
    }
    switch (step.code) {
        case opMinus:
            for (std::size_t i = 0; i < n; ++i) top[i] = top[i] - operand(i);
            break;
        case opPlus:
            for (std::size_t i = 0; i < n; ++i) top[i] = top[i] + operand(i);
            break;
        case opTimes:
            for (std::size_t i = 0; i < n; ++i) top[i] = top[i] * operand(i);
            break;
        case opDivide:
            for (std::size_t i = 0; i < n; ++i) top[i] = top[i] / operand(i);
            break;
        default:
            for (std::size_t i = 0; i < n; ++i) top[i] = Power(top[i], operand(i));
            break;
    }
}

}  // namespace

BlockProgram PrepareBlockProgram(const TReverse& Code) {
    BlockProgram program;
    std::size_t height = 0;
    std::size_t depth = 0;
    for (std::size_t k = 0; k < Code.size(); ++k) {
        const umk& record = Code[k];
        if (record.calccase == Tcalccase::stop) {
            if (height == 0) break;
            program.depth = depth;
            program.stack.resize(depth * BlockSize);
            return program;
        }
        if (!RunsInBlocks(record)) break;
        using Op = BlockProgram::Op;
        if (record.calccase == Tcalccase::number || record.calccase == Tcalccase::variable) {
            const bool isVariable = record.calccase == Tcalccase::variable;
            BlockProgram::Step step{isVariable ? Op::PushVariable : Op::PushNumber, 0, false,
                                    isVariable ? static_cast<std::size_t>(record.nr) : 0, record.wert};
            if (isVariable) program.variableCount = std::max(program.variableCount, step.variable + 1);
            // As EvaluateCode does: an operand its arithmetic operator follows is applied at once.
            if (k + 1 < Code.size() && height >= 1 && Code[k + 1].calccase == Tcalccase::moperator &&
                IsArithmetic(Code[k + 1].nr)) {
                step.fused = true;
                step.code = Code[k + 1].nr;
                if (step.code == opPower && !isVariable && IsWholeExponent(step.number)) {
                    step.wholePower = true;
                    step.negativePower = step.number < 0;
                    step.powerBits = WholeExponentBits(step.number);
                }
                ++k;
            } else {
                depth = std::max(depth, ++height);
            }
            program.steps.push_back(step);
            continue;
        }
        const auto taken = static_cast<std::size_t>(Taken(record));
        if (height < taken) break;
        height -= taken - 1;
        program.steps.push_back({record.calccase == Tcalccase::moperator ? Op::Operator : Op::Function, record.nr,
                                 false, 0, 0});
    }
    return {};
}

bool EvaluateBlock(BlockProgram& program, std::span<const Extended> VarValues, std::size_t sample,
                   std::span<const Extended> xs, Extended* values, Extended AngleFactor) {
    MathMessage.clear();
    MathOk = true;
    if (program.depth == 0 || program.variableCount > VarValues.size() || xs.size() > BlockSize) return false;
    platform::FpGuard guard;
    const std::size_t n = xs.size();
    Extended* const stack = program.stack.data();
    std::size_t height = 0;
    const auto column = [&](std::size_t fromTop) { return stack + (height - fromTop) * BlockSize; };
    for (const BlockProgram::Step& step : program.steps) {
        if (step.fused) {
            Extended* top = column(1);
            if (step.op == BlockProgram::Op::PushVariable && step.variable == sample) {
                ApplyFused(step, top, n, [&](std::size_t i) { return xs[i]; });
            } else {
                // A copy: the stores to the stack could otherwise be the operand's memory.
                const Extended value = step.op == BlockProgram::Op::PushNumber ? step.number : VarValues[step.variable];
                ApplyFused(step, top, n, [value](std::size_t) { return value; });
            }
            continue;
        }
        switch (step.op) {
            case BlockProgram::Op::PushNumber:
            case BlockProgram::Op::PushVariable: {
                ++height;
                Extended* top = column(1);
                if (step.op == BlockProgram::Op::PushVariable && step.variable == sample) {
                    std::copy_n(xs.data(), n, top);
                } else {
                    std::fill_n(top, n, step.op == BlockProgram::Op::PushNumber ? step.number : VarValues[step.variable]);
                }
                break;
            }
            case BlockProgram::Op::Operator: {
                if (step.code == opNegate) {
                    Extended* top = column(1);
                    for (std::size_t i = 0; i < n; ++i) top[i] = -top[i];
                    break;
                }
                Extended* a = column(2);
                const Extended* b = column(1);
                if (IsArithmetic(step.code)) {
                    for (std::size_t i = 0; i < n; ++i) a[i] = Arithmetic(step.code, a[i], b[i]);
                } else {
                    for (std::size_t i = 0; i < n; ++i) a[i] = OperatorValue(step.code, a[i], b[i]);
                }
                --height;
                break;
            }
            case BlockProgram::Op::Function: {
                const auto taken = static_cast<std::size_t>(FunctionArity(step.code));
                Extended* first = column(taken);
                if (taken == 1) {
                    for (std::size_t i = 0; i < n; ++i) first[i] = FunctionValue(step.code, &first[i], AngleFactor);
                } else {
                    for (std::size_t i = 0; i < n; ++i) {
                        Extended args[3];
                        for (std::size_t j = 0; j < taken; ++j) args[j] = first[j * BlockSize + i];
                        first[i] = FunctionValue(step.code, args, AngleFactor);
                    }
                }
                height -= taken - 1;
                break;
            }
        }
    }
    std::copy_n(stack, n, values);
    __asm__ __volatile__("" : : : "memory");
    return !guard.Failed();
}
