/*
 * Tests the ninety-line configuration text. ConfigurationLines writes a TConfiguration,
 * ParseConfiguration reads it back or throws EConvertError, HasConfigVersion checks only the
 * second line, and WindowsFitScreen compares window bounds with a screen size. Tests start from
 * Distinct(), so a value written to or read from the wrong line shows up as a mismatch.
 */
#include "shell/config_file.h"

#include <gtest/gtest.h>

#include "model/text_checksum.h"
#include "platform/convert_error.h"

namespace {

// A configuration whose every value differs from the defaults and from its neighbours.
TConfiguration Distinct() {
    TConfiguration c;
    c.main = {false, {1, 2, 803, 604}, true};
    c.preview = {true, {5, 6, 207, 208}, false};
    c.legend = {true, {9, 10, 311, 312}, true};
    c.editor = {false, {13, 14, 415, 416}, true};
    c.settings = {true, {17, 18, 519, 520}, false};
    c.tree = {true, {21, 22, 623, 624}, true};
    c.arcDegrees = false;
    c.mainBlackWhite = true;
    c.previewBlackWhite = true;
    c.screenWidth = 1366;
    c.screenHeight = 768;
    c.mainLook = {0x102030,
                  0x405060,
                  0x708090,
                  -16777201,
                  4,
                  5,
                  6,
                  7,
                  8,
                  {9, 10, 11, 12},
                  false,
                  true,
                  {"Courier New", 12, 0x0000FF, true, false, true, false}};
    c.previewLook = {0x010203,
                     0x040506,
                     0x070809,
                     0x0A0B0C,
                     2,
                     3,
                     2,
                     1,
                     2,
                     {0, 1, 2, 3},
                     true,
                     false,
                     {"Arial", 7, 0, false, true, false, true}};
    return c;
}

TEST(ConfigurationFile, WritesNinetyLinesThatReadBackTheSame) {
    const platform::StringList lines = ConfigurationLines(Distinct());
    // The line after the last value holds the checksum, so a list of 89 lines is refused.
    ASSERT_EQ(lines.Count(), 90);
    EXPECT_EQ(lines[0], "CurveWorkshop        ");
    EXPECT_EQ(lines[1], "1002");
    // Each of these lines holds 0 in every file, whatever the configuration.
    for (int i : {2, 11, 12, 62, 63, 85, 86, 87, 88}) EXPECT_EQ(lines[i], "0") << "line " << i;
    // Spot checks of the order: bounds, screen, colours in the order 2, 3, 1, fonts, tree.
    EXPECT_EQ(lines[6], "604");
    EXPECT_EQ(lines[15], std::to_string(0x405060));
    EXPECT_EQ(lines[16], "1");
    EXPECT_EQ(lines[41], "1366");
    EXPECT_EQ(lines[51], "12");
    EXPECT_EQ(lines[52], "0");
    EXPECT_EQ(lines[14], "-16777201");
    EXPECT_EQ(lines[71], "Courier New");
    EXPECT_EQ(lines[73], "5");
    EXPECT_EQ(lines[77], "10");
    EXPECT_EQ(lines[83], "624");
    // The checksum covers the lines from index 1 on, so the free-form first line is not part of
    // it.
    EXPECT_EQ(lines[89], std::to_string(StringListChecksum(lines, 1)));

    // The round trip must give back every field.
    EXPECT_EQ(ParseConfiguration(lines), Distinct());
}

TEST(ConfigurationFile, TakesAnyFirstLineAndADifferentChecksum) {
    platform::StringList lines = ConfigurationLines(Distinct());
    // Reading ignores both the first line and the stored checksum, though the checksum line must
    // still hold a number.
    lines.Put(0, "written by hand");
    lines.Put(89, "12345");
    EXPECT_TRUE(HasConfigVersion(lines));
    EXPECT_EQ(ParseConfiguration(lines), Distinct());
}

TEST(ConfigurationFile, RefusesLinesThatDoNotConvert) {
    struct Case {
        int line;
        const char* text;
    };
    const Case cases[] = {{5, "12a"}, {5, ""}, {7, "2"}, {44, "1.5"}, {72, "red"}, {89, "sum"}};
    for (const Case& c : cases) {
        platform::StringList lines = ConfigurationLines(Distinct());
        lines.Put(c.line, c.text);
        EXPECT_THROW(ParseConfiguration(lines), platform::EConvertError) << c.line << " " << c.text;
    }
    platform::StringList shortFile = ConfigurationLines(Distinct());
    shortFile.Delete(89);
    EXPECT_THROW(ParseConfiguration(shortFile), platform::EConvertError);
}

TEST(ConfigurationFile, RefusesNumbersOutsideTheirRangeAndTakesTheirLimits) {
    struct Case {
        int line;
        const char* text;
        bool accepted;
    };
    // Each limit is checked on both sides where it matters. A left margin of 1000 fails even
    // though each margin alone allows 50, because it leaves no plot area.
    const Case cases[] = {
        {3, "-1", false},         // main window left
        {3, "0", true},           //
        {5, "40001", false},      // main window width
        {5, "40000", true},       //
        {6, "-5", false},         // main window height
        {41, "40001", false},     // screen width
        {42, "-1", false},        // screen height
        {43, "101", false},       // main x-axis width
        {43, "100", true},        //
        {47, "-1", false},        // main sub-grid width
        {48, "51", false},        // main left margin
        {48, "50", true},         //
        {48, "1000", false},      // leaves no plot area
        {55, "-2", false},        // preview bottom margin
        {73, "16", false},        // main font style
        {73, "15", true},         //
        {74, "0", false},         // main font size
        {74, "201", false},       //
        {78, "200", true},        // preview font size
        {83, "99999", false},     // tree height
        {72, "-16777201", true},  // a font colour may be a system colour
    };
    for (const Case& c : cases) {
        platform::StringList lines = ConfigurationLines(Distinct());
        lines.Put(c.line, c.text);
        if (c.accepted) {
            EXPECT_NO_THROW(ParseConfiguration(lines)) << c.line << " " << c.text;
        } else {
            EXPECT_THROW(ParseConfiguration(lines), platform::EConvertError) << c.line << " " << c.text;
        }
    }
}

TEST(ConfigurationFile, WindowsFitTheScreenWhenEachIsNoLargerAndStartsOnIt) {
    // The widest window is the main one (803), the highest the tree (624).
    TConfiguration c = Distinct();
    // The widest window is 803 and the highest 624, so one pixel less either way fails.
    EXPECT_TRUE(WindowsFitScreen(c, 803, 624));
    EXPECT_FALSE(WindowsFitScreen(c, 802, 624));
    EXPECT_FALSE(WindowsFitScreen(c, 803, 623));
    // A window starting at the screen's right or bottom edge counts as off the screen.
    c.legend.bounds = {803, 10, 10, 10};
    EXPECT_FALSE(WindowsFitScreen(c, 803, 624)) << "a window right of the screen";
    c.legend.bounds = {10, 624, 10, 10};
    EXPECT_FALSE(WindowsFitScreen(c, 803, 624)) << "a window below the screen";
    c.legend.bounds = {9, 10, 311, 312};
    c.main.bounds = {0, 0, 30000, 30000};
    EXPECT_FALSE(WindowsFitScreen(c, 1920, 1080));
}

TEST(ConfigurationFile, KnowsItsVersionByTheSecondLineOnly) {
    platform::StringList lines = ConfigurationLines(Distinct());
    // Only the exact version text is accepted: an older number, a trailing space and an empty line
    // are all refused, and so is a one-line list with no second line.
    for (const char* version : {"1001", "1002 ", ""}) {
        lines.Put(1, version);
        EXPECT_FALSE(HasConfigVersion(lines)) << version;
    }
    EXPECT_FALSE(HasConfigVersion(platform::StringList{"CurveWorkshop"}));
}

}  // namespace
