// Test entry point for the document's suites: Qt Core only, no widgets and no fonts.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/program_state.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    application.setApplicationName("CurveWorkshop");
    GuardProgramState();
    return RUN_ALL_TESTS();
}
