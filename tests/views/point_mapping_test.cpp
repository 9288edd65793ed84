/*
 * Checks how a plot view turns sample lists into pixels with MapToPixels under each grid type.
 * Each test picks the grid in the shared view state, sets the view's ranges, maps a list built by
 * MakeList, and reads back both the repaired ranges and each sample's ix, iy and validity flags.
 * MapToPixels first repairs empty or non-positive ranges, so the ranges a test sets are inputs and
 * the view's fields afterwards are results. Polar lists pass through PolarToCartesian first, with
 * a PolarAngles cache that may be shared between lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "model/samples.h"
#include "view_fixture.h"

namespace {

struct Sample {
    Extended x, y;
    bool valid;
};

// Builds a list of the given kind, fty unless stated, with one point per sample; ix and iy start
// at -7 so a test can tell a pixel MapToPixels left alone from one it wrote.
PointList MakeList(const std::vector<Sample>& samples, TFktType kind = fty) {
    PointList list(kind, static_cast<int>(samples.size()));
    for (int k = 0; k < list.Count(); ++k) {
        list[k].x = samples[k].x;
        list[k].y = samples[k].y;
        list[k].Point_valid = samples[k].valid;
        list[k].ix = -7;
        list[k].iy = -7;
    }
    return list;
}

class PointMappingTest : public ViewFixture {
protected:
    // A plot rectangle of 100 x 100 pixels at (10, 20).
    void SetUp() override {
        // The base SetUp registers the forms and MainView and sets a 400 x 300 rectangle, so it
        // must run first or these sizes would be overwritten.
        ViewFixture::SetUp();
        main.ixoff = 10;
        main.iyoff = 20;
        main.ixpxl = 100;
        main.iypxl = 100;
    }
};

TEST_F(PointMappingTest, EmptyLinearRangesWidenOrFallBack) {
    struct Case {
        Extended lo, hi;
        Extended wantLo, wantHi;
    } cases[] = {
        // A range the numbers cannot resolve widens about its middle; a narrow one stays.
        {5, 5, 4.5L, 5.5L},
        {2, 2, 1.8L, 2.2L},
        {0, 0, -1, 1},
        {-5, -5, -5.5L, -4.5L},
        {1, 3, 1, 3},
        {-1e-11L, 1e-11L, -1e-11L, 1e-11L},
        {2 - 1e-12L, 2 + 1e-12L, 2 - 1e-12L, 2 + 1e-12L},
    };
    // Each case sets the grid and a fresh list again because MapToPixels rewrites the ranges. An
    // empty range c..c widens to c ± 10% of c (5..5 to 4.5..5.5), 0..0 falls back to -1..1, and
    // ranges only 2e-11 or 2e-12 wide are kept.
    for (const auto& c : cases) {
        CurrentViewState().gridId = gtlinlin;
        PointList list = MakeList({{1, 1, true}});
        SetRanges(main, c.lo, c.hi, c.lo, c.hi);
        main.MapToPixels(list);
        const Extended tolerance = (c.wantHi - c.wantLo) * 1e-15L;
        EXPECT_NEAR(main.xmin, c.wantLo, tolerance) << double(c.lo);
        EXPECT_NEAR(main.xmax, c.wantHi, tolerance) << double(c.lo);
        EXPECT_NEAR(main.ymin, c.wantLo, tolerance) << double(c.lo);
        EXPECT_NEAR(main.ymax, c.wantHi, tolerance) << double(c.lo);
        EXPECT_LT(main.ymin, main.ymax) << double(c.lo);
    }
}

TEST_F(PointMappingTest, LinearMapsEverySampleAndInvalidatesPixelsOutOfReach) {
    CurrentViewState().gridId = gtlinlin;
    SetRanges(main, 0, 10, 0, 10);
    PointList list =
        MakeList({{0, 10, true}, {2.5L, 7.5L, false}, {-0.05L, 0, true}, {1e30L, 5, true}, {5, NAN, true}});
    main.MapToPixels(list);
    struct Want {
        int ix, iy;
        bool valid;
    } want[] = {{10, 20, true}, {35, 45, false}, {9, 120, true}, {-7, -7, false}, {60, -7, false}};
    for (int k = 0; k < list.Count(); ++k) {
        EXPECT_EQ(list[k].ix, want[k].ix) << k;
        EXPECT_EQ(list[k].iy, want[k].iy) << k;
        EXPECT_EQ(list[k].Point_valid, want[k].valid) << k;
    }
}

TEST_F(PointMappingTest, LogarithmicYFallsBackToPositiveBounds) {
    struct Case {
        Extended ymin, ymax, yminpos;
        Extended wantYmin, wantYmax;
    } cases[] = {
        {-1, 100, 0.01L, 0.01L, 100},
        {-1, -0.5L, 0.01L, 0.01L, 0.1L},
        // No positive sample known: 1e-5, as the extent search would give.
        {0, 100, 0, 1e-5L, 100},
        // Equal bounds have no decades: one decade more on each side.
        {5, 5, 1, 0.5L, 50},
    };
    // A non-positive ymin takes yminpos, and a range wholly below zero then spans one decade up
    // from it, 0.01..0.1. Equal positive bounds 5..5 become 0.5..50 whatever yminpos holds.
    for (const auto& c : cases) {
        CurrentViewState().gridId = gtlinlog;
        SetRanges(main, 0, 10, c.ymin, c.ymax);
        main.yminpos = c.yminpos;
        PointList list = MakeList({{1, 1, true}});
        main.MapToPixels(list);
        EXPECT_NEAR(main.ymin, c.wantYmin, 1e-18L) << double(c.ymin);
        EXPECT_NEAR(main.ymax, c.wantYmax, 1e-15L) << double(c.ymin);
        EXPECT_TRUE(list[0].Point_valid) << double(c.ymin);
    }
}

TEST_F(PointMappingTest, LogarithmicYSkipsInvalidSamplesAndInvalidatesNonPositiveY) {
    CurrentViewState().gridId = gtlindb;
    SetRanges(main, 0, 10, 0.01L, 100);
    PointList list = MakeList({{5, 1, true}, {5, 0, true}, {5, -3, true}, {5, 1, false}, {5, 1e6L, true}});
    main.MapToPixels(list);
    // 0.01..100 is four decades on 100 pixels, 25 a decade. y = 1 is two decades below the top: 20
    // + 50 = 70. y = 1e6 is four decades above it: 20 - 100 = -80, still valid. y of 0 or -3 has
    // no logarithm and makes the sample invalid.
    EXPECT_EQ(list[0].ix, 60);
    EXPECT_EQ(list[0].iy, 70);
    EXPECT_TRUE(list[0].Point_valid);
    EXPECT_FALSE(list[1].Point_valid);
    EXPECT_FALSE(list[2].Point_valid);
    EXPECT_EQ(list[3].ix, -7);  // invalid samples keep their pixels
    EXPECT_EQ(list[4].iy, -80);
    EXPECT_TRUE(list[4].Point_valid);
}

TEST_F(PointMappingTest, LogarithmicYWithAnEmptyXSpanFallsBackToZeroToTen) {
    CurrentViewState().gridId = gtlinlog;
    // Under a log y grid an empty x span becomes 0..10 instead of the 10% widening; y = 10 is one
    // of the two decades down, 20 + 50 = 70.
    SetRanges(main, 3, 3, 1, 100);
    PointList list = MakeList({{5, 10, true}});
    main.MapToPixels(list);
    EXPECT_EQ(main.xmin, 0);
    EXPECT_EQ(main.xmax, 10);
    EXPECT_EQ(list[0].ix, 60);
    EXPECT_EQ(list[0].iy, 70);
}

TEST_F(PointMappingTest, LogarithmicXRepairsItsRangeAndMapsInvalidSamplesToo) {
    struct Case {
        Extended xmin, xmax, xminpos;
        Extended wantXmin, wantXmax, wantXminpos;
    } cases[] = {
        {0, 100, 0, 1e-20L, 10, 1e-20L},
        {-1, -1, 0.1L, 0.1L, 10, 0.1L},
        {0, 1000, 1, 1, 1000, 1},
        {2, 2, 1, 1e-20L, 10, 1},
    };
    for (const auto& c : cases) {
        CurrentViewState().gridId = gtloglin;
        SetRanges(main, c.xmin, c.xmax, 0, 10);
        main.xminpos = c.xminpos;
        PointList list = MakeList({{1, 1, true}});
        main.MapToPixels(list);
        EXPECT_EQ(main.xmin, c.wantXmin) << double(c.xmin);
        EXPECT_EQ(main.xmax, c.wantXmax) << double(c.xmin);
        EXPECT_EQ(main.xminpos, c.wantXminpos) << double(c.xmin);
    }

    // 1..100 is two decades on 100 pixels, 50 pixels a decade: x = 10 is one decade in, 10 + 50 =
    // 60, and x = 0.5 lies 50 * log10(0.5) = -15.05 pixels from the edge.
    CurrentViewState().gridId = gtdblin;
    SetRanges(main, 1, 100, 0, 10);
    PointList list = MakeList(
        {{10, 5, false}, {1e-19L, 5, true}, {0.5L, 5, true}, {100, -1e9L, true}, {100, 1e4932L, true}});
    main.MapToPixels(list);
    EXPECT_EQ(list[0].ix, 60);  // mapped although invalid, and still invalid
    EXPECT_EQ(list[0].iy, 70);
    EXPECT_FALSE(list[0].Point_valid);
    // Nineteen decades left of the view: a pixel as on a linear axis, no cut-off.
    EXPECT_TRUE(list[1].Point_valid);
    EXPECT_EQ(list[1].ix, 10 - 950);
    // The offset is added after truncation: 10 + Trunc(-15.05) = -5.
    EXPECT_EQ(list[2].ix, -5);
    EXPECT_TRUE(list[2].Point_valid);
    // Beyond the integer pixels, or beyond the numbers: far, its value kept, no pixel.
    for (int k : {3, 4}) {
        EXPECT_FALSE(list[k].Point_valid) << k;
        EXPECT_TRUE(list[k].Point_far) << k;
    }
}

TEST_F(PointMappingTest, LogarithmicBothAxesFallBackAndWiden) {
    // x has no positive sample, so it spans one decade up from 1e-20; y spans one decade up from
    // its yminpos 0.5. (1e-20, 0.5) is therefore the bottom-left corner (10, 120), and a negative
    // x or y invalidates a sample.
    CurrentViewState().gridId = gtloglog;
    SetRanges(main, -1, -1, 0, 0);
    main.xminpos = 0;
    main.yminpos = 0.5L;
    PointList list = MakeList({{1e-20L, 0.5L, true}, {1, -1, true}, {-1, 1, true}, {1, 1, false}});
    main.MapToPixels(list);
    EXPECT_EQ(main.xmin, 1e-20L);
    EXPECT_NEAR(main.xmax, 1e-19L, 1e-33L);
    EXPECT_EQ(main.ymin, 0.5L);
    EXPECT_EQ(main.ymax, 5);
    EXPECT_EQ(list[0].ix, 10);
    EXPECT_EQ(list[0].iy, 120);
    EXPECT_FALSE(list[1].Point_valid);
    EXPECT_FALSE(list[2].Point_valid);
    EXPECT_EQ(list[3].ix, -7);

    CurrentViewState().gridId = gtdbdb;
    SetRanges(main, 10, 10, 3, 3);
    main.MapToPixels(list);
    EXPECT_EQ(main.xmin, 1);
    EXPECT_EQ(main.xmax, 100);
    EXPECT_NEAR(main.ymin, 0.3L, 1e-18L);
    EXPECT_NEAR(main.ymax, 30, 1e-15L);
}

TEST_F(PointMappingTest, PolarSamplesBecomeCartesianAndMapLinearly) {
    PointList list = MakeList({{0, 2, true}, {std::numbers::pi_v<Extended>, 1, false}}, ftxtyt);
    PolarAngles angles;
    PolarToCartesian(list, angles);
    EXPECT_EQ(list[0].x, 2);
    EXPECT_EQ(list[0].y, 0);
    EXPECT_EQ(list[1].x, -1);
    EXPECT_NEAR(list[1].y, 0, 1e-18L);

    // After conversion the polar grid maps linearly: 1..1 widens by 10% to 0.9..1.1, and x = 2,
    // the right edge of -2..2, lands at 10 + 100 = 110.
    CurrentViewState().gridId = gtpolar;
    SetRanges(main, -2, 2, 1, 1);
    main.MapToPixels(list);
    EXPECT_EQ(main.ymin, 0.9L);
    EXPECT_EQ(list[0].ix, 110);
}

// Lists one after another reuse the cosines and sines of equal angles only: a list of other
// angles, longer or shorter, or -0 in place of 0, converts as on its own.
TEST_F(PointMappingTest, PolarListsInARowConvertAsEachOnItsOwn) {
    const std::vector<std::vector<Sample>> lists = {
        {{0, 2, true}, {1, 3, true}, {2, 1, true}},
        {{0, 5, true}, {1, -1, true}},
        {{-0.0L, 2, true}, {1.5L, 3, true}, {2, 1, true}, {7, 2, true}},
    };
    PolarAngles angles;
    for (const auto& samples : lists) {
        PointList alone = MakeList(samples);
        PolarAngles fresh;
        PolarToCartesian(alone, fresh);
        PointList inARow = MakeList(samples);
        PolarToCartesian(inARow, angles);
        for (int k = 0; k < alone.Count(); ++k) {
            // The sign is checked apart because -0 == 0. The third list's angle -0 gives 2 *
            // sin(-0) = -0, whereas a sine reused from the first list's +0 would give +0.
            EXPECT_EQ(std::signbit(inARow[k].y), std::signbit(alone[k].y)) << k;
            EXPECT_EQ(inARow[k].x, alone[k].x) << k;
            EXPECT_EQ(inARow[k].y, alone[k].y) << k;
            EXPECT_EQ(alone[k].x, samples[k].y * std::cos(samples[k].x)) << k;
            EXPECT_EQ(alone[k].y, samples[k].y * std::sin(samples[k].x)) << k;
        }
    }
}

TEST_F(PointMappingTest, NothingIsMappedWithoutAYTransform) {
    CurrentViewState().gridId = gtlinpro;
    SetRanges(main, 0, 0, 0, 0);
    PointList list = MakeList({{1, 1, true}});
    main.MapToPixels(list);
    EXPECT_EQ(list[0].ix, -7);
    EXPECT_EQ(main.xmax, 0);
}

}  // namespace
