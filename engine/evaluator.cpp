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

Extended EvaluateCode(const TReverse* Code, std::span<const Extended> VarValues, std::string& ErrorMsg,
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

int Taken(const umk& record) {
    if (record.calccase == Tcalccase::mfunction) return FunctionArity(record.nr);
    return record.nr == opNegate ? 1 : 2;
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

// The fused steps one run takes at most; a longer run goes on in the next.
constexpr std::size_t MaxRun = 32;

// Marks the first step of each run of consecutive fused steps with the run's length.
void MarkRuns(std::vector<BlockProgram::Step>& steps) {
    for (std::size_t k = 0; k < steps.size();) {
        std::size_t end = k;
        while (end < steps.size() && end - k < MaxRun && steps[end].fused) ++end;
        if (end > k) {
            steps[k].run = end - k;
            k = end;
        } else {
            ++k;
        }
    }
}

// Where a run step finds its operand at each point. An 80-bit load from memory costs several
// times an operation, so a value that double holds exactly, or the sum of two doubles holds
// exactly, is loaded as those: the same value, and no flag raised.
enum class Source : std::uint8_t { Sample, Double, Pair, Wide };

struct RunOperand {
    Source source = Source::Wide;
    double high = 0;
    double low = 0;
    Extended wide = 0;
};

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

RunOperand OperandOf(Extended value) {
    RunOperand operand{Source::Wide, 0, 0, value};
    // Checked first, so that the conversions below can neither overflow nor be invalid.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<double>::max()) return operand;
    const double high = static_cast<double>(value);
    if (SameBits(high, value)) return {Source::Double, high, 0, value};
    const double low = static_cast<double>(value - high);
    if (SameBits(static_cast<Extended>(high) + low, value)) return {Source::Pair, high, low, value};
    return operand;
}

[[gnu::always_inline]] inline Extended Fetch(const RunOperand& operand) {
    switch (operand.source) {
        case Source::Pair:
            return static_cast<Extended>(operand.high) + operand.low;
        case Source::Wide:
            return operand.wide;
        default:
            return operand.high;
    }
}

// One run over lanes neighbouring points at a time: their values stay in registers from
// step to step, and the points' chains of operations overlap.
template <std::size_t lanes, bool usesSample>
std::size_t ApplyRunInLanes(const BlockProgram::Step* run, std::size_t count, const RunOperand* operands,
                            const Extended* from, Extended* top, std::size_t n, const Extended* xs) {
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes) {
        Extended v[lanes];
        Extended x[lanes];
#pragma GCC unroll 4
        for (std::size_t l = 0; l < lanes; ++l) {
            v[l] = from[i + l];
            if constexpr (usesSample) x[l] = xs[i + l];
        }
        for (std::size_t s = 0; s < count; ++s) {
            const BlockProgram::Step& step = run[s];
            if (step.wholePower) {
#pragma GCC unroll 4
                for (std::size_t l = 0; l < lanes; ++l)
                    v[l] = WholePower(v[l], step.powerBits, step.negativePower);
            } else if (usesSample && operands[s].source == Source::Sample) {
#pragma GCC unroll 4
                for (std::size_t l = 0; l < lanes; ++l) v[l] = Arithmetic(step.code, v[l], x[l]);
            } else {
                const Extended operand = Fetch(operands[s]);
#pragma GCC unroll 4
                for (std::size_t l = 0; l < lanes; ++l) v[l] = Arithmetic(step.code, v[l], operand);
            }
        }
#pragma GCC unroll 4
        for (std::size_t l = 0; l < lanes; ++l) top[i + l] = v[l];
    }
    return i;
}

// A run of fused steps from the column from into the top column, point by point.
template <bool usesSample>
void ApplyRun(const BlockProgram::Step* run, std::size_t count, const RunOperand* operands,
              const Extended* from, Extended* top, std::size_t n, const Extended* xs) {
    constexpr std::size_t lanes = usesSample ? 2 : 4;
    const std::size_t done = ApplyRunInLanes<lanes, usesSample>(run, count, operands, from, top, n, xs);
    ApplyRunInLanes<1, usesSample>(run, count, operands, from + done, top + done, n - done, xs + done);
}

// Applies the run that starts at step k, from the column from into the column top; returns
// the run's length.
std::size_t ApplyRunAt(const BlockProgram& program, std::size_t k, std::span<const Extended> VarValues,
                       std::size_t sample, const Extended* from, Extended* top, std::size_t n,
                       const Extended* xs) {
    const BlockProgram::Step* run = &program.steps[k];
    RunOperand operands[MaxRun];
    bool usesSample = false;
    for (std::size_t s = 0; s < run->run; ++s) {
        const BlockProgram::Step& fused = run[s];
        if (fused.op == BlockProgram::Op::PushVariable && fused.variable == sample) {
            operands[s].source = Source::Sample;
            usesSample = true;
        } else {
            operands[s] = OperandOf(fused.op == BlockProgram::Op::PushNumber ? fused.number
                                                                             : VarValues[fused.variable]);
        }
    }
    if (usesSample) {
        ApplyRun<true>(run, run->run, operands, from, top, n, xs);
    } else {
        ApplyRun<false>(run, run->run, operands, from, top, n, xs);
    }
    return run->run;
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
            FoldNumbers(program.steps);
            MarkRuns(program.steps);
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
        const auto taken = static_cast<std::size_t>(Taken(record));
        if (height < taken) break;
        height -= taken - 1;
        program.steps.push_back(
            {record.calccase == Tcalccase::moperator ? Op::Operator : Op::Function, record.nr, false, 0, 0});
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
        if (step.fused) {
            k += ApplyRunAt(program, k, VarValues, sample, column(1), column(1), n, xs.data()) - 1;
            continue;
        }
        const bool pushesSample = step.op == BlockProgram::Op::PushVariable && step.variable == sample;
        if (pushesSample && k + 1 < program.steps.size() && program.steps[k + 1].fused) {
            // The run starts from the sampled values themselves, which saves copying them.
            ++height;
            k += ApplyRunAt(program, k + 1, VarValues, sample, xs.data(), column(1), n, xs.data());
            continue;
        }
        switch (step.op) {
            case BlockProgram::Op::PushNumber:
            case BlockProgram::Op::PushVariable: {
                ++height;
                Extended* top = column(1);
                if (pushesSample) {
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
