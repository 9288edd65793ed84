/*
 * Checks the text the cursor readout shows. ReadoutNumber chooses between five fixed decimals and
 * a three-digit scientific form. ReadCursor builds the position and polar strings for each grid
 * type, covering dB axes, an invalid point and the angle unit.
 */
#include "shell/readout_format.h"

#include <gtest/gtest.h>

#include <numbers>

#include "model/globals.h"

namespace {

// The fixed band is closed at both ends: 0.0001 and 10000 print fixed. 0.00005, 12345.6 and even 0
// print scientific, with a space where a minus sign would go.
TEST(ReadoutNumber, ScientificOutsideTheFixedBand) {
    struct Case {
        Extended v;
        const char* expected;
    };
    const Case cases[] = {
        {12345.6L, " 1.23E+0004"},
        {-12345.6L, "-1.23E+0004"},
        {0.5L, "0.50000"},
        {0.00005L, " 5.00E-0005"},
        {10000, "10000.00000"},
        {0.0001L, "0.00010"},
        {std::numbers::pi_v<Extended>, "3.14159"},
        {-0.5L, "-0.50000"},
        {0, " 0.00E+0000"},
        {9.999e6L, " 1.00E+0007"},
        {1e-300L, " 1.00E-0300"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadoutNumber(c.v), c.expected) << static_cast<double>(c.v);
}

TEST(ReadCursor, ShowsEachGridTypesValues) {
    struct Case {
        TGridtype grid;
        TWorldPoint at;
        const char* xUnit;
        const char* yUnit;
        std::string position;
    };
    const std::string tail(5, ' ');
    // dB axes show 20·log10 of the value: 10 gives 20, 100 gives 40, and 1 gives 0, which falls
    // outside the fixed band.
    const Case cases[] = {
        {gtlinlin, {2, 3, true}, "", "", "(2.00000, 3.00000)" + tail},
        {gtlindb, {2, 10, true}, "", "dB", "(2.00000, 20.00000dB)" + tail},
        {gtdblin, {100, 3, true}, "dB", "", "(40.00000dB, 3.00000)" + tail},
        {gtdbdb, {10, 1, true}, "dB", "dB", "(20.00000dB,  0.00E+0000dB)" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        XUnitText = c.xUnit;
        YUnitText = c.yUnit;
        const CursorReadout readout = ReadCursor(c.grid, c.at, {});
        EXPECT_EQ(readout.position, c.position);
        EXPECT_FALSE(readout.polar);
    }
}

TEST(ReadCursor, InvalidPositionShowsNanAndTheLastY) {
    // This call leaves x 1 and y 7 behind. The invalid point that follows shows NAN for x but
    // repeats that y, and ReadoutX keeps 1.
    ReadCursor(gtlinlin, {1, 7, true}, {});
    EXPECT_EQ(ReadCursor(gtlinlin, {0, 0, false}, {}).position, "(NAN, 7.00000)     ");
    EXPECT_EQ(ReadoutX, 1);
}

TEST(ReadCursor, PolarAngleRunsFromZeroToTwoPiInTheChosenUnit) {
    const std::string tail(24, ' ');
    // The point (0, -1) lies at -π/2 and is shown as 3π/2 = 4.71239, so the angle stays within
    // 0..2π.
    EXPECT_EQ(ReadCursor(gtpolar, {0, -1, true}, {1, "rad"}).polar, "(1.00000, 4.71239rad)" + tail);
    EXPECT_EQ(ReadCursor(gtpolar, {0, -1, true}, ReadoutAngleUnit()).polar, "(1.00000, 270.00000°)" + tail);
    EXPECT_EQ(ReadCursor(gtpolar, {1, 0, true}, {1, "rad"}).polar, "(1.00000,  0.00E+0000rad)" + tail);
    EXPECT_EQ(ReadCursor(gtpolar, {0, -1, true}, {}).position, "( 0.00E+0000, -1.00000)     ");
}

}  // namespace
