#pragma once

#include <string>

namespace platform {

// The installation's data folder as the installer recorded it ("InstallDir" of
// Pelk/CurveWorkshop in the system-wide settings), or empty when it did not.
std::string InstallDir();

// The per-user data folder: the generic data location + "/CurveWorkshop/".
std::string UserDataDir();

// The user's documents folder with a final "/", or the home folder when there is none.
std::string DocumentsDir();

// The folder of the running program, with a final "/".
std::string ProgramDir();

// Creates a folder and its parents; true when it exists afterwards.
bool ForceDirectories(const std::string& path);

}  // namespace platform
