#pragma once

#include <string>

namespace platform {

// The installation's data folder, ending in "/": the one beside the program (<prefix>/bin and
// <prefix>/share/curveworkshop), else the one the installer recorded ("InstallDir" of
// Pelk/CurveWorkshop in the system-wide settings), else the first in the desktop's standard
// data folders; empty when there is none.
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
