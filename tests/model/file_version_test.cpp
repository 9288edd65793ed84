/*
 * Checks how twelve version digits become dotted text, and that only the running test program
 * gives its build's version while a missing file gives twelve zeros.
 */
#include "model/file_version.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

TEST(VersionDigitsToText, FourGroupsOfThreeDigits) {
    struct Case {
        const char* digits;
        const char* text;
    };
    const Case cases[] = {
        {"001005001330", "1.5.1.330"},
        {"000000000000", "0.0.0.0"},
        {"999000010100", "999.0.10.100"},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionDigitsToText(c.digits), c.text) << c.digits;
}

TEST(GetFileVersionDigits, OnlyTheProgramFileHasAVersion) {
    EXPECT_EQ(GetFileVersionDigits(CW_FIXTURES "/no-such-file"), "000000000000");
    // The version the build sets, as CMake writes it.
    const std::string digits = GetFileVersionDigits(QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(digits.size(), 12u);
    EXPECT_EQ(VersionDigitsToText(digits), CW_PROJECT_VERSION);
}

}  // namespace
