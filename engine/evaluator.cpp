#include "engine/evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "engine/engine_messages.h"
#include "engine/formula_tables.h"
#include "engine/function_table.h"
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

const BuiltInFunction& Row(int number) { return FunctionTable[static_cast<std::size_t>(number)]; }

// SIN, EXP, SQRT and the like: computed here from the top of the stack alone.
bool IsPlainOneArgument(int number) {
    return IsBuiltInFunction(number) && Row(number).computedHere && Row(number).arity == 1;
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
    if (!IsBuiltInFunction(number)) {
        MathOk = false;
        MathMessage = EngineMessage(emNotImplemented);
    } else {
        const bool computedHere = Row(number).computedHere;
        if (!computedHere && FailurePending(e)) return;
        const Extended value = Row(number).routine(args, e.angleFactor);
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

Extended EvaluateCode(std::span<const umk> Code, std::span<const Extended> VarValues, std::string& ErrorMsg,
                      Extended AngleFactor, int& ErrCode, const platform::StringList* NativeList) {
    ErrorMsg.clear();
    // A message an earlier evaluation left behind on a failure belongs to that one.
    MathMessage.clear();
    MathOk = true;
    ErrCode = ecSuccess;
    Evaluation e;
    e.angleFactor = AngleFactor;
    e.natives = NativeList;
    e.errorMsg = &ErrorMsg;
    const umk* const last = &Code.back();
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
    for (const umk* record = Code.data(); record->calccase != Tcalccase::stop && MathOk; ++record) {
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
                    top = Row(record->nr).routine(&top, e.angleFactor);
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
        ErrCode = ecNotEvaluated;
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
            return IsBuiltInFunction(record.nr) && Row(record.nr).computedHere;
        default:
            return false;
    }
}

// A number computed from numbers alone, the way the evaluation computes it; none when the
// operation fails.
std::optional<Extended> Folded(const std::function<Extended()>& operation) {
    platform::FpGuard guard;
    const Extended value = operation();
    __asm__ __volatile__("" : : "m"(value) : "memory");
    const bool failed = guard.Failed();
    guard.Reset();
    if (failed) return std::nullopt;
    return value;
}

// The operand step applied at once to the top by its arithmetic operator code.
void Fuse(BlockProgram::Step& step, std::int16_t code) {
    step.fused = true;
    step.code = code;
    if (code == opPower && step.op == BlockProgram::Op::PushNumber && IsWholeExponent(step.number)) {
        step.wholePower = true;
        step.negativePower = step.number < 0;
        step.powerBits = WholeExponentBits(step.number);
    }
}

bool IsNumber(const BlockProgram::Step& step) {
    return step.op == BlockProgram::Op::PushNumber && !step.fused;
}

// Replaces each operator over steps that push numbers by the number it gives. Operands are
// the latest steps, so a number on the stack is always the last step that pushed it.
void FoldNumbers(std::vector<BlockProgram::Step>& steps) {
    std::vector<BlockProgram::Step> folded;
    for (const BlockProgram::Step& step : steps) {
        std::optional<Extended> value;
        const std::size_t count = folded.size();
        if (step.fused && step.op == BlockProgram::Op::PushNumber && count >= 1 && IsNumber(folded.back())) {
            const Extended a = folded.back().number;
            value = Folded([&] {
                return step.wholePower ? WholePower(a, step.powerBits, step.negativePower)
                                       : Arithmetic(step.code, a, step.number);
            });
        } else if (step.op == BlockProgram::Op::Operator && step.code == opNegate && count >= 1 &&
                   IsNumber(folded.back())) {
            const Extended b = folded.back().number;
            value = Folded([&] { return -b; });
        } else if (step.op == BlockProgram::Op::Operator && step.code != opNegate && count >= 2 &&
                   IsNumber(folded[count - 2]) && IsNumber(folded.back())) {
            const Extended a = folded[count - 2].number;
            const Extended b = folded.back().number;
            value = Folded([&] { return OperatorValue(step.code, a, b); });
            if (value) folded.pop_back();
        } else if (step.op == BlockProgram::Op::Operator && IsArithmetic(step.code) && count >= 1 &&
                   IsNumber(folded.back())) {
            // A number now stands right before its arithmetic operator: applied at once.
            Fuse(folded.back(), step.code);
            continue;
        }
        if (value) {
            folded.back().number = *value;
        } else {
            folded.push_back(step);
        }
    }
    steps = std::move(folded);
}

// The stack entries a step takes.
std::size_t Taken(const BlockProgram::Step& step) {
    switch (step.op) {
        case BlockProgram::Op::PushNumber:
        case BlockProgram::Op::PushVariable:
            return step.fused ? 1 : 0;
        case BlockProgram::Op::Operator:
            return step.code == opNegate ? 1 : 2;
        default:
            return static_cast<std::size_t>(FunctionArity(step.code));
    }
}

// Where the steps that compute the operand ending before step end begin.
std::size_t OperandStart(const std::vector<BlockProgram::Step>& steps, std::size_t end) {
    std::size_t needed = 1;
    std::size_t start = end;
    while (needed > 0) {
        --start;
        needed = needed + Taken(steps[start]) - 1;
    }
    return start;
}

// A number left of + or * is applied after the other operand instead, fused: the sum and the
// product are the same bit for bit whichever operand comes first, and the number then takes
// no stack entry.
void MoveNumbersBehind(std::vector<BlockProgram::Step>& steps) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const BlockProgram::Step& step = steps[k];
        if (step.op != BlockProgram::Op::Operator || (step.code != opPlus && step.code != opTimes)) continue;
        const std::size_t right = OperandStart(steps, k);
        if (right == 0 || !IsNumber(steps[right - 1])) continue;
        BlockProgram::Step number = steps[right - 1];
        Fuse(number, step.code);
        steps[k] = number;
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(right - 1));
        --k;
    }
}

