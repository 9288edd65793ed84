#include "model/text_checksum.h"

#include <cstdint>

#include "platform/text_codec.h"

int StringListChecksum(const platform::StringList& list, int k) {
    // Unsigned arithmetic wraps without undefined behaviour; the files hold the signed value.
    std::uint32_t sum = 0;
    for (int i = 0; i < list.Count() - k; ++i) {
        const std::u32string codes = platform::CodePoints(list[i]);
        for (std::size_t p = 1; p <= codes.size(); ++p) {
            sum += static_cast<std::uint32_t>(codes[p - 1]) *
                   (static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(p));
        }
    }
    return static_cast<std::int32_t>(sum);
}
