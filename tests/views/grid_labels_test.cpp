/*
 * Checks the label formatters by value; each call is evaluated while the case table is built, then
 * compared with the text it should give. The cases show several things. Binary noise is rounded
 * away: 0.1 * 5e-11 reads "5E-12" and 0.1 + 0.2 reads "0.3". FormatFixed pads on the left to the
 * width it is given ("  1.5" at width 5) but does not cut a longer number ("95.0" at width 2).
 * LinearAxisLabel prints 1e-20 as "0" when the step is 2.
 */
#include "views/grid_labels.h"

#include <gtest/gtest.h>

namespace {

TEST(GridLabels, FormatsAsTheLabelsRead) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Exponents have no plus sign and no leading zeros, as in "2E8" and "1E-8", and a whole
    // mantissa has no decimal point.
    const Case cases[] = {
        {FormatShortExponent(2e8L), "2E8"},
        {FormatShortExponent(1e-8L), "1E-8"},
        {FormatShortExponent(-1.234567e-300L), "-1.234567E-300"},
        {FormatShortExponent(1e4000L), "1E4000"},
        {FormatShortExponent(3 * 1e-12L), "3E-12"},
        {FormatShortExponent(0.1L * 5e-11L), "5E-12"},
        {FormatFixed(2.5L, 2, 1), "2.5"},
        {FormatFixed(3, 2, 1), "3.0"},
        {FormatFixed(95, 2, 1), "95.0"},
        {FormatFixed(1.5L, 5, 1), "  1.5"},
        {FormatGridGeneral(12.5L), "12.5"},
        {FormatGridGeneral(0.1L + 0.2L), "0.3"},
        {FormatGridGeneral(0.00005L), "0.00005"},
        {FormatGridGeneral(-0.000012L), "-0.000012"},
        {FormatGridGeneral(0.000002L), "2E-6"},
        {FormatGridGeneral(1e15L), "1E15"},
        {LinearAxisLabel(2e8L, 1e9L), "2E8"},
        {LinearAxisLabel(1e-8L, 1e-7L), "1E-8"},
        {LinearAxisLabel(5e-12L, 2e-11L), "5E-12"},
        {LinearAxisLabel(12.5L, 10), "12.5"},
        {LinearAxisLabel(1e-20L, 2), "0"},
        {LinearAxisLabel(-0.5L, 2), "-0.5"},
        {PolarRadiusLabel(0, 14), "0"},
        {PolarRadiusLabel(2, 14), "2.00000"},
        {PolarRadiusLabel(20000, 1e5L), "2E4"},
    };
    // Every case is checked, even after one of them fails, so a single run reports every formatter
    // that is off.
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