// The stack entries a pass holds in registers at each point, and the steps it takes at most.
constexpr std::uint8_t MaxRegisters = 3;
constexpr std::size_t MaxPass = 32;

bool IsPush(const BlockProgram::Step& step) {
    return !step.fused &&
           (step.op == BlockProgram::Op::PushNumber || step.op == BlockProgram::Op::PushVariable);
}

bool IsNegation(const BlockProgram::Step& step) {
    return step.op == BlockProgram::Op::Operator && step.code == opNegate;
}

bool IsBinaryArithmetic(const BlockProgram::Step& step) {
    return step.op == BlockProgram::Op::Operator && IsArithmetic(step.code);
}

// A power whose exponent may not be whole calls the maths library, around which no value
// stays in a register, so it runs over the column.
bool CallsMathsLibrary(const BlockProgram::Step& step) {
    return (step.fused || step.op == BlockProgram::Op::Operator) && step.code == opPower && !step.wholePower;
}

// Marks where the steps can run as passes: pushes, fused steps, negations and arithmetic
// operators over at most MaxRegisters entries above the pass's start, ending with one entry,
// the pass's value. Each step gets the register it acts on, counted from the pass's bottom.
void MarkPasses(std::vector<BlockProgram::Step>& steps) {
    for (std::size_t k = 0; k < steps.size();) {
        BlockProgram::Step& first = steps[k];
        const bool fromColumn = first.fused || IsNegation(first);
        if ((!fromColumn && !IsPush(first)) || CallsMathsLibrary(first)) {
            ++k;
            continue;
        }
        std::uint8_t height = fromColumn ? 1 : 0;
        std::uint8_t registers = height;
        std::size_t length = 0;
        std::uint8_t registersUsed = 0;
        for (std::size_t j = k; j < steps.size() && j - k < MaxPass; ++j) {
            BlockProgram::Step& step = steps[j];
            if (CallsMathsLibrary(step)) {
                break;
            } else if (IsPush(step) && height < MaxRegisters) {
                step.reg = height++;
            } else if ((step.fused || IsNegation(step)) && height >= 1) {
                step.reg = static_cast<std::uint8_t>(height - 1);
            } else if (IsBinaryArithmetic(step) && height >= 2) {
                --height;
                step.reg = static_cast<std::uint8_t>(height - 1);
            } else {
                break;
            }
            registers = std::max(registers, height);
            if (height == 1) {
                length = j - k + 1;
                registersUsed = registers;
            }
        }
        // A push alone is a copy, done as well over the column.
        if (length > 1 || (length == 1 && fromColumn)) {
            first.pass = length;
            first.registers = registersUsed;
            first.fromColumn = fromColumn;
            k += length;
        } else {
            ++k;
        }
    }
}

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

