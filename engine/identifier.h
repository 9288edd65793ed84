#pragma once

#include <string>
#include <string_view>

// A letter or "_", then letters, decimal digits or "_"; letters and digits of any script
// count. The text is UTF-8.
bool IsValidIdent(std::string_view text);

// The engine upper-cases "a".."z" only.
std::string UpperCase(std::string text);
