// Entry point of the scenarios: the program's own application object, on a home of its own
// where the installation's settings file is the one the system has.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/event_guard.h"
#include "platform/progress.h"
#include "support/program_state.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's settings (the serial ports) stay in this run's folder; each scenario gets a
    // fresh home, and with it a fresh user data folder.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    qputenv("XDG_CONFIG_DIRS", CW_INSTALL_PREFIX "/etc/xdg");
    qunsetenv("XDG_DATA_HOME");
    platform::GuardedApplication application(argc, argv);
    // A scenario's steps happen in the same order however fast the machine is.
    platform::ShowProgressByTheClock(false);
    GuardProgramState();
    return RUN_ALL_TESTS();
}
