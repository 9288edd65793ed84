/*
 * Tests the gradient rectangle fill on a black 50 x 110 image. The real fill puts each vertex
 * colour at its end of a vertical gradient and leaves the rectangle's right column and bottom row
 * unpainted. It returns false for mode 2, which the test names as triangles, and for a rectangle
 * naming a vertex that is not in the list. The fallback ignores the vertex colours and paints the
 * whole rectangle white. InitGradientFill is expected to point GradientFillProc at the real fill.
 */
#include "views/gradient_fill.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/canvas.h"

namespace {

using namespace platform;

// Vertex 1 named as upper-left and vertex 0 as lower-right, as the about box does.
const TRIVERTEX kVertices[] = {{0, 0, 0xFFFF, 0xDDDD, 0xBBBB, 0}, {40, 100, 0xFFFF, 0xFBFB, 0xF0F0, 0}};
// Even with the corners given in this order, the first test expects the rectangle from (0,0) to
// (40,100), with vertex 0's colour in row 0.
const GRADIENT_RECT kRect[] = {{1, 0}};

// The image reaches 10 pixels past the rectangle on the right and bottom, so column 40 and row 100
// exist and can be checked for staying black; the fill's result comes back through ok.
QImage Filled(TGradientFillProc fill, std::uint32_t mode, bool* ok) {
    QImage image(50, 110, QImage::Format_RGB32);
    image.fill(Qt::black);
    Canvas canvas(image);
    *ok = fill(canvas, std::span(kVertices), std::span(kRect), mode);
    return image;
}

TEST(GradientFill, ColoursSitAtTheirVerticesAndRightAndBottomStayOut) {
    bool ok = false;
    const QImage image = Filled(GradientFill, GRADIENT_FILL_RECT_V, &ok);
    ASSERT_TRUE(ok);
    const QColor top = image.pixelColor(20, 0);
    const QColor bottom = image.pixelColor(20, 99);
    EXPECT_EQ(top.red(), 255);
    // The vertex channels are 16-bit values such as 0xDDDD, while the image holds 8 bits a
    // channel, so a difference of one is allowed.
    EXPECT_NEAR(top.green(), 0xDD, 1);
    EXPECT_NEAR(top.blue(), 0xBB, 1);
    EXPECT_NEAR(bottom.green(), 0xFB, 1);
    EXPECT_NEAR(bottom.blue(), 0xF0, 1);
    EXPECT_EQ(image.pixelColor(20, 0), image.pixelColor(39, 0));  // vertical: rows are even
    // Column 40 and row 100 are the rectangle's right and bottom edges, which the fill must leave
    // black.
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 100), QColor(Qt::black));
}

TEST(GradientFill, RefusesTrianglesAndBadVertexIndexes) {
    QImage image(4, 4, QImage::Format_RGB32);
    Canvas canvas(image);
    const GRADIENT_RECT badIndex[] = {{0, 2}};
    // Mode 2 is neither GRADIENT_FILL_RECT_H nor GRADIENT_FILL_RECT_V, so the call returns false.
    EXPECT_FALSE(GradientFill(canvas, kVertices, kRect, 2));
    // Index 2 is past the two entries of kVertices.
    EXPECT_FALSE(GradientFill(canvas, kVertices, badIndex, GRADIENT_FILL_RECT_H));
}

TEST(GradientFill, FallbackFillsWhiteFromTheFirstVertexToTheSecond) {
    bool ok = false;
    const QImage image = Filled(FillGradientFallback, GRADIENT_FILL_RECT_V, &ok);
    ASSERT_TRUE(ok);
    // The fallback paints white at both the first and the last pixel inside the rectangle,
    // whatever colours the vertices carry.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(39, 99), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 99), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(39, 100), QColor(Qt::black));
}

TEST(GradientFill, TheRealFillIsChosenAtStart) {
    // GradientFillProc is a global procedure pointer, and InitGradientFill decides which fill it
    // points to.
    InitGradientFill();
    EXPECT_EQ(GradientFillProc, &GradientFill);
}

}  // namespace
