#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to the
// control characters of the same number, as Windows does, so every file reads.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; a character the code page lacks becomes "?".
std::string Utf8ToCp1252(std::string_view text);

// The first character of the UTF-8 text that Windows-1252 lacks (as UTF-8), so that the
// program's files could not hold the text; none when they can.
std::optional<std::string> FirstCharacterOutsideCp1252(std::string_view text);

// The code point that starts at text[i], which must exist; moves i behind it. An overlong
// form, a surrogate, a value above U+10FFFF or a broken sequence gives U+FFFD and moves i
// past its longest valid beginning (at least one byte).
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

// The Unicode code points of a UTF-8 text; each malformed sequence becomes U+FFFD.
std::u32string CodePoints(std::string_view text);

// A surrogate or a value above U+10FFFF is written as U+FFFD.
std::string Utf8FromCodePoints(std::u32string_view codes);

}  // namespace platform
