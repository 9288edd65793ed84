#pragma once

#include <cstdint>
#include <limits>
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

// A file larger than its reader takes; refused before it is read.
class EFileTooLarge : public EFileError {
public:
    using EFileError::EFileError;
};

inline constexpr std::uintmax_t kAnyFileSize = std::numeric_limits<std::uintmax_t>::max();

// Reads a text file into UTF-8: Windows-1252 unless it starts with a UTF-8 or UTF-16
// byte-order mark. A file of more than maxBytes raises EFileTooLarge; one holding a character
// that Windows-1252 lacks (or a broken sequence) raises EFileError naming it.
std::string ReadTextFile(const std::string& path, std::uintmax_t maxBytes = kAnyFileSize);

// Reads a text file's lines (CR LF, LF or CR ends them).
void LoadFromFile(StringList& lines, const std::string& path, std::uintmax_t maxBytes = kAnyFileSize);

// Writes bytes to a file. A link is written through to its target; a target that is not an
// ordinary file (a device, a pipe, a folder) is refused. The file is replaced only once the
// whole text is on disk, so a failed write leaves the old file as it was, and the new file
// keeps the old one's owner, group and mode. Where it cannot keep them, where the folder takes
// no new files, or where the file has other hard links, the file is overwritten in place, its
// space reserved first. A file no one may write is refused.
void WriteFileBytes(const std::string& path, std::string_view bytes);

// Writes text as Windows-1252, exactly as given (no line ends added), through WriteFileBytes.
// A character the code page lacks refuses the whole text, naming it, before the file is touched.
void WriteTextFile(const std::string& path, std::string_view text);

// Writes every line followed by CR LF.
void SaveToFile(const StringList& lines, const std::string& path);

}  // namespace platform
