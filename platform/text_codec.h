#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to the
// control characters of the same number, as Windows does, so every file reads.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; a character the code page lacks becomes "?".
std::string Utf8ToCp1252(std::string_view text);

// The Unicode code points of a UTF-8 text; a malformed byte counts as its own value.
std::u32string CodePoints(std::string_view text);

std::string Utf8FromCodePoints(std::u32string_view codes);

}  // namespace platform
