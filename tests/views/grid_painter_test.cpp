#include <gtest/gtest.h>

#include "grid_fixture.h"

namespace {

using GridPainter = GridFixture;
using platform::clBlack;
using platform::clBlue;
using platform::clLime;
using platform::clRed;
using platform::clWhite;

TEST_F(GridPainter, PendingStatusOneDrawsNothing) {
    Use(gtlinlin, -1, 1, -1, 1);
    CurrentViewState().gridStatus = 1;
    view.Gitterliste.emplace_back();
    const QImage before = image;
    {
        platform::Canvas canvas(image);
        view.GitterPaint(canvas);
    }
    EXPECT_EQ(image, before);
    EXPECT_EQ(view.Gitterliste.size(), 1U);
}

TEST_F(GridPainter, PaintsLinesFrameAndLabels) {
    Use(gtlinlin, -1, 1, -1, 1);
    {
        platform::Canvas canvas(image);
        view.GitterPaint(canvas);
    }
    EXPECT_EQ(At(110, 170), clRed);   // x axis
    EXPECT_EQ(At(110, 171), clRed);   // two pixels wide
    EXPECT_EQ(At(110, 95), clBlue);   // main line at 0.5
    EXPECT_EQ(At(250, 100), clRed);   // y axis
    EXPECT_EQ(At(50, 100), clBlack);  // frame over the main line at -1
    EXPECT_EQ(At(449, 319), clBlack);
    bool help = false;  // dotted: some pixels of the row only
    for (int x = 60; x < 80; ++x) help = help || At(x, 57) == clLime;
    EXPECT_TRUE(help);
    EXPECT_EQ(At(250, 322), clBlack);  // tick of the x label "0"
    EXPECT_EQ(At(452, 170), clBlack);  // tick of the y label "0"
}

TEST_F(GridPainter, BlackAndWhitePaintsEveryLineBlack) {
    Use(gtlinlin, -1, 1, -1, 1);
    view.black_white = true;
    {
        platform::Canvas canvas(image);
        view.GitterPaint(canvas);
    }
    EXPECT_EQ(At(110, 170), clBlack);
    EXPECT_EQ(At(110, 95), clBlack);
    EXPECT_EQ(At(250, 100), clBlack);
}

TEST_F(GridPainter, LinesOutsideThePlotOnlyOnThePolarGrid) {
    // A line above the plot rectangle, as a logarithmic tick past the maximum lies.
    TLineitem outside;
    outside.ix1 = 60;
    outside.iy1 = 10;
    outside.ix2 = 200;
    outside.iy2 = 10;
    outside.color = clBlue;
    for (const TGridtype grid : {gtlinlin, gtloglog, gtpolar}) {
        Use(grid, -10, 10, -10, 10);
        image.fill(Qt::white);
        view.Gitterliste = {outside};
        {
            platform::Canvas canvas(image);
            view.PaintGridList(canvas);
        }
        EXPECT_EQ(At(100, 10), grid == gtpolar ? clBlue : clWhite) << "grid type " << grid;
    }
}

TEST_F(GridPainter, PolarOriginGetsAWhiteDisc) {
    view.ixpxl = 300;
    Use(gtpolar, -10, 10, -10, 10);
    {
        platform::Canvas canvas(image);
        view.BuildPolarGrid();
        view.PaintGridList(canvas);
    }
    EXPECT_EQ(At(200, 170), clWhite);
    EXPECT_EQ(At(204, 170), clWhite);
    EXPECT_EQ(At(196, 170), clWhite);
    EXPECT_EQ(At(210, 170), clRed);  // the 0 degree axis beyond the disc
    EXPECT_EQ(At(190, 170), clRed);
}

// Zoomed far in, a polar circle's bounding box is hundreds of thousands of pixels wide, or
// more than 2^31 far from the origin; its visible arc is still painted.
TEST_F(GridPainter, PolarCirclesStayDrawnWhenZoomedIn) {
    Use(gtpolar, 9.98L, 10.02L, -0.02L, 0.02L);
    {
        platform::Canvas canvas(image);
        view.BuildPolarGrid();
        view.PaintGridList(canvas);
    }
    // r = 10 passes row 100 at x = 249.96.
    bool onCircle = false;
    for (int x = 247; x <= 252; ++x) onCircle = onCircle || At(x, 100) == clBlue;
    EXPECT_TRUE(onCircle);

    image.fill(Qt::white);
    Use(gtpolar, 2.6e7L, 2.6e7L + 10, 2.6e7L, 2.6e7L + 10);
    {
        platform::Canvas canvas(image);
        view.BuildPolarGrid();
        view.PaintGridList(canvas);
    }
    bool helpCircle = false;
    for (int y = 21; y < 319 && !helpCircle; ++y)
        for (int x = 51; x < 449 && !helpCircle; ++x) helpCircle = At(x, y) == clLime;
    EXPECT_TRUE(helpCircle);
}

}  // namespace
