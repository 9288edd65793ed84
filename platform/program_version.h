#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The program's file version: major, minor, release, build.
std::array<std::uint16_t, 4> ProgramFileVersion();

}  // namespace platform
