#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Opens a document with the desktop's program for it; never through a command line.
bool OpenDocument(const std::string& path);

// Opens a web or mail address in the user's browser or mail program.
bool OpenAddress(const std::string& address);

// The program's file version: major, minor, release, build.
std::array<std::uint16_t, 4> ProgramFileVersion();

}  // namespace platform
