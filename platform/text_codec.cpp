/*
 * Converts between Windows-1252 bytes, UTF-8 text and Unicode code points. A 32-entry table covers
 * bytes 0x80..0x9F in both directions, and every other byte equals its code point. Decoding
 * validates each UTF-8 sequence by the range allowed for its second byte, and encoding writes
 * U+FFFD for any value that is not a scalar value, so broken input never stops a conversion.
 */
#include "platform/text_codec.h"

#include <array>
#include <optional>

namespace platform {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Cp1252ToCode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

std::optional<char> CodeToCp1252(char32_t code) {
    // A code from U+0080 to U+009F maps back only where the table holds it, found by a linear
    // search of its 32 entries.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsScalarValue(char32_t code) { return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF); }

void AppendUtf8(std::string& out, char32_t code) {
    // Example: U+20AC is written as the three bytes E2 82 AC.
    if (!IsScalarValue(code)) code = ReplacementCharacter;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, Cp1252ToCode(static_cast<unsigned char>(c)));
    return out;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    // Reads at most one byte past the end check the caller guarantees; ASCII returns without
    // further checks.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The length of the sequence and the range of its second byte, which rules out overlong
    // forms, surrogates and values above U+10FFFF.
    int extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return ReplacementCharacter;
    }
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t code = lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k, low = 0x80, high = 0xBF) {
        if (i >= text.size()) return ReplacementCharacter;
        const auto next = static_cast<unsigned char>(text[i]);
        // The byte that breaks the sequence starts the next character.
        if (next < low || next > high) return ReplacementCharacter;
        code = (code << 6) | (next & 0x3Fu);
        ++i;
    }
    return code;
}

std::u32string CodePoints(std::string_view text) {
    std::u32string codes;
    // Reserves one code point per byte, the most the text can hold.
    codes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) codes += DecodeUtf8(text, i);
    return codes;
}

std::string Utf8FromCodePoints(std::u32string_view codes) {
    std::string out;
    out.reserve(codes.size());
    for (char32_t code : codes) AppendUtf8(out, code);
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    // Decoded as it goes: a long table's text held again as code points took four times its size.
    std::string out;
    out.reserve(text.size());
    // Malformed UTF-8 becomes U+FFFD and then '?' as well.
    for (std::size_t i = 0; i < text.size();) out += CodeToCp1252(DecodeUtf8(text, i)).value_or('?');
    return out;
}

std::optional<std::string> FirstCharacterOutsideCp1252(std::string_view text) {
    // A malformed sequence decodes to U+FFFD, which the code page lacks, so it is reported as that
    // character.
    for (char32_t code : CodePoints(text))
        if (!CodeToCp1252(code)) return Utf8FromCodePoints(std::u32string(1, code));
    return std::nullopt;
}

}  // namespace platform
