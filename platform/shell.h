#pragma once

#include <string>

namespace platform {

// Opens a document with the desktop's program for it; never through a command line.
bool OpenDocument(const std::string& path);

// Opens a web or mail address in the user's browser or mail program.
bool OpenAddress(const std::string& address);

}  // namespace platform
