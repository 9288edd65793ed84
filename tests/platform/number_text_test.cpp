/*
 * Checks the conversion between Extended values and text. FormatGeneral writes at most fifteen
 * significant digits in fixed or E notation, and INF, -INF or NAN for values that are not finite.
 * ParseExtended accepts only a strict decimal syntax and reads it at Extended precision rather
 * than through double.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::FormatGeneral;
using platform::ParseExtended;

TEST(FormatGeneral, WritesFifteenDigitsFixedOrScientific) {
    struct Case {
        Extended value;
        const char* expected;
    } cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L, "1"},
        {-2.5L, "-2.5"},
        {0.1L, "0.1"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {0.000015L, "1.5E-5"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1e20L, "1E20"},
        {1.5e-6L, "1.5E-6"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {3.14159265358979323846L, "3.14159265358979"},
        {2.0L / 3.0L, "0.666666666666667"},
        {999999999999999.9L, "1E15"},
        {1e4000L, "1E4000"},
        {std::numeric_limits<Extended>::infinity(), "INF"},
        {-std::numeric_limits<Extended>::infinity(), "-INF"},
        {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
    };
    // From the cases: 0.0001 stays fixed, but 0.00001 becomes 1E-5. 123456789012345 (fifteen
    // digits) stays fixed, while 1e15 would need sixteen digits and becomes 1E15.
    // 999999999999999.9 rounds at fifteen digits up to 1E15 as well. Negative zero prints as plain
    // 0. The value is also printed as a double when a case fails.
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(ParseExtended, ReadsStrictDecimalsStraightIntoEightyBits) {
    struct Case {
        const char* text;
        bool ok;
        Extended value;
    } cases[] = {
        {"1", true, 1.0L},
        {"-2.5", true, -2.5L},
        {"+.5", true, 0.5L},
        {"5.", true, 5.0L},
        {"1E15", true, 1e15L},
        {"1.5e-6", true, 1.5e-6L},
        {"0.1", true, 0.1L},  // the 80-bit neighbour,
                              // not the double one
        {"1e4000", true, 1e4000L},
        {"1e-5000", true, 0.0L},
        {"1e5000", false, 0},
        {"", false, 0},
        {".", false, 0},
        {"1,5", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1e", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const auto& c : cases) {
        // A start value that no case expects, so a parse that reports success without storing a
        // result would be caught. Values after a failed parse are not checked.
        Extended value = -99;
        EXPECT_EQ(ParseExtended(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // Reading 0.1 at 80 bits gives a different value from the double 0.1 widened to Extended,
    // which shows the parse does not pass through double.
    Extended tenth = 0;
    ASSERT_TRUE(ParseExtended("0.1", tenth));
    EXPECT_NE(tenth, static_cast<Extended>(0.1));
}

}  // namespace
