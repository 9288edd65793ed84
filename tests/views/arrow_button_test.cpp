/*
 * Tests TArrowButton's triangular hit region, its press and click handling, and the colours it
 * paints. The fixture sizes a button to 26 by 25, counts its OnClick calls, and grabs it once so
 * that a paint builds the region the presses are tested against. At grabs the button again and
 * reads one pixel as a platform colour.
 */
#include "views/arrow_button.h"

#include <gtest/gtest.h>

#include "views/mouse_events.h"

namespace {

using platform::FromQColor;

// An up arrow as the plot windows size it, painted once so it has its hit triangle.
class ArrowButtonTest : public ::testing::Test {
protected:
    ArrowButtonTest() {
        button_.resize(26, 25);
        button_.OnClick = [this] { ++clicks_; };
        // The first grab paints the button, and painting is what builds its region; without it
        // presses are ignored, as the third test shows.
        button_.grab();
    }
    platform::TColor At(int x, int y) {
        return FromQColor(QColor::fromRgb(button_.grab().toImage().pixel(x, y)));
    }

    TArrowButton button_;
    int clicks_ = 0;
};

TEST_F(ArrowButtonTest, OnlyAPressInsideTheTriangleCounts) {
    ASSERT_TRUE(button_.Region().has_value());
    const QRegion& hit = *button_.Region();
    // Triangle (13, 3), (23, 22), (3, 22): row 12 runs from x 8.26 to 17.74.
    EXPECT_EQ(hit.boundingRect(), QRect(QPoint(4, 4), QPoint(22, 21)));
    for (int x = 9; x <= 17; ++x) EXPECT_TRUE(hit.contains(QPoint(x, 12))) << x;
    EXPECT_FALSE(hit.contains(QPoint(8, 12)));
    EXPECT_FALSE(hit.contains(QPoint(18, 12)));
    EXPECT_FALSE(hit.contains(QPoint(3, 3)));
    EXPECT_FALSE(hit.contains(QPoint(13, 22)));

    // (3, 3) lies inside the widget's rectangle but outside the triangle, so the press does not
    // set ButtonDown and the release gives no click.
    Press(button_, {3, 3});
    EXPECT_FALSE(button_.ButtonDown());
    Release(button_, {3, 3});
    EXPECT_EQ(clicks_, 0);

    Press(button_, {13, 12});
    EXPECT_TRUE(button_.ButtonDown());
    Release(button_, {20, 5});  // outside the triangle, inside the rectangle
    EXPECT_FALSE(button_.ButtonDown());
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ArrowButtonTest, ReleaseOutsideTheRectangleFiresNoClick) {
    Press(button_, {13, 12});
    // (40, 12) lies beyond the 26-pixel width, so the release ends the press without a click.
    Release(button_, {40, 12});
    EXPECT_FALSE(button_.ButtonDown());
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ArrowButtonTest, NoRegionAndNoPressBeforeTheFirstPaint) {
    TArrowButton fresh;
    EXPECT_EQ(fresh.size(), QSize(33, 33));
    Press(fresh, {16, 16});
    EXPECT_FALSE(fresh.ButtonDown());
}

TEST_F(ArrowButtonTest, PaintsFrameInnerTriangleAndEdgesByState) {
    button_.SetButtonColor(platform::clBtnFace);
    // Inner triangle (13, 6), (19, 20), (6, 20); its edge p0-p2 passes (12, 8).
    EXPECT_EQ(At(13, 5), platform::clBlack);  // the region's frame at the tip
    EXPECT_EQ(At(13, 14), platform::ColorToRGB(platform::clBtnFace));
    EXPECT_EQ(At(12, 8), platform::clWhite);
    // A press swaps the edge colours: the pixel on the white upper-left edge turns black.
    Press(button_, {13, 12});
    EXPECT_EQ(At(12, 8), platform::clBlack);
}

}  // namespace
