// Test entry point for the suites that need a running Qt application (fonts, widgets).
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/decimal_separator.h"
#include "platform/progress.h"
#include "support/program_state.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never need a screen; a developer may still choose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setApplicationName("CurveWorkshop");
    platform::UseDotDecimalSeparator();
    platform::ShowProgressByTheClock(false);
    GuardProgramState();
    return RUN_ALL_TESTS();
}
