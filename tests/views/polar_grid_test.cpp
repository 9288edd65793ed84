#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixture.h"

namespace {

class PolarGrid : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        view.ixpxl = 300;
        view.ixr = 350;
        Use(gtpolar, -10, 10, -10, 10);
    }
};

TEST_F(PolarGrid, ViewAroundTheOrigin) {
    view.BuildPolarGrid();
    std::vector<std::string> circles;
    for (const TLineitem& item : view.Gitterliste)
        if (item.Typ == tg_Arc) circles.push_back(Summary(item));
    // Main circles 0, 2, …, 16 (the one at 0 a point), then help circles 1, 3, …, 17.
    ASSERT_EQ(circles.size(), 18U);
    EXPECT_EQ(circles[0], "arc 200,170 200,170 main 1 solid '0'");
    EXPECT_EQ(circles[1], "arc 170,200 230,140 main 1 solid '2.00000'");
    EXPECT_EQ(circles[8], "arc -40,410 440,-70 main 1 solid '16.00000'");
    EXPECT_EQ(circles[9], "arc 185,185 215,155 help 1 dash");
    EXPECT_EQ(circles[17], "arc -55,425 455,-85 help 1 dash");

    // Rays every 15 degrees from 0 to 345, then the four axes, the 270 degree one last.
    const std::vector<TLineitem> rays(view.Gitterliste.begin() + 18, view.Gitterliste.end());
    ASSERT_EQ(rays.size(), 28U);
    for (const TLineitem& ray : rays) {
        EXPECT_EQ(ray.Typ, tg_Linie);
        EXPECT_EQ(ray.ix1, 200);
        EXPECT_EQ(ray.iy1, 170);
    }
    EXPECT_EQ(Summary(rays[0]), "200,170 412,170 main 1 solid");
    EXPECT_EQ(Summary(rays[6]), "200,170 200,-42 main 1 solid");
    EXPECT_EQ(Summary(rays[24]), "200,170 412,170 axis 2 solid");
    EXPECT_EQ(rays[27].iy2, 382);
}

TEST_F(PolarGrid, HiddenGridLeavesTheFourAxes) {
    view.Grid_Visible = false;
    view.BuildPolarGrid();
    ASSERT_EQ(view.Gitterliste.size(), 4U);
    for (const TLineitem& ray : view.Gitterliste) EXPECT_EQ(Summary(ray).substr(0, 8), "200,170 ");
    EXPECT_EQ(view.Gitterliste[1].iy2, -42);
}

TEST_F(PolarGrid, ViewAwayFromTheOriginStepsOverItsAngles) {
    // Above the positive x axis: the nearest point is (5, 5), the angles 15 to 63 degrees.
    Use(gtpolar, 5, 25, 5, 25);
    view.BuildPolarGrid();
    std::size_t rays = 0;
    for (const TLineitem& item : view.Gitterliste)
        if (item.Typ == tg_Linie && item.color == view.GridColor2) ++rays;
    EXPECT_EQ(rays, 14U);  // 5 degree steps from 11.3 up to 78.7 degrees
}

TEST_F(PolarGrid, ViewAcrossThePositiveXAxisGetsItsRaysInside) {
    // Corner angles -63.4 to 63.4 degrees: 5 degree rays through the view, none to the left.
    Use(gtpolar, 5, 25, -10, 10);
    view.BuildPolarGrid();
    int ox = 0;
    std::size_t rays = 0;
    for (const TLineitem& item : view.Gitterliste) {
        if (item.Typ != tg_Linie || item.color != view.GridColor2) continue;
        ++rays;
        ox = item.ix1;
        EXPECT_GT(item.ix2, item.ix1) << Summary(item);
    }
    EXPECT_EQ(rays, 26U);
    EXPECT_LT(ox, view.ixoff);  // the origin lies left of the plot
}

TEST_F(PolarGrid, FarFromTheOriginCirclesStayAboutTheView) {
    Use(gtpolar, 1000, 1000.001L, 1000, 1000.001L);
    view.BuildPolarGrid();
    const Extended sx = view.ixpxl / (view.xmax - view.xmin);
    const Extended rmax = std::hypot(view.xmax, view.ymax);
    const Extended step = 0.0002L;  // a fifth of the radius span, rounded
    std::size_t arcs = 0;
    for (const TLineitem& item : view.Gitterliste) {
        if (item.Typ != tg_Arc) continue;
        ++arcs;
        // No circle more than two steps beyond the farthest corner (and a pixel of rounding).
        EXPECT_LE((item.ix2 - item.ix1) / 2.0L, (rmax + 2 * step) * sx + 1) << Summary(item);
    }
    EXPECT_GT(arcs, 10U);
}

}  // namespace
