#include "model/file_version.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/program_version.h"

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
    const auto v = platform::ProgramFileVersion();
    const std::string digits = GetFileVersionDigits(QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(VersionDigitsToText(digits), std::to_string(v[0]) + "." + std::to_string(v[1]) + "." +
                                               std::to_string(v[2]) + "." + std::to_string(v[3]));
    EXPECT_EQ(digits.size(), 12u);
}

}  // namespace
