/*
 * Redirects saves of files inside the installation's data folder into the user's data folder,
 * keeping the file name.
 */
#include "model/save_target.h"

#include <filesystem>

#include "model/globals.h"
#include "platform/installation_guard.h"

bool LiesInInstallation(const std::string& fileName) { return platform::LiesInFolder(fileName, ProgramFolder); }

std::string SaveTargetFor(const std::string& fileName) {
    if (!LiesInInstallation(fileName)) return fileName;
    // Joined without a separator, so UserDataFolder must end in one.
    return UserDataFolder + std::filesystem::path(fileName).filename().string();
}
