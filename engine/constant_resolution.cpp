/*
 * Turns an operand that is not a variable into a value. It tries the built-in names first, then
 * "$" hexadecimal, then a decimal number, and last a NAME=TERM line of the constant list, which is
 * compiled and evaluated in a buffer of its own. ConstantDepth counts resolutions in progress
 * through a DepthCount guard, so nesting is capped. Every failure sets MathOk false and fills
 * ParseMessage; unresolved names also fill LastUnknownName.
 */
#include "engine/constant_resolution.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>

#include "engine/code_buffer.h"
#include "engine/engine_messages.h"
#include "engine/evaluator.h"
#include "engine/formula_tables.h"
#include "engine/math_library.h"
#include "engine/term_compiler.h"
#include "engine/term_preparation.h"
#include "platform/number_text.h"

std::string LastUnknownName;
int ConstantDepth = 0;

namespace {

// Euler's constant to the 16 digits it has always had here.
constexpr Extended EulerGammaConstant = 0.5772156649015323L;

// The guard lowers the count on every return and on an exception, so ConstantDepth returns to its
// earlier value.
class DepthCount {
public:
    DepthCount() { ++ConstantDepth; }
    ~DepthCount() { --ConstantDepth; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;
};

// Names must match exactly, in upper case. Only NAN sets a failure code; it also returns
// InvalidValue.
std::optional<Extended> BuiltInConstant(const std::string& name, int& code) {
    constexpr Extended infinity = std::numeric_limits<Extended>::infinity();
    if (name == "PI") return std::numbers::pi_v<Extended>;
    if (name == "E") return EulerNumber;
    if (name == "C") return EulerGammaConstant;
    if (name == "TRUE") return 1;
    if (name == "FALSE") return 0;
    if (name == "INFINITY") return infinity;
    if (name == "NEGINFINITY") return -infinity;
    if (name == "NAN") {
        MathOk = false;
        code = ecNotANumber;
        ParseMessage = EngineMessage(emNanAborted);
        return InvalidValue;
    }
    return std::nullopt;
}

// "$" and up to 32 bits of upper-case hexadecimal digits; from $80000000 on negative.
std::optional<Extended> ReadHexadecimal(const std::string& name) {
    // A lone "$" has no digits and is refused.
    if (name.size() < 2) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        // Lower-case digits such as "$ff" are refused.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the 64-bit value never overflows; a ninth non-zero digit
        // ends the read.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    // The low 32 bits are taken as signed: "$7FFFFFFF" gives 2147483647 and "$FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

void FailUnresolved(const std::string& name, std::string message) {
    MathOk = false;
    ParseMessage = std::move(message);
    LastUnknownName = name;
}

// Compiles the constant's term in a buffer of its own and evaluates it: no variables, no
// native functions, and nothing cached.
Extended ResolveNamedConstant(const std::string& name, const platform::StringList& constants, int& code,
                              Extended angleFactor) {
    // A name with no line and a name whose term is empty fail alike, as an unknown identifier.
    const int line = constants.IndexOfName(name);
    std::string term = line < 0 ? std::string() : constants.ValueFromIndex(line);
    if (term.empty()) {
        FailUnresolved(name, "Unknown identifier " + name);
        return 0;
    }
    try {
        NormalizeTerm(term);
        const auto buffer = std::make_unique<TReverse>();
        int tokenCount = 0;
        // No variable list and no native functions are given, so the term may use only numbers and
        // constants.
        code = CompileTerm(term, ParseMessage, buffer.get(), constants, nullptr, nullptr, angleFactor,
                           tokenCount);
        // A failed compilation returns 0 with CompileTerm's code, which already wrote
        // ParseMessage.
        if (code != ecSuccess) return 0;
        return EvaluateCode(*buffer, {}, ParseMessage, angleFactor, code, nullptr);
    } catch (const std::exception&) {
        FailUnresolved(name, EngineMessage(emCannotReadConstants));
        return 0;
    }
}

}  // namespace

Extended ResolveConstant(const std::string& Name, const platform::StringList& Constants, int& Code,
                         Extended AngleFactor) {
    Code = ecSuccess;
    // The check runs before the guard counts this call: with depths 0 to 100 the call proceeds,
    // and a call made at depth 101 fails.
    if (ConstantDepth > MaxConstantDepth) {
        MathOk = false;
        Code = ecTooDeep;
        ParseMessage = EngineMessage(emRecursiveConstants);
        return 0;
    }
    const DepthCount depth;
    if (const auto value = BuiltInConstant(Name, Code)) return *value;
    // A "$" operand that is not valid hexadecimal fails here and is never taken as a decimal or a
    // named constant.
    if (!Name.empty() && Name.front() == '$') {
        if (const auto value = ReadHexadecimal(Name)) return *value;
        FailUnresolved(Name, EngineMessage(emCannotReadConstants));
        return 0;
    }
    Extended value = 0;
    if (platform::ParseExtended(Name, value)) return value;
    return ResolveNamedConstant(Name, Constants, Code, AngleFactor);
}
