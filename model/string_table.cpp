#include "model/string_table.h"

#include <algorithm>

namespace {

// The reading buffer holds 256 characters, one of them the terminating zero.
constexpr std::size_t kMaxCharacters = 255;

// Cuts a UTF-8 text after n characters, never inside one.
std::string FirstCharacters(std::string text, std::size_t n) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == n) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

std::string LoadStringResource(int id) {
    const auto entries = StringTableEntries();
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), id,
                         [](const StringTableEntry& entry, int key) { return entry.id < key; });
    if (found == entries.end() || found->id != id) return {};
    return FirstCharacters(found->text, kMaxCharacters);
}
