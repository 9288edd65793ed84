/*
 * Checks BuildGridList as a whole. For each grid type it checks which axis the first labelled item
 * belongs to, that gtlinpro builds nothing, and that ranges only a few ulps wide, or of zero
 * width, still give a list of bounded size on every grid type from gtlinlin to gtpolar.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixture.h"
#include "views/nice_steps.h"

namespace {

using GridList = GridFixture;

// The axis of the first item shows which axis builder ran first. For example, gtlinlin starts with
// y, while gtloglog and gtdbdb start with x.
TEST_F(GridList, BuildersRunInTheOrderOfTheGridType) {
    struct Case {
        TGridtype grid;
        TAxis firstAxis;  // of the first labelled item
    };
    const Case cases[] = {
        {gtlinlin, ta_y}, {gtloglog, ta_x}, {gtdbdb, ta_x}, {gtlogdb, ta_y}, {gtdblin, ta_y}};
    platform::Canvas canvas(image);
    for (const Case& c : cases) {
        Use(c.grid, 1, 100, 1, 100);
        view.BuildGridList(canvas);
        ASSERT_FALSE(view.Gitterliste.empty()) << "grid type " << c.grid;
        EXPECT_EQ(view.Gitterliste.front().LinieTextExt.axis, c.firstAxis) << "grid type " << c.grid;
    }
    // For gtlinpro, BuildGridList builds no lines at all.
    Use(gtlinpro, 1, 100, 1, 100);
    view.BuildGridList(canvas);
    EXPECT_TRUE(view.Gitterliste.empty());
}

TEST_F(GridList, RangesAFewUlpsWideEndPromptly) {
    struct Range {
        Extended min, max;
    };
    // Two ulps above 1, four ulps above 1e6, one ulp above 1e300, one ulp from -1e-300 toward
    // zero, and three ranges of zero width.
    const Range ranges[] = {
        {1, std::nextafter(std::nextafter(1.0L, 2.0L), 2.0L)},
        {1e6L, 1e6L + 4 * (std::nextafter(1e6L, 2e6L) - 1e6L)},
        {1e300L, std::nextafter(1e300L, 2e300L)},
        {-1e-300L, std::nextafter(-1e-300L, 0.0L)},
        {5, 5},
        {1e6L, 1e6L},
        {0, 0},
    };
    platform::Canvas canvas(image);
    for (int grid = gtlinlin; grid <= gtpolar; ++grid) {
        for (const Range& x : ranges) {
            for (const Range& y : ranges) {
                Use(static_cast<TGridtype>(grid), x.min, x.max, y.min, y.max);
                // A positive substitute minimum lets the log builders run when the minimum is zero
                // or negative. gridStatus is reset because a build may leave it at 1, as
                // log_grid_test shows.
                view.yminpos = view.xminpos = 1;
                CurrentViewState().gridStatus = 0;
                view.BuildGridList(canvas);
                // The list can never be longer than four times the step limit, which shows each
                // build stopped instead of stepping through an interval it cannot resolve.
                EXPECT_LE(view.Gitterliste.size(), 4U * kMaxGridSteps)
                    << "grid type " << grid << " x " << static_cast<double>(x.min) << " y "
                    << static_cast<double>(y.min);
            }
        }
    }
}

}  // namespace
