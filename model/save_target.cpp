#include "model/save_target.h"

#include <filesystem>
#include <system_error>

#include "model/globals.h"

namespace {

// Links and "..", resolved as far as the path exists, so that no spelling of a path
// inside the installation passes for one outside it.
std::filesystem::path Resolved(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return std::filesystem::path(path).lexically_normal();
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

}  // namespace

bool LiesInInstallation(const std::string& fileName) {
    if (ProgramFolder.empty() || fileName.empty()) return false;
    const std::filesystem::path folder = Resolved(ProgramFolder);
    const std::filesystem::path file = Resolved(fileName);
    // Component by component, so that a sibling folder sharing the name's beginning is outside.
    auto inFolder = folder.begin();
    auto inFile = file.begin();
    for (; inFolder != folder.end() && !inFolder->empty(); ++inFolder, ++inFile)
        if (inFile == file.end() || *inFile != *inFolder) return false;
    return inFile != file.end();
}

std::string SaveTargetFor(const std::string& fileName) {
    if (!LiesInInstallation(fileName)) return fileName;
    return UserDataFolder + std::filesystem::path(fileName).filename().string();
}