BlockProgram::Operand OperandOf(Extended value) {
    BlockProgram::Operand operand{false, 0, 0, value};
    // Checked first, so that the conversions below can neither overflow nor be invalid.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<double>::max()) return operand;
    const double high = static_cast<double>(value);
    // Adding -0 changes no value, not even the sign of a zero.
    const double low = SameBits(high, value) ? -0.0 : static_cast<double>(value - high);
    operand.exact = SameBits(static_cast<Extended>(high) + low, value);
    operand.high = high;
    operand.low = low;
    return operand;
}

// What a pass does at one step, at each point: load a register, apply an operation to it with
// an operand or alone, or combine it with the register above.
enum class Action : std::uint8_t {
    Load,
    LoadSample,
    Apply,
    ApplySample,
    Square,
    Cube,
    Power,
    Negate,
    Combine
};

struct Instruction {
    Action action = Action::Load;
    std::uint8_t reg = 0;
    std::int16_t code = 0;
    bool negativePower = false;
    std::uint32_t powerBits = 0;
    BlockProgram::Operand operand;
};

[[gnu::always_inline]] inline Extended Fetch(const BlockProgram::Operand& operand) {
    return operand.exact ? static_cast<Extended>(operand.high) + operand.low : operand.wide;
}

// One pass over lanes neighbouring points at a time: the stack's entries stay in registers
// from step to step, and the points' chains of operations overlap.
template <std::size_t registers, std::size_t lanes, bool usesSample>
std::size_t RunPassInLanes(const Instruction* instructions, std::size_t count, const Extended* from,
                           Extended* top, std::size_t n, const Extended* xs) {
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes) {
        Extended r0[lanes] = {};
        Extended r1[lanes] = {};
        Extended r2[lanes] = {};
        Extended x[lanes] = {};
#pragma GCC unroll 4
        for (std::size_t l = 0; l < lanes; ++l) {
            if (from != nullptr) r0[l] = from[i + l];
            if constexpr (usesSample) x[l] = xs[i + l];
        }
        // Applies f to the lanes of register reg.
        const auto update = [&](std::uint8_t reg, auto f) {
            if (reg == 0) {
#pragma GCC unroll 4
                for (std::size_t l = 0; l < lanes; ++l) r0[l] = f(r0[l], l);
            } else if (registers > 1 && reg == 1) {
#pragma GCC unroll 4
                for (std::size_t l = 0; l < lanes; ++l) r1[l] = f(r1[l], l);
            } else if constexpr (registers > 2) {
#pragma GCC unroll 4
                for (std::size_t l = 0; l < lanes; ++l) r2[l] = f(r2[l], l);
            }
        };
        for (std::size_t s = 0; s < count; ++s) {
            const Instruction& in = instructions[s];
            switch (in.action) {
                case Action::Load: {
                    const Extended value = Fetch(in.operand);
                    update(in.reg, [&](Extended, std::size_t) { return value; });
                    break;
                }
                case Action::LoadSample:
                    if constexpr (usesSample) update(in.reg, [&](Extended, std::size_t l) { return x[l]; });
                    break;
                case Action::Apply: {
                    const Extended value = Fetch(in.operand);
                    update(in.reg, [&](Extended v, std::size_t) { return Arithmetic(in.code, v, value); });
                    break;
                }
                case Action::ApplySample:
                    if constexpr (usesSample) {
                        update(in.reg,
                               [&](Extended v, std::size_t l) { return Arithmetic(in.code, v, x[l]); });
                    }
                    break;
                case Action::Square:
                    update(in.reg, [](Extended v, std::size_t) { return v * v; });
                    break;
                case Action::Cube:
                    update(in.reg, [](Extended v, std::size_t) { return v * (v * v); });
                    break;
                case Action::Power:
                    update(in.reg, [&](Extended v, std::size_t) {
                        return WholePower(v, in.powerBits, in.negativePower);
                    });
                    break;
                case Action::Negate:
                    update(in.reg, [](Extended v, std::size_t) { return -v; });
                    break;
                case Action::Combine:
                    if constexpr (registers > 1) {
                        if (in.reg == 0) {
#pragma GCC unroll 4
                            for (std::size_t l = 0; l < lanes; ++l) r0[l] = Arithmetic(in.code, r0[l], r1[l]);
                        } else if constexpr (registers > 2) {
#pragma GCC unroll 4
                            for (std::size_t l = 0; l < lanes; ++l) r1[l] = Arithmetic(in.code, r1[l], r2[l]);
                        }
                    }
                    break;
            }
        }
#pragma GCC unroll 4
        for (std::size_t l = 0; l < lanes; ++l) top[i + l] = r0[l];
    }
    return i;
}

