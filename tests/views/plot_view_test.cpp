/*
 * Tests how TPlotView maps world points to pixels and back on each grid type through the static
 * WorldToPixel and PixelToWorld, and how Checkborder and MakeIsotropic adjust ranges. The mapping
 * reads the grid type from CurrentViewState, so each case sets it before the ranges. The corner
 * cases show the main view's plot rectangle at (50, 20), 400 x 300 pixels wide. A failed mapping
 * ends a preview drag, and mapping through any view repairs the main view's ranges. A random sweep
 * checks that settled ranges survive drawing and a round trip through AsWritten.
 */
#include "views/plot_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "model/function_file.h"
#include "model/samples.h"
#include "view_fixture.h"

namespace {

const TGridtype kAllGrids[] = {gtlinlin, gtlinlog, gtlindb, gtlinpro, gtloglin, gtloglog,
                               gtlogdb,  gtdblin,  gtdblog, gtdbdb,   gtpolar};

using PlotViewTest = ViewFixture;

TEST_F(PlotViewTest, CornersMapBothWaysOnEveryGridType) {
    for (TGridtype grid : kAllGrids) {
        CurrentViewState().gridId = grid;
        // Pixel (50, 20) maps to (xmin, ymax) and (450, 320) to (xmax, ymin), as y runs downward;
        // every axis kind puts its ends on the same pixels.
        SetRanges(main, 1, 1000, 0.01L, 100);
        const TWorldPoint topLeft = TPlotView::PixelToWorld(50, 20, main);
        const TWorldPoint bottomRight = TPlotView::PixelToWorld(450, 320, main);
        const TPixelPoint first = TPlotView::WorldToPixel(main, 1, 100);
        const TPixelPoint last = TPlotView::WorldToPixel(main, 999.99L, 0.0100001L);
        // gtlinpro has no y axis, so neither direction yields a point.
        if (grid == gtlinpro) {
            EXPECT_FALSE(topLeft.valid);
            EXPECT_FALSE(first.valid);
            continue;
        }
        ASSERT_TRUE(topLeft.valid && bottomRight.valid && first.valid && last.valid) << int(grid);
        EXPECT_EQ(topLeft.x, 1) << int(grid);
        EXPECT_EQ(topLeft.y, 100) << int(grid);
        EXPECT_NEAR(bottomRight.x, 1000, 1e-12) << int(grid);
        EXPECT_NEAR(bottomRight.y, 0.01, 1e-15) << int(grid);
        EXPECT_EQ(first.ix, 50) << int(grid);
        EXPECT_EQ(first.iy, 20) << int(grid);
        // Just inside the far corner: truncation keeps it on the last pixel before the edge.
        EXPECT_EQ(last.ix, 449) << int(grid);
        EXPECT_EQ(last.iy, 319) << int(grid);
    }
}

TEST_F(PlotViewTest, WorldToPixelClampsOnlyWhereTheGridTypeSays) {
    struct Case {
        TGridtype grid;
        Extended x, y;
        bool valid;
        int ix, iy;
    } cases[] = {
        {gtlinlin, 1e9L, -1e9L, true, 30000, 30000},
        {gtlinlin, -1e9L, 1e9L, true, -30000, -30000},
        {gtpolar, 1e30L, 0, true, 30000, 170},
        // A logarithmic x keeps its far pixel: 50 + 300.48 decades * 200 pixels.
        {gtloglog, 3e300L, 3, true, 60145, 248},
        {gtloglin, 3e-300L, 1e9L, true, -59854, -30000},
        {gtlinlog, 3, 3e-300L, true, 310, 30000},
        // Too far for a 32-bit pixel where nothing clamps: no pixel at all.
        {gtlinlog, 1e12L, 3, false, 0, 0},
        {gtloglog, 3, 0, false, 0, 0},
        {gtloglog, 3, -5, false, 0, 0},
        {gtloglog, 3, 1e21L, false, 0, 0},  // ymax / y below 1e-18
        {gtlinlog, 3, 1e21L, true, 310, -2830},
        {gtloglin, -1, 3, false, 0, 0},
        {gtlinpro, 3, 3, false, 0, 0},
    };
    // gtlinlin clamps both axes at 30000 or -30000, y turned over so -1e9 lands at 30000. gtpolar
    // clamps too, its y of 0 landing mid-plot at 20 + 300 / 2 = 170. gtlinlog holds a tiny y at
    // 30000 yet fails on an x of 1e12, and a logarithmic x keeps its far pixel.
    for (const auto& c : cases) {
        CurrentViewState().gridId = c.grid;
        const bool logX = HasLogX(c.grid);
        const bool logY = HasLogY(c.grid);
        // Log axes get 1..100 and linear ones -10..10, which fixes the expected pixels. An x of 3
        // on -10..10 gives 50 + 400 * 13 / 20 = 310, and a y of 3 on a log 1..100 gives 20 + 150 *
        // (2 - log10 3) = 248.
        SetRanges(main, logX ? 1 : -10, logX ? 100 : 10, logY ? 1 : -10, logY ? 100 : 10);
        const TPixelPoint p = TPlotView::WorldToPixel(main, c.x, c.y);
        EXPECT_EQ(p.valid, c.valid) << int(c.grid) << " " << double(c.x) << " " << double(c.y);
        if (c.valid) {
            EXPECT_EQ(p.ix, c.ix) << int(c.grid) << " " << double(c.x);
            EXPECT_EQ(p.iy, c.iy) << int(c.grid) << " " << double(c.y);
        }
    }
}

TEST_F(PlotViewTest, FailedPixelEndsAPreviewDrag) {
    CurrentViewState().gridId = gtloglog;
    SetRanges(main, 1, 10, 1, 10);
    preview->PreviewDragging = true;
    TPlotView::WorldToPixel(main, 2, 2);
    EXPECT_TRUE(preview->PreviewDragging);
    // A y of -2 has no logarithm, and this failed mapping clears the preview's drag flag, which
    // the successful one before it left set.
    TPlotView::WorldToPixel(main, 2, -2);
    EXPECT_FALSE(preview->PreviewDragging);
}

TEST_F(PlotViewTest, ZeroSpanGivesNoPixelAndNoWorldPoint) {
    CurrentViewState().gridId = gtlinlin;
    // Another window than the main one: the main window's ranges are settled before use.
    TPlotView other;
    other.ixoff = main.ixoff;
    other.ixpxl = main.ixpxl;
    SetRanges(other, 3, 3, -1, 1);
    EXPECT_FALSE(TPlotView::WorldToPixel(other, 3, 0).valid);
    // A zero pixel width leaves PixelToWorld without a point even over a proper range.
    main.ixpxl = 0;
    SetRanges(main, 0, 1, 0, 1);
    EXPECT_FALSE(TPlotView::PixelToWorld(60, 30, main).valid);
}

TEST_F(PlotViewTest, CheckborderRepairsTheMainWindowWhicheverWindowAsks) {
    // Only logarithmic and dB bounds are repaired. A non-positive x minimum becomes 1e-20, and a y
    // minimum becomes yminpos, so gtlinlog's 0 turns into 0.5. Positive bounds, linear axes and
    // gtpolar stay as set.
    struct Case {
        TGridtype grid;
        Extended xmin, ymin, yminpos;
        Extended wantXmin, wantYmin;
    } cases[] = {
        {gtlinlin, -1, -1, 0.5L, -1, -1},
        {gtlinlog, -1, 0, 0.5L, -1, 0.5L},
        {gtloglin, 0, -1, 0.5L, 1e-20L, -1},
        {gtdbdb, -3, -3, 0.5L, 1e-20L, 0.5L},
        {gtloglog, 2, 3, 0.5L, 2, 3},
        // No positive sample known yet: a logarithmic y still gets a positive bound.
        {gtlindb, 0, -1, 0, 0, 1e-5L},
        {gtpolar, -1, -1, 0.5L, -1, -1},
    };
    TPlotView other;
    SetRanges(other, -7, 7, -7, 7);
    for (const auto& c : cases) {
        CurrentViewState().gridId = c.grid;
        SetRanges(main, c.xmin, 10, c.ymin, 10);
        main.yminpos = c.yminpos;
        // The mapping goes through the other view, yet the checks expect the main view repaired
        // and the other left at -7.
        TPlotView::WorldToPixel(other, 1, 1);
        EXPECT_EQ(main.xmin, c.wantXmin) << int(c.grid);
        EXPECT_EQ(main.ymin, c.wantYmin) << int(c.grid);
        EXPECT_EQ(other.xmin, -7) << int(c.grid);
        EXPECT_EQ(other.ymin, -7) << int(c.grid);
    }
}

// Whatever ranges the main view holds, once settled its mapping draws them unchanged (Save
// writes the view the picture shows), and the ranges as the file keeps them settle to the
// same view (the document opened again shows it too).
TEST_F(PlotViewTest, SettledRangesAreDrawnAsTheyAreAndReadBackTheSame) {
    std::mt19937_64 random(53);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> digits(-20, 20);
    // A bound of any size and sign; the other one equal, apart by a few units of its last
    // written digit, or apart by a sizeable span.
    const auto bounds = [&](Extended& lo, Extended& hi) {
        // Magnitudes range from 1e-20 to 1e20, of either sign.
        lo = unit(random) * std::pow(10.0L, digits(random));
        switch (random() % 4) {
            case 0: hi = lo; break;
            case 1: hi = lo + std::fabs(lo) * 1e-15L * Extended(random() % 12); break;
            case 2: hi = lo + std::fabs(lo) * Extended(random() % 1000) * 1e-3L; break;
            default: hi = lo + std::pow(10.0L, digits(random)); break;
        }
    };
    PointList list(fty, 1);
    for (int k = 0; k < 20000; ++k) {
        const auto grid = static_cast<TGridtype>(random() % (gtpolar + 1));
        if (grid == gtlinpro) continue;  // no y axis, nothing mapped
        CurrentViewState().gridId = grid;
        Extended x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        bounds(x1, x2);
        bounds(y1, y2);
        // Integer division halves the drawn digits, so yminpos is a power of ten from 1e-10 to
        // 1e10.
        const Extended yminpos = std::pow(10.0L, digits(random) / 2);
        SetRanges(main, x1, x2, y1, y2);
        main.yminpos = yminpos;
        main.xminpos = 0;
        TPlotView::Checkborder();
        const std::vector<Extended> settled = {main.xmin, main.xmax, main.ymin, main.ymax};
        list[0].x = main.xmin;
        list[0].y = main.ymin;
        list[0].Point_valid = true;
        main.MapToPixels(list);
        ASSERT_EQ((std::vector<Extended>{main.xmin, main.xmax, main.ymin, main.ymax}), settled)
            << int(grid) << " from x " << double(x1) << ".." << double(x2) << " y " << double(y1) << ".."
            << double(y2);

        // Comparing the written forms, not the exact values, lets bounds that differ only past the
        // written digits count as the same.
        SetRanges(main, AsWritten(settled[0]), AsWritten(settled[1]), AsWritten(settled[2]), AsWritten(settled[3]));
        main.yminpos = yminpos;
        TPlotView::Checkborder();
        ASSERT_EQ((std::vector<Extended>{AsWritten(main.xmin), AsWritten(main.xmax), AsWritten(main.ymin),
                                         AsWritten(main.ymax)}),
                  (std::vector<Extended>{AsWritten(settled[0]), AsWritten(settled[1]), AsWritten(settled[2]),
                                         AsWritten(settled[3])}))
            << int(grid) << " read back from x " << double(x1) << ".." << double(x2) << " y " << double(y1) << ".."
            << double(y2);
    }
}

// Records the sizes ResizeImage is given, so a test can see the image size MakeIsotropic asks for.
class ImageView : public TPlotView {
public:
    int width = 0, height = 0;

protected:
    void ResizeImage(int w, int h) override {
        width = w;
        height = h;
    }
};

TEST_F(PlotViewTest, MakeIsotropicGrowsTheSmallerSpanAndSquaresThePolarRectangle) {
    struct Case {
        TGridtype grid;
        Extended x1, x2, y1, y2;
        Extended wantXmax, wantYmax;
        int wantWidth, wantHeight;
    } cases[] = {
        {gtpolar, 0, 10, -1, 1, 10, 9, 300, 300},
        {gtpolar, -1, 1, 0, 4, 3, 4, 300, 300},
        {gtlinlin, 0, 10, -1, 1, 10, 9, 400, 300},
        // Spans equal before they were saved to fifteen digits stay as read.
        {gtpolar, 8.88382687927107L, 12.5680374055869L, -5.09868421052632L, -1.41447368421053L, 12.5680374055869L,
         -1.41447368421053L, 300, 300},
        // A span a hundred-billionth shorter is no rounding: it grows.
        {gtpolar, 0, 10, 0, 9.9999999999L, 10, 10, 300, 300},
    };
    // The smaller span grows from its minimum to match the larger: y -1..1 under an x span of 10
    // ends at 9. Polar views also square the plot rectangle on its smaller side at 300 x 300,
    // while gtlinlin keeps 400 x 300.
    for (const auto& c : cases) {
        CurrentViewState().gridId = c.grid;
        ImageView view;
        view.ixoff = 50;
        view.iyoff = 20;
        view.ixpxl = 400;
        view.iypxl = 300;
        SetRanges(view, c.x1, c.x2, c.y1, c.y2);
        view.MakeIsotropic();
        EXPECT_EQ(view.xmax, c.wantXmax) << int(c.grid);
        EXPECT_EQ(view.ymax, c.wantYmax) << int(c.grid);
        EXPECT_EQ(view.ixpxl, c.wantWidth) << int(c.grid);
        EXPECT_EQ(view.iypxl, c.wantHeight) << int(c.grid);
        // ResizeImage gets the plot size plus the offsets 50 and 20.
        EXPECT_EQ(view.width, c.wantWidth + 50) << int(c.grid);
        EXPECT_EQ(view.height, c.wantHeight + 20) << int(c.grid);
    }
}

}  // namespace
