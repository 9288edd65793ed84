/*
 * Checks platform::Canvas drawing onto a QImage with pen, brush and font. Lines leave out their
 * end pixel, and rectangles and ellipses leave out their right and bottom edge. Not-xor drawing
 * undoes itself when repeated. Colours convert between TColor values and QColor. Most tests draw
 * within an inner block, so the Canvas is gone before the image is read back; others read through
 * Canvas::Pixel while it lives.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace platform;

class CanvasTest : public ::testing::Test {
protected:
    // Each test starts from a white 40 × 30 image.
    CanvasTest() : image_(40, 30, QImage::Format_RGB32) { image_.fill(Qt::white); }
    // Reads a pixel back through QColor so it can be compared with TColor constants.
    TColor At(int x, int y) const { return FromQColor(QColor::fromRgb(image_.pixel(x, y))); }
    QImage image_;
};

TEST_F(CanvasTest, LineLeavesOutItsEndPixel) {
    {
        Canvas c(image_);
        c.MoveTo(2, 5);
        c.LineTo(10, 5);
        c.MoveTo(20, 2);
        c.LineTo(20, 8);
        c.MoveTo(0, 10);
        // The diagonal from (0,10) to (5,15) puts (4,14) but not its end (5,15).
        c.LineTo(5, 15);
    }
    EXPECT_EQ(At(2, 5), clBlack);
    EXPECT_EQ(At(9, 5), clBlack);
    EXPECT_EQ(At(10, 5), clWhite);
    EXPECT_EQ(At(20, 7), clBlack);
    EXPECT_EQ(At(20, 8), clWhite);
    EXPECT_EQ(At(4, 14), clBlack);
    EXPECT_EQ(At(5, 15), clWhite);
}

TEST_F(CanvasTest, LineLeavesOutItsEndPixelWhicheverWayItRuns) {
    struct Case {
        QPoint from, to;
    };
    // The cases run in every direction, including purely horizontal, vertical and diagonal lines
    // drawn backwards.
    const Case cases[] = {{{10, 5}, {2, 2}}, {{10, 2}, {2, 5}}, {{5, 10}, {2, 2}},  {{2, 10}, {5, 2}},
                          {{10, 2}, {2, 2}}, {{2, 10}, {2, 2}}, {{10, 10}, {2, 2}}, {{2, 2}, {5, 10}}};
    for (const Case& c : cases) {
        image_.fill(Qt::white);
        {
            Canvas canvas(image_);
            canvas.MoveTo(c.from.x(), c.from.y());
            canvas.LineTo(c.to.x(), c.to.y());
        }
        EXPECT_EQ(At(c.from.x(), c.from.y()), clBlack) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(At(c.to.x(), c.to.y()), clWhite) << c.to.x() << "," << c.to.y();
    }
}

TEST_F(CanvasTest, LineFarBeyondTheImageDrawsOnlyItsVisiblePart) {
    {
        Canvas c(image_);
        // Endpoints two billion pixels off either side still draw across the whole image: full
        // width on row 3, full height on column 5.
        c.MoveTo(-2000000000, 3);
        c.LineTo(2000000000, 3);
        c.MoveTo(5, 2000000000);
        c.LineTo(5, -2000000000);
    }
    EXPECT_EQ(At(0, 3), clBlack);
    EXPECT_EQ(At(39, 3), clBlack);
    EXPECT_EQ(At(5, 29), clBlack);
    EXPECT_EQ(At(6, 4), clWhite);
}

TEST_F(CanvasTest, PolylineDrawsThePixelsOfItsLineToChain) {
    const std::array<QPoint, 6> points = {QPoint(2, 2),    QPoint(30, 9),  QPoint(5, 25),
                                          QPoint(-50, 12), QPoint(39, 29), QPoint(39, 3)};
    // Polyline must give exactly the pixels of a MoveTo followed by LineTo to each point,
    // including the point off the left edge.
    for (const TPenStyle style : {psSolid}) {
        QImage chained(40, 30, QImage::Format_RGB32);
        chained.fill(Qt::white);
        image_.fill(Qt::white);
        {
            Canvas c(chained);
            c.Pen.Style = style;
            c.MoveTo(points[0].x(), points[0].y());
            for (std::size_t i = 1; i < points.size(); ++i) c.LineTo(points[i].x(), points[i].y());
        }
        {
            Canvas c(image_);
            c.Pen.Style = style;
            // PenPos ends on the last point, as after the LineTo chain.
            c.Polyline(points);
            EXPECT_EQ(c.PenPos(), points.back());
        }
        EXPECT_EQ(image_, chained) << style;
    }
}

// Long straight stretches are filled as rectangles: the same pixels as one by one, in
// either direction, inside the clip, and once each in a mix mode.
TEST_F(CanvasTest, LongStraightRunsPutTheSamePixels) {
    struct Case {
        QPoint from, to;
        std::vector<QRect> runs;  // every pixel the line puts
    };
    // A line drawn right to left covers 3 to 38: the start pixel is put and the end pixel 2 is
    // not. For (0,10) to (36,12) the row is 10 + 2x/36, which reaches 10.5 at x = 9 and 11.5 at x
    // = 27; both round away from the start, giving runs of 9, 18 and 9.
    const Case cases[] = {
        {{2, 5}, {38, 5}, {QRect(QPoint(2, 5), QPoint(37, 5))}},
        {{38, 5}, {2, 5}, {QRect(QPoint(3, 5), QPoint(38, 5))}},
        {{7, 1}, {7, 29}, {QRect(QPoint(7, 1), QPoint(7, 28))}},
        {{7, 29}, {7, 1}, {QRect(QPoint(7, 2), QPoint(7, 29))}},
        // Three runs of 9, 18 and 9 pixels: half a step rounds away from the start.
        {{0, 10},
         {36, 12},
         {QRect(QPoint(0, 10), QPoint(8, 10)), QRect(QPoint(9, 11), QPoint(26, 11)),
          QRect(QPoint(27, 12), QPoint(35, 12))}},
    };
    for (const Case& c : cases) {
        image_.fill(QColor(10, 200, 30));
        const QImage background = image_.copy();
        {
            Canvas canvas(image_);
            canvas.SetClipRegion(QRegion(0, 0, 30, 30));
            // Not-xor mode changes each pixel put once but restores a pixel put twice.
            canvas.Pen.Mode = pmNotXor;
            canvas.Pen.Color = clRed;
            canvas.MoveTo(c.from.x(), c.from.y());
            canvas.LineTo(c.to.x(), c.to.y());
        }
        for (int y = 0; y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x) {
                bool drawn = false;
                for (const QRect& run : c.runs) drawn = drawn || (run.contains(x, y) && x < 30);
                // A pixel put twice would look untouched, so this also checks every pixel is put
                // only once. The clip keeps every x from 30 on unchanged.
                EXPECT_EQ(image_.pixel(x, y) != background.pixel(x, y), drawn)
                    << c.from.x() << "," << c.from.y() << " pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(CanvasTest, AClipSetAgainAfterClearingItClipsAgain) {
    Canvas canvas(image_);
    // Not a plain rectangle, like the rounded places of the about box.
    const QRegion plot = QRegion(5, 5, 10, 10) + QRegion(20, 5, 5, 5);
    canvas.Brush.Color = clRed;
    canvas.SetClipRegion(plot);
    // After clearing, the fill reaches (30,20), outside the region.
    canvas.ClearClip();
    canvas.FillRect({0, 0, 40, 30});
    EXPECT_EQ(image_.pixelColor(30, 20), QColor(Qt::red));
    image_.fill(Qt::white);
    // Setting the region again must clip once more: (30,20) stays white while (10,10) inside the
    // region turns red.
    canvas.SetClipRegion(plot);
    canvas.FillRect({0, 0, 40, 30});
    EXPECT_EQ(image_.pixelColor(30, 20), QColor(Qt::white));
    EXPECT_EQ(image_.pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(CanvasTest, RectangleEllipseAndFillLeaveOutRightAndBottomEdge) {
    {
        Canvas c(image_);
        c.Pen.Color = clRed;
        c.Brush.Color = clBlue;
        // The pen outline covers x 2 to 9 and y 2 to 7, and the blue brush fills inside it.
        c.Rectangle(2, 2, 10, 8);
        c.Brush.Color = clLime;
        // FillRect uses only the brush and covers x 20 to 24 and y 2 to 5.
        c.FillRect({20, 2, 25, 6});
    }
    EXPECT_EQ(At(2, 2), clRed);
    EXPECT_EQ(At(9, 7), clRed);
    EXPECT_EQ(At(10, 7), clWhite);
    EXPECT_EQ(At(9, 8), clWhite);
    EXPECT_EQ(At(5, 5), clBlue);
    EXPECT_EQ(At(20, 2), clLime);
    EXPECT_EQ(At(24, 5), clLime);
    EXPECT_EQ(At(25, 5), clWhite);
    EXPECT_EQ(At(24, 6), clWhite);
}

TEST_F(CanvasTest, EllipseStaysInsideItsBox) {
    {
        Canvas c(image_);
        c.Brush.Color = clBlack;
        // A box of 0 to 21 paints pixels 0 to 20 at the extremes.
        c.Ellipse(0, 0, 21, 21);
    }
    EXPECT_EQ(At(10, 0), clBlack);
    EXPECT_EQ(At(10, 20), clBlack);
    EXPECT_EQ(At(20, 10), clBlack);
    EXPECT_EQ(At(10, 21), clWhite);
    EXPECT_EQ(At(21, 10), clWhite);
}

// Circles far larger than the image, crossing its centre at every steepness: what is painted
// lies within a pixel of the true circle, and the crossing itself is painted.
TEST(CanvasLargeCircle, PaintsTheVisibleArcWithinAPixel) {
    for (const double radius : {1e3, 1e4, 7e4, 1e5, 1e6, 1e8, 1e9}) {
        for (int degrees = 0; degrees < 360; degrees += 15) {
            QImage image(300, 300, QImage::Format_RGB32);
            image.fill(Qt::white);
            const double angle = degrees * M_PI / 180;
            // The centre is placed one radius away from (150,150) against the angle, so the circle
            // passes through the image centre at that angle.
            const auto cx = static_cast<long long>(std::llround(150 - radius * std::cos(angle)));
            const auto cy = static_cast<long long>(std::llround(150 - radius * std::sin(angle)));
            const auto r = static_cast<long long>(radius);
            {
                Canvas c(image);
                // A clear brush leaves only the outline, so every black pixel belongs to the arc.
                c.Brush.Style = bsClear;
                // One is added to the right and bottom because the box excludes its right and
                // bottom edge. Even for a radius of 1e9 these corners stay within int.
                c.Ellipse(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r + 1),
                          static_cast<int>(cy + r + 1));
            }
            bool nearCentre = false;
            double worst = 0;
            for (int y = 0; y < 300; ++y) {
                for (int x = 0; x < 300; ++x) {
                    // Only pure black pixels count as painted.
                    if (image.pixel(x, y) != qRgb(0, 0, 0)) continue;
                    const double dx = static_cast<double>(x - cx), dy = static_cast<double>(y - cy);
                    worst = std::max(worst, std::fabs(std::hypot(dx, dy) - radius));
                    // The arc must come within a pixel of (150,150) in each direction.
                    nearCentre = nearCentre || (std::abs(x - 150) <= 1 && std::abs(y - 150) <= 1);
                }
            }
            EXPECT_TRUE(nearCentre) << "radius " << radius << " at " << degrees << " degrees";
            EXPECT_LE(worst, 1.0) << "radius " << radius << " at " << degrees << " degrees";
        }
    }
}

TEST_F(CanvasTest, EllipseTakesItsCornersInAnyOrder) {
    QImage ordered = image_;
    {
        Canvas c(ordered);
        c.Ellipse(3, 2, 25, 20);
    }
    {
        Canvas c(image_);
        // Swapped corners must give the very same pixels, top row 2 painted and bottom row 20 left
        // out.
        c.Ellipse(25, 20, 3, 2);
    }
    EXPECT_EQ(image_, ordered);
    EXPECT_EQ(At(14, 2), clBlack);
    EXPECT_EQ(At(14, 20), clWhite);
}

TEST_F(CanvasTest, RectangleWithoutPenFillsOnePixelLess) {
    {
        Canvas c(image_);
        // Without a pen, Rectangle(0,0,5,5) fills only 0 to 3, one pixel short of where the
        // outline would have reached.
        c.Pen.Style = psClear;
        c.Brush.Color = clBlack;
        c.Rectangle(0, 0, 5, 5);
    }
    EXPECT_EQ(At(3, 3), clBlack);
    EXPECT_EQ(At(4, 3), clWhite);
    EXPECT_EQ(At(3, 4), clWhite);
}

TEST_F(CanvasTest, DashedPenHasGapsFilledByASolidBrushOnly) {
    {
        Canvas c(image_);
        c.Pen.Style = psDot;
        c.Brush.Style = bsClear;
        c.MoveTo(0, 2);
        c.LineTo(30, 2);
        // A solid brush fills the gaps of a dotted line, so (4,4) turns yellow where (4,2) stayed
        // white.
        c.Brush.Style = bsSolid;
        c.Brush.Color = clYellow;
        c.MoveTo(0, 4);
        c.LineTo(30, 4);
        // A pen three wide draws solid whatever its style, as the loop below checks.
        c.Pen.Width = 3;
        c.MoveTo(0, 10);
        c.LineTo(30, 10);
    }
    EXPECT_EQ(At(0, 2), clBlack);
    EXPECT_EQ(At(4, 2), clWhite);
    EXPECT_EQ(At(6, 2), clBlack);
    EXPECT_EQ(At(4, 4), clYellow);
    for (int x = 2; x < 28; ++x) EXPECT_EQ(At(x, 10), clBlack) << "wide pens draw solid, x=" << x;
}

// A curve of many short segments keeps its dashes: the pattern runs on across the joints
// (18 pixels on, 6 off) instead of starting with a dash at every sample.
TEST_F(CanvasTest, DashesRunOnAcrossThePolylinesJoints) {
    std::vector<QPoint> points;
    for (int x = 0; x <= 38; x += 2) points.emplace_back(x, 5);
    {
        Canvas c(image_);
        c.Pen.Style = psDash;
        c.Polyline(points);
    }
    // Starting at x = 0 a dash covers 0 to 17 and a gap 18 to 23, so each check stays a pixel
    // inside those bounds.
    for (int x = 1; x <= 16; ++x) EXPECT_EQ(At(x, 5), clBlack) << "dash, x=" << x;
    for (int x = 19; x <= 22; ++x) EXPECT_EQ(At(x, 5), clWhite) << "gap, x=" << x;
    for (int x = 25; x <= 36; ++x) EXPECT_EQ(At(x, 5), clBlack) << "dash, x=" << x;
}

// Text drawn in the pen's mode goes away again when a not-xor pen draws it twice.
TEST_F(CanvasTest, TextInANotXorPenDrawnTwiceRestoresThePicture) {
    image_.fill(QColor(10, 200, 30));
    const QImage before = image_.copy();
    Canvas c(image_);
    c.Pen.Mode = pmNotXor;
    c.Font.Size = 12;
    // One pass in black and white changes the picture; a second identical pass must undo it.
    for (const TColor color : {clBlack, clWhite}) {
        c.Font.Color = color;
        c.TextOutInPenMode(3, 3, "8");
    }
    EXPECT_NE(image_, before);
    for (const TColor color : {clBlack, clWhite}) {
        c.Font.Color = color;
        c.TextOutInPenMode(3, 3, "8");
    }
    EXPECT_EQ(image_, before);
}

TEST_F(CanvasTest, NotXorDrawnTwiceRestoresThePicture) {
    image_.fill(QColor(10, 200, 30));
    const QImage before = image_.copy();
    {
        Canvas c(image_);
        c.Pen.Mode = pmNotXor;
        c.Pen.Color = clRed;
        c.MoveTo(0, 5);
        c.LineTo(30, 5);
        // Read while the canvas still exists, after the first line only.
        EXPECT_NE(c.Pixel(3, 5), RGB(10, 200, 30));
        c.MoveTo(0, 5);
        c.LineTo(30, 5);
    }
    EXPECT_EQ(image_, before);
}

TEST_F(CanvasTest, TextSitsAtItsTopLeftCornerOnTheBrush) {
    Canvas c(image_);
    c.Font.Size = 10;
    c.Brush.Color = clYellow;
    const int width = c.TextWidth("W");
    const int height = c.TextHeight("W");
    const QFontMetrics metrics(ToQFont(c.Font));
    EXPECT_EQ(width, metrics.horizontalAdvance("W"));
    EXPECT_EQ(height, metrics.height());
    // The brush fills the text box from the given top left corner, width × height, excluding its
    // right and bottom edge; the glyph itself puts black pixels inside.
    c.TextOut(5, 3, "W");
    EXPECT_EQ(c.Pixel(5, 3), clYellow);
    EXPECT_EQ(c.Pixel(5 + width - 1, 3 + height - 1), clYellow);
    EXPECT_EQ(c.Pixel(5 + width, 3), clWhite);
    EXPECT_EQ(c.Pixel(5, 2), clWhite);
    bool ink = false;
    for (int x = 5; x < 5 + width; ++x)
        for (int y = 3; y < 3 + height; ++y) ink = ink || c.Pixel(x, y) == clBlack;
    EXPECT_TRUE(ink);
}

TEST(FontPixelSize, RoundsPointsAtNinetySixDpi) {
    // Points are scaled by 96/72 and rounded: 8 gives 10.67, hence 11, and 10 gives 13.33, hence
    // 13.
    EXPECT_EQ(FontPixelSize(8), 11);
    EXPECT_EQ(FontPixelSize(9), 12);
    EXPECT_EQ(FontPixelSize(10), 13);
    EXPECT_EQ(FontPixelSize(12), 16);
}

TEST(Colors, ConvertWordsAndResolveSystemColours) {
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    // The lowest byte of a TColor is red, as the FromQColor line below also shows, so 8421376,
    // which is 0x808000, is QColor(0, 128, 128).
    EXPECT_EQ(ToQColor(8421376), QColor(0, 128, 128));
    EXPECT_EQ(FromQColor(QColor(0x11, 0x22, 0x33)), 0x332211);
    // System colours are negative values; ColorToRGB resolves them to concrete colours and passes
    // ordinary colours through unchanged.
    EXPECT_LT(clBtnFace, 0);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clRed), clRed);
}

}  // namespace
