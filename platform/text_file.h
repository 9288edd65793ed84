#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/string_list.h"

namespace platform {

// A file that could not be read or written; the text names the file and the reason.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a text file into UTF-8: Windows-1252 unless it starts with a UTF-8 or UTF-16
// byte-order mark.
std::string ReadTextFile(const std::string& path);

// Reads a text file's lines (CR LF, LF or CR ends them).
void LoadFromFile(StringList& lines, const std::string& path);

// Writes Windows-1252 text exactly as given (no line ends added). The file is replaced only
// once the whole text is on disk, so a failed write leaves the old file as it was.
void WriteTextFile(const std::string& path, std::string_view text);

// Writes every line followed by CR LF.
void SaveToFile(const StringList& lines, const std::string& path);

}  // namespace platform
