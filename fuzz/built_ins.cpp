// One built-in function called by its name, its arguments any 80-bit values: not-a-number,
// the infinities, the largest and the denormal values, and raw patterns that no arithmetic
// produces. Evaluated point by point and over a block, as the plot samples it. Every built-in
// must answer at once: an evaluation slower than a second is a finding.
//
// Input: one byte picks the function (its high bit the angle mode), then each argument is one
// byte below 0x80 for a value of the table below, or a byte from 0x80 on followed by the 10
// bytes of the value.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/formula_kit.h"
#include "engine/formula_tables.h"
#include "engine/math_library.h"
#include "engine/parser_declarations.h"

namespace {

using Limits = std::numeric_limits<Extended>;

const Extended Values[] = {Limits::quiet_NaN(),
                           Limits::infinity(),
                           -Limits::infinity(),
                           Limits::max(),
                           -Limits::max(),
                           Limits::min(),
                           Limits::denorm_min(),
                           0.0L,
                           -0.0L,
                           1.0L,
                           -2.5L,
                           40.0L,
                           9223372036854775808.0L,
                           1e4000L,
                           Limits::signaling_NaN(),
                           32767.0L};

constexpr auto Bound = std::chrono::seconds(1);

std::vector<std::string> FunctionCalls() {
    std::vector<std::string> calls;
    for (int number = 1; number <= FunctionCount; ++number) {
        if (number == fnPlaceholder) continue;
        std::string call(FunctionNames[static_cast<std::size_t>(number)]);
        for (int k = 0; k < FunctionArity(number); ++k) call += std::string(k == 0 ? "" : ";") + "XYZ"[k];
        calls.push_back(call + ")");
    }
    return calls;
}

// Reads one argument from the input, or 0 when it has ended.
Extended NextArgument(const std::uint8_t*& data, const std::uint8_t* end) {
    if (data == end) return 0;
    const std::uint8_t choice = *data++;
    if (choice < 0x80 || end - data < 10) return Values[choice % std::size(Values)];
    Extended value = 0;
    std::memcpy(&value, data, 10);
    data += 10;
    return value;
}

template <class Evaluation>
void Timed(const std::string& call, Evaluation evaluation) {
    const auto start = std::chrono::steady_clock::now();
    evaluation();
    const auto took = std::chrono::steady_clock::now() - start;
    if (took > Bound) {
        std::fprintf(
            stderr, "%s took %lld ms\n", call.c_str(),
            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TParserDeclarations declarations;  // variables T, X, Y and Z
    static const std::vector<std::string> calls = FunctionCalls();
    if (size == 0) return 0;
    const std::uint8_t* const end = data + size;
    const std::uint8_t pick = *data++;
    const std::string& call = calls[pick % calls.size()];

    TFormulaKit parser;
    parser.SetDeclarations(&declarations);
    parser.SetAnglemode((pick & 0x80) != 0 ? TAngleMode::DEG : TAngleMode::RAD);
    parser.SetTerm(call);
    const Extended x = NextArgument(data, end);
    parser.SetVarValues("X", x);
    parser.SetVarValues("Y", NextArgument(data, end));
    parser.SetVarValues("Z", NextArgument(data, end));
    Timed(call, [&] { parser.Result(); });

    std::vector<Extended> xs = {x};
    while (data != end && xs.size() < 16) xs.push_back(NextArgument(data, end));
    std::vector<Extended> values(xs.size());
    std::vector<std::uint8_t> codes(xs.size());
    Timed(call + " over a block", [&] { parser.ResultBlock("X", xs, values, codes); });
    return 0;
}
