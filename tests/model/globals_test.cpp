/*
 * Checks that InitGlobals sets UserDataFolder and ProgramFolder from the platform folder functions
 * and creates the data folder, with XDG_DATA_HOME pointed into a temporary directory that does not
 * exist yet and restored afterwards.
 */
#include "model/globals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/folders.h"

namespace {

TEST(InitGlobals, SetsTheFoldersAndCreatesTheUserDataFolder) {
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // A fresh account: not even the data location exists yet.
    qputenv("XDG_DATA_HOME", (home.path() + "/fresh/share").toUtf8());
    InitGlobals();
    EXPECT_EQ(UserDataFolder, (home.path() + "/fresh/share/CurveWorkshop/").toStdString());
    EXPECT_EQ(UserDataFolder, platform::UserDataDir());
    EXPECT_TRUE(QDir(QString::fromStdString(UserDataFolder)).exists());
    EXPECT_EQ(ProgramFolder, platform::ProgramDir());
    qputenv("XDG_DATA_HOME", saved);
}

}  // namespace