// A pass into the top column, point by point; with fewer registers, more points side by side.
template <std::size_t registers, bool usesSample>
void RunPass(const Instruction* instructions, std::size_t count, const Extended* from, Extended* top,
             std::size_t n, const Extended* xs) {
    constexpr std::size_t lanes = std::max<std::size_t>(1, 4 / (registers + (usesSample ? 1 : 0)));
    const std::size_t done =
        RunPassInLanes<registers, lanes, usesSample>(instructions, count, from, top, n, xs);
    RunPassInLanes<registers, 1, usesSample>(instructions, count, from ? from + done : nullptr, top + done,
                                             n - done, xs + done);
}

// The action of a pass's step; sampled: the step's operand is the sampled variable.
Action ActionOf(const BlockProgram::Step& step, bool sampled) {
    if (IsBinaryArithmetic(step)) return Action::Combine;
    if (IsNegation(step)) return Action::Negate;
    if (!step.fused) return sampled ? Action::LoadSample : Action::Load;
    if (!step.wholePower) return sampled ? Action::ApplySample : Action::Apply;
    // What the repeated squaring computes: 1 times a*a, and a times a*a.
    if (!step.negativePower && step.powerBits == 2) return Action::Square;
    if (!step.negativePower && step.powerBits == 3) return Action::Cube;
    return Action::Power;
}

