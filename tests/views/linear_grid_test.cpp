/*
 * Checks the linear grid builders: the pixel positions, colours, widths and styles of the lines,
 * where the labels sit, and how labels turn scientific. It also checks how the y builder widens a
 * range of zero width, and that a range whose minimum lies above its maximum builds nothing. The
 * expected pixels follow from the fixture's 400 x 300 plot at (50,20).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixture.h"
#include "views/nice_steps.h"

namespace {

using LinearGrid = GridFixture;
using Lines = std::vector<std::string>;

// There are 150 pixels per unit, so the step of 0.5 is 75 pixels: -1 lies at 320, 0 at 170 and 1
// at 20. The help lines lie halfway between, with 282.5 landing at 282. The zero line uses the
// axis colour and lb_xaxis width 2.
TEST_F(LinearGrid, YAxisMinusOneToOne) {
    Use(gtlinlin, 0, 1, -1, 1);
    view.BuildYLinGrid();
    EXPECT_EQ(Summaries(), (Lines{
                               "50,320 450,320 main 1 solid '-1'",
                               "50,245 450,245 main 1 solid '-0.5'",
                               "50,170 450,170 axis 2 solid '0'",
                               "50,95 450,95 main 1 solid '0.5'",
                               "50,20 450,20 main 1 solid '1'",
                               "50,282 450,282 help 1 dot",
                               "50,207 450,207 help 1 dot",
                               "50,132 450,132 help 1 dot",
                               "50,57 450,57 help 1 dot",
                           }));
    // The builder leaves the step it chose in the global GridStep.
    EXPECT_EQ(GridStep, 0.5L);
    const TLinieTextExt& label = view.Gitterliste[2].LinieTextExt;
    EXPECT_EQ(label.axis, ta_y);
    EXPECT_EQ(label.textix, 4);
    // The label of the zero line sits at x 4 and 3 pixels above the line's y of 170.
    EXPECT_EQ(label.textiy, 167);
}

TEST_F(LinearGrid, XAxisHundredToHundredTwenty) {
    Use(gtlinlin, 100, 120, 0, 1);
    platform::Canvas canvas(image);
    view.BuildXLinGrid(canvas);
    EXPECT_EQ(Summaries(), (Lines{
                               "50,20 50,320 main 1 solid '100'",
                               "150,20 150,320 main 1 solid '105'",
                               "250,20 250,320 main 1 solid '110'",
                               "350,20 350,320 main 1 solid '115'",
                               "450,20 450,320 main 1 solid '120'",
                               "100,20 100,320 help 1 dot",
                               "200,20 200,320 help 1 dot",
                               "300,20 300,320 help 1 dot",
                               "400,20 400,320 help 1 dot",
                           }));
    // The test measures with the grid text font so that the width matches the one the builder
    // centred the label with.
    canvas.Font = view.GridtextFont;
    const TLinieTextExt& label = view.Gitterliste[1].LinieTextExt;
    EXPECT_EQ(label.axis, ta_x);
    // Each x label is centred on its line.
    EXPECT_EQ(label.textix, 150 - canvas.TextWidth("105") / 2);
    EXPECT_EQ(label.textiy, 4);
}

TEST_F(LinearGrid, HiddenGridKeepsTheAxesOnly) {
    view.Grid_Visible = false;
    Use(gtlinlin, -1, 1, -1, 1);
    platform::Canvas canvas(image);
    view.BuildGridList(canvas);
    // Only the axes remain: the x axis at width 2 and the y axis at width 3, as lb_xaxis and
    // lb_yaxis give.
    EXPECT_EQ(Summaries(), (Lines{"50,170 450,170 axis 2 solid '0'", "250,20 250,320 axis 3 solid '0'"}));

    // A main line in the axis colour stays as well.
    view.GridColor2 = view.GridColor1;
    // Once the main lines have the axis colour they are kept as well: five on each axis, -1 to 1
    // by 0.5. The help lines are still dropped.
    view.BuildGridList(canvas);
    EXPECT_EQ(view.Gitterliste.size(), 10U);
}

TEST_F(LinearGrid, LabelsTurnScientificFarFromOne) {
    Use(gtlinlin, 0, 1e9L, 0, 1e-7L);
    platform::Canvas canvas(image);
    view.BuildGridList(canvas);
    const auto texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2E-8"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2E8"), texts.end());
    // Zero keeps its plain form even on an axis whose other labels are scientific.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end());
}

TEST_F(LinearGrid, NarrowYRangesStayAndDegenerateOnesWidenAboutTheirMiddle) {
    struct Case {
        Extended lo, hi;
        Extended min, max;
    };
    // A range of zero width widens by a tenth of its value on each side, so 5 gives 4.5 to 5.5 and
    // 0 gives -1 to 1. A narrow range the numbers can resolve is kept as it is. 2 to 2 + 1e-18
    // counts as zero width and becomes 1.8 to 2.2.
    const Case cases[] = {
        {5, 5, 4.5L, 5.5L},
        {-5, -5, -5.5L, -4.5L},
        {0, 0, -1, 1},
        {-1e-11L, 1e-11L, -1e-11L, 1e-11L},
        {-9e-12L, 9.1e-12L, -9e-12L, 9.1e-12L},
        {2 - 1e-12L, 2 + 1e-12L, 2 - 1e-12L, 2 + 1e-12L},
        {-1e-300L, 1e-300L, -1e-300L, 1e-300L},
        {2, 2 + 1e-18L, 1.8L, 2.2L},  // below what the numbers resolve
    };
    for (const Case& c : cases) {
        Use(gtlinlin, 0, 1, c.lo, c.hi);
        view.Gitterliste.clear();
        view.BuildYLinGrid();
        // The tolerance scales with the width of the range, so ranges near 1e-300 and near 1 are
        // held to the same relative precision.
        const Extended tolerance = std::fabs(c.max - c.min) * 1e-15L;
        EXPECT_NEAR(view.ymin, c.min, tolerance) << double(c.lo) << " .. " << double(c.hi);
        EXPECT_NEAR(view.ymax, c.max, tolerance) << double(c.lo) << " .. " << double(c.hi);
        // Even a widened or very narrow range must still give at least three lines.
        EXPECT_GE(view.Gitterliste.size(), 3U) << double(c.lo) << " .. " << double(c.hi);
    }
}

TEST_F(LinearGrid, EmptyRangesBuildNothing) {
    platform::Canvas canvas(image);
    // Each minimum is above its maximum, so no lines are built on either axis.
    Use(gtlinlin, 1e4000L, -1e4000L, 1e4000L, -1e4000L);
    view.BuildGridList(canvas);
    EXPECT_TRUE(view.Gitterliste.empty());
    Use(gtlinlin, 1e4000L, -1e4000L, 0, 1);
    view.BuildXLinGrid(canvas);
    EXPECT_TRUE(view.Gitterliste.empty());
}

}  // namespace
