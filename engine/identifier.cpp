/*
 * Checks identifiers by Unicode letter and digit classes and upper-cases ASCII letters; both
 * letter tests share one lazily created UTF-8 locale and fall back to ASCII ranges without it.
 */
#include "engine/identifier.h"

#include <locale.h>
#include <wctype.h>

#include "platform/text_codec.h"

namespace {

// Letters of every script, whatever locale the process runs in.
locale_t UnicodeCharacterClasses() {
    // Created once on first use; null when the system lacks C.UTF-8.
    static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return classes;
}

bool IsLetter(char32_t c) {
    // c | 32 folds ASCII capitals onto lowercase, so 'A' (65) becomes 'a' (97).
    if (c < 128 || UnicodeCharacterClasses() == nullptr) return (c | 32) >= U'a' && (c | 32) <= U'z';
    return iswalpha_l(static_cast<wint_t>(c), UnicodeCharacterClasses()) != 0;
}

bool IsLetterOrDigit(char32_t c) {
    if (c < 128 || UnicodeCharacterClasses() == nullptr) return IsLetter(c) || (c >= U'0' && c <= U'9');
    return iswalnum_l(static_cast<wint_t>(c), UnicodeCharacterClasses()) != 0;
}

}  // namespace

bool IsValidIdent(std::string_view text) {
    const std::u32string codes = platform::CodePoints(text);
    if (codes.empty() || !(codes.front() == U'_' || IsLetter(codes.front()))) return false;
    for (const char32_t c : codes) {
        if (c != U'_' && !IsLetterOrDigit(c)) return false;
    }
    return true;
}

std::string UpperCase(std::string text) {
    for (char& c : text) {
        // Bytes of multi-byte UTF-8 sequences lie outside 'a'..'z' and stay unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}
