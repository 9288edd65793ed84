/*
 * Checks that SaveTargetFor redirects names lying inside ProgramFolder to UserDataFolder, keeping
 * only the file's own name, and returns every other name unchanged. Both global folders are set
 * before the calls, so SaveTargetFor reads them at call time.
 */
#include "model/save_target.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "model/globals.h"

namespace {

TEST(SaveTargetFor, NamesInsideTheInstallationGoToTheUsersFolder) {
    QTemporaryDir root;
    const std::string base = root.path().toStdString();
    ASSERT_TRUE(QDir(root.path()).mkpath("install/Examples"));
    // "install-old" begins with the same text as "install", so its case shows that only whole
    // folder names count as inside.
    ASSERT_TRUE(QDir(root.path()).mkpath("install-old"));
    // The link lets a case show that a name reaching the installation by another path is still
    // recognised.
    ASSERT_TRUE(QFile::link(root.path() + "/install", root.path() + "/shortcut"));
    ProgramFolder = base + "/install/";
    UserDataFolder = base + "/user/";
    struct Case {
        std::string name;
        std::string target;
    };
    // "/install/../mine.fx" leaves the installation and comes back as written, not normalised; the
    // folder "/install" itself is not a name inside it.
    const Case cases[] = {
        {base + "/install/start.fx", base + "/user/start.fx"},
        {base + "/install/Examples/cardioid.fx", base + "/user/cardioid.fx"},
        {base + "/install/Examples/../new.fx", base + "/user/new.fx"},
        {base + "/shortcut/start.fx", base + "/user/start.fx"},
        {base + "/install/../mine.fx", base + "/install/../mine.fx"},
        {base + "/install-old/start.fx", base + "/install-old/start.fx"},
        {base + "/user/start.fx", base + "/user/start.fx"},
        {base + "/install", base + "/install"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveTargetFor(c.name), c.target) << c.name;

    // Without an installation folder nothing lies inside it.
    ProgramFolder.clear();
    EXPECT_EQ(SaveTargetFor("start.fx"), "start.fx");
}

}  // namespace