// Runs the pass that starts at step k into the column top.
void RunPassAt(const BlockProgram& program, std::size_t k, std::span<const Extended> VarValues,
               std::size_t sample, Extended* top, std::size_t n, const Extended* xs) {
    const BlockProgram::Step* pass = &program.steps[k];
    const auto isSample = [&](const BlockProgram::Step& step) {
        return step.op == BlockProgram::Op::PushVariable && step.variable == sample;
    };
    // A pass that starts with the sampled values starts from them, rather than loading them.
    const Extended* from = pass->fromColumn ? top : nullptr;
    std::size_t first = 0;
    if (!pass->fromColumn && isSample(*pass)) {
        from = xs;
        first = 1;
    }
    Instruction instructions[MaxPass];
    bool usesSample = false;
    for (std::size_t s = first; s < pass->pass; ++s) {
        const BlockProgram::Step& step = pass[s];
        const bool sampled = isSample(step);
        usesSample = usesSample || sampled;
        // A parameter holds its value for the whole block.
        const BlockProgram::Operand operand = step.op == BlockProgram::Op::PushVariable && !sampled
                                                  ? OperandOf(VarValues[step.variable])
                                                  : step.operand;
        instructions[s - first] = {ActionOf(step, sampled), step.reg,       step.code,
                                   step.negativePower,      step.powerBits, operand};
    }
    using Runner =
        void (*)(const Instruction*, std::size_t, const Extended*, Extended*, std::size_t, const Extended*);
    static constexpr Runner runners[2][MaxRegisters] = {
        {RunPass<1, false>, RunPass<2, false>, RunPass<3, false>},
        {RunPass<1, true>, RunPass<2, true>, RunPass<3, true>}};
    runners[usesSample ? 1 : 0][pass->registers - 1](instructions, pass->pass - first, from, top, n, xs);
}

}  // namespace

BlockProgram PrepareBlockProgram(std::span<const umk> Code) {
    BlockProgram program;
    std::size_t height = 0;
    std::size_t depth = 0;
    for (std::size_t k = 0; k < Code.size(); ++k) {
        const umk& record = Code[k];
        if (record.calccase == Tcalccase::stop) {
            if (height == 0) break;
            FoldNumbers(program.steps);
            MoveNumbersBehind(program.steps);
            MarkPasses(program.steps);
            for (BlockProgram::Step& step : program.steps) {
                if (step.op == BlockProgram::Op::PushNumber) step.operand = OperandOf(step.number);
            }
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
                Fuse(step, Code[k + 1].nr);
                ++k;
            } else {
                depth = std::max(depth, ++height);
            }
            program.steps.push_back(step);
            continue;
        }
        const BlockProgram::Step step{record.calccase == Tcalccase::moperator ? Op::Operator : Op::Function,
                                      record.nr, false, 0, 0};
        const std::size_t taken = Taken(step);
        if (height < taken) break;
        height -= taken - 1;
        program.steps.push_back(step);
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
    for (std::size_t k = 0; k < program.steps.size(); ++k) {
        const BlockProgram::Step& step = program.steps[k];
        if (step.pass > 0) {
            if (!step.fromColumn) ++height;
            RunPassAt(program, k, VarValues, sample, column(1), n, xs.data());
            k += step.pass - 1;
            continue;
        }
        switch (step.op) {
            case BlockProgram::Op::PushNumber:
            case BlockProgram::Op::PushVariable: {
                const bool sampled = step.op == BlockProgram::Op::PushVariable && step.variable == sample;
                if (step.fused) {
                    Extended* top = column(1);
                    if (sampled) {
                        for (std::size_t i = 0; i < n; ++i) top[i] = Power(top[i], xs[i]);
                    } else {
                        // A copy: the stores to the stack could otherwise be the operand's memory.
                        const Extended b =
                            step.op == BlockProgram::Op::PushNumber ? step.number : VarValues[step.variable];
                        for (std::size_t i = 0; i < n; ++i) top[i] = Power(top[i], b);
                    }
                    break;
                }
                ++height;
                Extended* top = column(1);
                if (sampled) {
                    std::copy_n(xs.data(), n, top);
                } else {
                    std::fill_n(
                        top, n,
                        step.op == BlockProgram::Op::PushNumber ? step.number : VarValues[step.variable]);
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
                const BuiltInFunction& function = Row(step.code);
                const auto taken = static_cast<std::size_t>(function.arity);
                Extended* first = column(taken);
                if (taken == 1) {
                    function.overBlock(first, n, AngleFactor);
                } else {
                    for (std::size_t i = 0; i < n; ++i) {
                        Extended args[3];
                        for (std::size_t j = 0; j < taken; ++j) args[j] = first[j * BlockSize + i];
                        first[i] = function.routine(args, AngleFactor);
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
