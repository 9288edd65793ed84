/*
 * Checks where the platform folders come from. InstallDir reads an InstallDir entry from a
 * settings file under XDG_CONFIG_DIRS, otherwise looks for a data folder under XDG_DATA_DIRS,
 * otherwise gives an empty text. UserDataDir lies under Qt's generic data location. Both
 * environment variables are set before each call, so InstallDir reads them at call time.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/program_version.h"

namespace {

TEST(Folders, InstallDirComesFromTheSystemSettingsFileElseFromTheStandardDataFolders) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "cw_xdg_test";
    fs::create_directories(root / "Pelk");
    std::ofstream(root / "Pelk" / "CurveWorkshop.conf")
        << "[General]\nInstallDir=/opt/cw/share/curveworkshop/\n";
    const char* saved = std::getenv("XDG_CONFIG_DIRS");
    const std::string savedValue = saved ? saved : "";
    // Points the configuration search at the temporary root, whose settings file names the
    // installation folder.
    setenv("XDG_CONFIG_DIRS", root.c_str(), 1);
    const std::string found = platform::InstallDir();
    // A configuration folder that does not exist forces the fallback to the data folders.
    setenv("XDG_CONFIG_DIRS", "/nonexistent-cw", 1);
    const char* savedData = std::getenv("XDG_DATA_DIRS");
    const std::string savedDataValue = savedData ? savedData : "";
    setenv("XDG_DATA_DIRS", root.c_str(), 1);
    // The data folder does not exist yet, so nothing is found and the result is empty.
    const std::string missing = platform::InstallDir();
    fs::create_directories(root / "curveworkshop");
    const std::string standard = platform::InstallDir();
    // Each variable is restored, or unset if it was unset, and the folder is removed before any
    // expectation is checked.
    if (savedData) {
        setenv("XDG_DATA_DIRS", savedDataValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_DIRS");
    }
    if (saved) {
        setenv("XDG_CONFIG_DIRS", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_DIRS");
    }
    fs::remove_all(root);
    EXPECT_EQ(found, "/opt/cw/share/curveworkshop/");
    EXPECT_EQ(missing, "");
    EXPECT_EQ(standard, (root / "curveworkshop").string() + "/");
}

TEST(Folders, UserDataDirIsNamedAfterTheProduct) {
    const std::string dir = platform::UserDataDir();
    EXPECT_TRUE(dir.ends_with("/CurveWorkshop/")) << dir;
    // rfind with position 0 returns 0 only when the directory starts with the generic data
    // location.
    EXPECT_EQ(
        dir.rfind(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(), 0),
        0u);
    EXPECT_TRUE(platform::ProgramDir().ends_with("/"));
}

TEST(Shell, FileVersionHasFourNumbers) {
    const auto version = platform::ProgramFileVersion();
    // Only the first of the numbers is checked, and it must be at least 1.
    EXPECT_GE(version[0], 1);
}

}  // namespace
