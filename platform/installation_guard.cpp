/*
 * Decides whether a path lies under a folder that must not be written, the folder coming from a
 * function set at start and asked at every call.
 */
#include "platform/installation_guard.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {
namespace {

std::function<std::string()>& FolderSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

void SetUnwritableFolder(std::function<std::string()> folder) { FolderSource() = std::move(folder); }

std::string UnwritableFolder() { return FolderSource() ? FolderSource()() : std::string(); }

bool LiesInFolder(const std::string& path, const std::string& folder) {
    struct stat wanted {};
    // An empty path or folder, or a folder stat cannot reach, holds nothing.
    if (path.empty() || folder.empty() || ::stat(folder.c_str(), &wanted) != 0) return false;
    std::error_code error;
    std::filesystem::path file =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error) return false;
    // Every folder above the file, up to the root; stat follows whatever links remain.
    while (file.has_relative_path()) {
        file = file.parent_path();
        struct stat above {};
        if (::stat(file.c_str(), &above) == 0 && above.st_dev == wanted.st_dev &&
            above.st_ino == wanted.st_ino)
            return true;
    }
    return false;
}

}  // namespace platform
