// Test entry point for the document's suites: Qt Core only, no widgets and no fonts.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    application.setApplicationName("CurveWorkshop");
    return RUN_ALL_TESTS();
}
