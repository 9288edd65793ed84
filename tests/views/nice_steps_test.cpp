/*
 * Tests the helpers that choose grid steps. SplitDecade splits a value into a signed mantissa and
 * a decimal exponent, and NiceMantissa rounds the mantissa to a multiplier. NiceStep fills the
 * globals GridStep and StepMultiplier and returns the first and last grid values around a span.
 * GridSteps lists values from a start by a step.
 */
#include "views/nice_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SplitDecade, NormalisesTheMantissaIntoOneToTen) {
    struct Case {
        Extended value;
        Extended mantissa;
        int exponent;
    };
    // The sign stays on the mantissa (-250 gives -2.5 and 2), zero gives 0 and 0, and 1e-4000 lies
    // beyond a double's exponent range.
    const Case cases[] = {
        {0.05L, 5, -2},
        {250, 2.5L, 2},
        {1, 1, 0},
        {1000, 1, 3},
        {1e-6L, 1, -6},
        {0, 0, 0},
        {-250, -2.5L, 2},
        {1e100L, 1, 100},
        {1e-4000L, 1, -4000},
        {9.5L, 9.5L, 0},
        {0.999999L, 9.99999L, -1},
    };
    for (const Case& c : cases) {
        TStepSplit split;
        split.value = c.value;
        SplitDecade(split);
        // A tolerance of 1e-17 is finer than a double's spacing near 10, so the mantissa must keep
        // Extended precision.
        EXPECT_NEAR(split.mantissa, c.mantissa, 1e-17L) << "value " << static_cast<double>(c.value);
        EXPECT_EQ(split.exponent, c.exponent) << "value " << static_cast<double>(c.value);
    }
}

TEST(SplitDecade, MantissaStaysBelowTenNextToPowersOfTen) {
    // Each of these lies within an ulp of a power of ten, where a logarithm rounds either way.
    for (int p = -30; p <= 30; ++p) {
        for (const Extended value :
             {PowerOfTen(p), std::nextafter(PowerOfTen(p), 0.0L), std::nextafter(PowerOfTen(p), 1e4000L)}) {
            TStepSplit split;
            split.value = value;
            SplitDecade(split);
            EXPECT_GE(split.mantissa, 1) << "value 1e" << p;
            EXPECT_LT(split.mantissa, 10) << "value 1e" << p;
        }
    }
}

TEST(NiceMantissa, RoundsToOneTwoFiveOrTen) {
    struct Case {
        Extended mantissa;
        int multiplier;
    };
    // Below 1.5 gives 1, below 3 gives 2, below 7 gives 5 and below 10 gives 10; 10 itself and
    // anything under 1 are outside the normalised range and give 0.
    const Case cases[] = {{1, 1},  {1.49L, 1},  {1.5L, 2}, {2.99L, 2}, {3, 5}, {6.99L, 5},
                          {7, 10}, {9.99L, 10}, {10, 0},   {0.5L, 0},  {0, 0}};
    for (const Case& c : cases) {
        TStepSplit split;
        split.mantissa = c.mantissa;
        // Starting at -1 shows that NiceMantissa writes the multiplier in the 0 cases too.
        int multiplier = -1;
        NiceMantissa(split, multiplier);
        EXPECT_EQ(multiplier, c.multiplier) << "mantissa " << static_cast<double>(c.mantissa);
    }
}

TEST(NiceStep, StepFirstAndLast) {
    struct Case {
        Extended min, max;
        Extended step, first, last;
    };
    // The expected steps fit a fifth of the span rounded by NiceMantissa (20 / 5 = 4 rounds to 5).
    // First is the largest multiple of the step below min, even when min is one (0 gives -2). Last
    // is the smallest multiple at or above max (7 gives 8).
    const Case cases[] = {
        {0, 10, 2, -2, 10},
        {0, 1, 0.2L, -0.2L, 1},
        {-3, 7, 2, -4, 8},
        {-1, 1, 0.5L, -1.5L, 1},
        {100, 120, 5, 95, 120},
        // A span of exactly five powers of ten steps by that power, not by the fallback.
        {0, 5000, 1000, -1000, 5000},
    };
    for (const Case& c : cases) {
        Extended first = 0, last = 0;
        NiceStep(c.min, c.max, first, last);
        const auto where = testing::Message()
                           << static_cast<double>(c.min) << ".." << static_cast<double>(c.max);
        EXPECT_NEAR(GridStep, c.step, 1e-15L * c.step) << where;
        EXPECT_NEAR(first, c.first, 1e-15L * c.step) << where;
        EXPECT_NEAR(last, c.last, 1e-15L * c.step) << where;
    }
}

TEST(NiceStep, EmptySpanFallsBackToATinyStep) {
    Extended first = 0, last = 0;
    NiceStep(3, 3, first, last);
    EXPECT_EQ(StepMultiplier, 0);
    EXPECT_EQ(GridStep, 1e-15L);
    EXPECT_LT(first, 3);
    EXPECT_GE(last, 3);
}

TEST(NiceStep, EndsWhereTheFallbackStepCannotMoveTheValue) {
    // 1e6 + 1e-15 == 1e6: the search for last must not wait for it to grow.
    Extended first = 0, last = 0;
    NiceStep(1e6L, 1e6L + 4e-13L, first, last);
    NiceStep(1e300L, 1e300L, first, last);
    // The expected last is the whole number of fallback steps in 1e300 times the step.
    EXPECT_EQ(last, std::trunc(1e300L / 1e-15L) * 1e-15L);
}

// Inclusive keeps the end and Exclusive drops it. A step that cannot move 1e6, or a zero step,
// yields only the start, 1e-9 over 0..1 stops at kMaxGridSteps, and a NaN start yields nothing.
TEST(GridSteps, StopsAtTheEndAtAStandstillAndAtTheBound) {
    EXPECT_EQ(GridSteps(0, 1, 0.5L, StepEnd::Inclusive), (std::vector<Extended>{0, 0.5L, 1}));
    EXPECT_EQ(GridSteps(0, 1, 0.5L, StepEnd::Exclusive), (std::vector<Extended>{0, 0.5L}));
    EXPECT_EQ(GridSteps(1e6L, 2e6L, 1e-15L, StepEnd::Inclusive), (std::vector<Extended>{1e6L}));
    EXPECT_EQ(GridSteps(0, 1, 0, StepEnd::Inclusive).size(), 1U);
    EXPECT_EQ(GridSteps(0, 1, 1e-9L, StepEnd::Inclusive).size(), static_cast<std::size_t>(kMaxGridSteps));
    EXPECT_TRUE(GridSteps(NAN, 1, 1, StepEnd::Inclusive).empty());
}

}  // namespace
