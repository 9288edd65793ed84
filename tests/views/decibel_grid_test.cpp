/*
 * Checks the decibel grid lines a view builds, each compared as a summary of its end points, kind,
 * width, style and label. Labels follow 20·log10 of the axis value, so 0.01 reads −40 dB and 100
 * reads 40 dB, with main lines every 10 dB and dotted help lines between them.
 */
#include <gtest/gtest.h>

#include "grid_fixture.h"

namespace {

using DecibelGrid = GridFixture;
using Lines = std::vector<std::string>;

// 0.01 to 1 spans −40 to 0 dB over 300 px, so main lines are 75 px apart and help lines sit
// halfway between them.
TEST_F(DecibelGrid, YAxisHundredthToOne) {
    Use(gtlindb, 0, 1, 0.01L, 1);
    view.BuildYdBGrid();
    // No main line at 0 dB on the top edge: last × 1.001 is still 0 and the loop needs d < last.
    EXPECT_EQ(Summaries(), (Lines{
                               "50,320 450,320 main 1 solid '-40 dB'",
                               "50,245 450,245 main 1 solid '-30 dB'",
                               "50,170 450,170 main 1 solid '-20 dB'",
                               "50,95 450,95 main 1 solid '-10 dB'",
                               "50,282 450,282 help 1 dot",
                               "50,207 450,207 help 1 dot",
                               "50,132 450,132 help 1 dot",
                               "50,57 450,57 help 1 dot",
                           }));
}

// 1 to 100 spans 0 to 40 dB over 400 px, so there is a line every 100 px; the 0 dB edge is drawn
// as the axis.
TEST_F(DecibelGrid, XAxisOneToHundred) {
    Use(gtdblin, 1, 100, 0, 1);
    platform::Canvas canvas(image);
    view.BuildXdBGrid(canvas);
    EXPECT_EQ(Summaries(), (Lines{
                               "50,20 50,320 axis 3 solid '0'",
                               "150,20 150,320 main 1 solid '10 dB'",
                               "250,20 250,320 main 1 solid '20 dB'",
                               "350,20 350,320 main 1 solid '30 dB'",
                               "450,20 450,320 main 1 solid '40 dB'",
                               "100,20 100,320 help 1 dot",
                               "200,20 200,320 help 1 dot",
                               "300,20 300,320 help 1 dot",
                               "400,20 400,320 help 1 dot",
                           }));
}

// A minimum of 1 is 20·log10(1) = 0, so the first line is labelled "0 dB".
TEST_F(DecibelGrid, YZeroLineReadsZeroDecibel) {
    Use(gtlindb, 0, 1, 1, 100);
    view.BuildYdBGrid();
    ASSERT_FALSE(view.Gitterliste.empty());
    EXPECT_EQ(view.Gitterliste.front().LinieTextExt.Text, "0 dB");
}

// A minimum of −1 has no logarithm, so ymin takes yminpos; 20·log10(0.01) gives the first label,
// −40 dB.
TEST_F(DecibelGrid, YAxisWithoutPositiveMinimumTakesTheSubstitute) {
    Use(gtlindb, 0, 1, -1, 1);
    view.yminpos = 0.01L;
    view.BuildYdBGrid();
    EXPECT_EQ(view.ymin, 0.01L);
    EXPECT_EQ(view.Gitterliste.front().LinieTextExt.Text, "-40 dB");
}

TEST_F(DecibelGrid, XAxisWithoutPositiveMinimumLeavesStatusSeven) {
    platform::Canvas canvas(image);
    Use(gtdblog, 0, 100, 1, 100);
    view.BuildGridList(canvas);
    // A zero x minimum on a logarithmic decibel x axis leaves the x lines unbuilt and gridStatus
    // at 7.
    EXPECT_EQ(CurrentViewState().gridStatus, 7);
    EXPECT_EQ(view.Gitterliste.size(), 31U);  // the logarithmic y lines only

    // While 7 is pending the logarithmic axis builds nothing either.
    view.BuildGridList(canvas);
    EXPECT_TRUE(view.Gitterliste.empty());
}

}  // namespace
