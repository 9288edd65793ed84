#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/code_buffer.h"
#include "platform/extended.h"
#include "platform/string_list.h"

// Runs compiled code on a value stack and returns the term's value. ErrCode returns 0, or
// 7 with the value 0 on every failure; ErrorMsg the failure's message, or after a success
// the warning the last operation left (usually empty). Variable k reads VarValues[k];
// NativeList holds the native functions the code calls (TFunction1 objects) and may be
// null when it calls none. Code is read up to its stop record; code without one fails at
// its end. Allocates nothing and throws nothing.
Extended EvaluateCode(std::span<const umk> Code, std::span<const Extended> VarValues, std::string& ErrorMsg,
                      Extended AngleFactor, int& ErrCode, const platform::StringList* NativeList);

// The sample points one block evaluation takes at most.
inline constexpr std::size_t BlockSize = 128;

// Code that runs over a block of values of one variable, record by record across the block,
// and arithmetic in passes point by point with the stack's top entries in registers. Every
// value is bit for bit the one EvaluateCode gives: the operations are the same, except that a
// number left of + or * comes after the other operand, which changes no sum or product. Operators whose
// operands are all numbers are computed once when the program is made, unless they fail: then they fail at
// every point, as they do there. Only code whose operations have no effect besides their value (no maths
// routine, random draw or native call) and whose operands are all there runs so.
struct BlockProgram {
    enum class Op : std::uint8_t { PushNumber, PushVariable, Operator, Function };
    // A number as a pass loads it at each point: as the sum of two doubles where that is the
    // value bit for bit, since loading 80 bits from memory costs several operations.
    struct Operand {
        bool exact = false;
        double high = 0;
        double low = 0;
        Extended wide = 0;
    };
    struct Step {
        Op op;
        std::int16_t code;     // operator code or function number
        bool fused;            // an operand applied at once by the arithmetic operator in code
        std::size_t variable;  // the slot of PushVariable
        Extended number;       // the value of PushNumber
        // A power with a constant whole exponent: its magnitude, and whether it is negative.
        bool wholePower = false;
        bool negativePower = false;
        std::uint32_t powerBits = 0;
        // Steps that run point by point with the stack's top entries in registers form a pass.
        // On its first step: how many steps it takes, how many registers it needs, and whether
        // it starts from the top entry rather than with a push. On each of its steps: the
        // register the step acts on, counted from the pass's bottom entry.
        std::size_t pass = 0;
        std::uint8_t registers = 0;
        bool fromColumn = false;
        std::uint8_t reg = 0;
        Operand operand{};  // the value of PushNumber, as a pass loads it
    };
    std::vector<Step> steps;
    std::size_t depth = 0;          // the value stack's height at most; 0: cannot run in blocks
    std::size_t variableCount = 0;  // the variable slots the code reads
    std::vector<Extended> stack;    // depth columns of BlockSize values
};

// The block form of Code, or one with depth 0 when the code must be evaluated point by point.
BlockProgram PrepareBlockProgram(std::span<const umk> Code);

// Evaluates program at each value of xs (at most BlockSize) for the variable in slot sample,
// the others at VarValues, into values. True when every point succeeded with no message, as
// EvaluateCode would report it; false when any point may have failed: those points are then
// to be evaluated one by one. Leaves MathOk and MathMessage as a successful EvaluateCode does.
bool EvaluateBlock(BlockProgram& program, std::span<const Extended> VarValues, std::size_t sample,
                   std::span<const Extended> xs, Extended* values, Extended AngleFactor);
