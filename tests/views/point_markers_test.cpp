/*
 * Draws each marker into a 21 x 21 white image centred at (10, 10) and reads the pixels back. The
 * cross's painted rows are checked one by one. The triangle must have a pen-coloured outline and
 * corners, a brush-coloured inside, and mirror symmetry about column 10.
 */
#include "views/point_markers.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/canvas.h"

namespace {

using namespace platform;

QImage WhiteImage() {
    QImage image(21, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(PointMarkers, CrossLeavesOutTheEndPixelsOneBeyondTheSymmetricFour) {
    QImage image = WhiteImage();
    {
        // The drawing canvas lives in its own block, so it is destroyed before a second canvas
        // reads the image.
        Canvas canvas(image);
        DrawCrossMarker(canvas, 10, 10);
    }
    Canvas check(image);
    for (QPoint painted : {QPoint(6, 6), QPoint(6, 14), QPoint(10, 10)}) {
        EXPECT_EQ(check.Pixel(painted.x(), painted.y()), clBlack) << painted.x() << "," << painted.y();
    }
    for (QPoint blank : {QPoint(14, 15), QPoint(14, 5), QPoint(5, 5), QPoint(10, 16)}) {
        EXPECT_EQ(check.Pixel(blank.x(), blank.y()), clWhite) << blank.x() << "," << blank.y();
    }
    // Each line covers the rows 6..14 and no more.
    for (int y = 0; y < 21; ++y) {
        int row = 0;
        for (int x = 0; x < 21; ++x) row += check.Pixel(x, y) == clBlack;
        EXPECT_EQ(row > 0, y >= 6 && y <= 14) << y;
    }
}

TEST(PointMarkers, TriangleIsFilledWithTheBrushAndOutlinedWithThePen) {
    QImage image = WhiteImage();
    {
        Canvas canvas(image);
        canvas.Pen.Color = clRed;
        canvas.Brush.Color = clBlue;
        DrawTriangleMarker(canvas, 10, 10);
    }
    Canvas check(image);
    EXPECT_EQ(check.Pixel(10, 6), clRed);    // apex
    EXPECT_EQ(check.Pixel(6, 14), clRed);    // left corner
    EXPECT_EQ(check.Pixel(10, 12), clBlue);  // inside
    EXPECT_EQ(check.Pixel(6, 6), clWhite);   // beside the apex
    EXPECT_EQ(check.Pixel(14, 14), clRed);   // right corner
    // Each pixel is compared with its mirror image up to five columns either side of the centre,
    // so a lopsided outline or fill fails.
    for (int y = 0; y < 21; ++y) {
        for (int dx = 1; dx <= 5; ++dx)
            EXPECT_EQ(check.Pixel(10 - dx, y), check.Pixel(10 + dx, y))
                << "row " << y << ", " << dx << " off centre";
    }
}

}  // namespace
