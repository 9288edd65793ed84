/*
 * Checks the UTF-8 handling. CodePoints decodes bytes into code points and puts U+FFFD where the
 * input is malformed. Utf8FromCodePoints writes U+FFFD for values that are no characters.
 * FirstCharacterOutsideCp1252 returns, as UTF-8 text, the first character that Windows-1252 cannot
 * hold, or nothing when every character fits.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(TextCodec, MalformedUtf8DecodesToReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string codes;
    } cases[] = {
        {"well formed", "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E", U"a\u00E4\u20AC\U0001D11E"},
        {"overlong U+0001", "\xE0\x80\x81", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong NUL", "\xC0\x80", U"\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lone surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"stray continuation",
         "\x80"
         "a",
         U"\uFFFDa"},
        // A broken sequence ends where the byte that breaks it begins the next character.
        {"cut short",
         "\xE2\x82"
         "a\xE2\x82",
         U"\uFFFDa\uFFFD"},
    };
    // Overlong, surrogate and out-of-range sequences give one U+FFFD per byte. A sequence cut
    // short gives one U+FFFD for all its bytes.
    for (const auto& c : cases) EXPECT_EQ(platform::CodePoints(c.bytes), c.codes) << c.what;
}

TEST(TextCodec, WritesReplacementForCodesThatAreNoCharacters) {
    // 0xD800 is a surrogate and 0x110000 lies above the Unicode range, so each is written as the
    // three bytes of U+FFFD.
    EXPECT_EQ(platform::Utf8FromCodePoints(std::u32string{U'a', char32_t{0xD800}, char32_t{0x110000}}),
              "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextCodec, NamesTheFirstCharacterTheFilesCannotHold) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> outside;
    } cases[] = {
        {"ASCII and Latin-1", "F(X)=X+1 \xC3\xA4\xC2\xA7", std::nullopt},
        {"the euro sign of the high block", "\xE2\x82\xAC", std::nullopt},
        {"a question mark is a character", "?", std::nullopt},
        {"Greek capital omega", "\xCE\xA9(X)=X+1", "\xCE\xA9"},
        {"the first of two", "a\xE2\x88\x9A\xCE\xA9", "\xE2\x88\x9A"},
        {"a malformed byte", "a\xFF", "\xEF\xBF\xBD"},
    };
    // A malformed byte decodes to U+FFFD, which Windows-1252 cannot hold, so the replacement
    // character itself is reported.
    for (const auto& c : cases) EXPECT_EQ(platform::FirstCharacterOutsideCp1252(c.text), c.outside) << c.what;
}

}  // namespace
