/*
 * Gathers the four version numbers set at build time, in order major, minor, patch, build.
 */
#include "platform/program_version.h"

#include "platform/version_info.h"

namespace platform {

std::array<std::uint16_t, 4> ProgramFileVersion() {
    return {CW_VERSION_MAJOR, CW_VERSION_MINOR, CW_VERSION_PATCH, CW_VERSION_BUILD};
}

}  // namespace platform
