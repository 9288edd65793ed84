// Number text: every text is read as a number, and every number read is written and read
// back; raw 80-bit patterns are written too.
#include "platform/number_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Extended value = 0;
    if (platform::ParseExtended(text, value)) {
        Extended again = 0;
        // What the program writes it must read again.
        if (!platform::ParseExtended(platform::FormatGeneral(value), again)) __builtin_trap();
    }
    if (size >= 10) {
        Extended raw = 0;
        std::memcpy(&raw, data, 10);
        platform::FormatGeneral(raw);
    }
    return 0;
}
