#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <cmath>

#include "editor/draw_item_xor.h"
#include "editor_fixture.h"
#include "platform/canvas.h"
#include "support/plot_pictures.h"
#include "views/plot_image.h"

namespace {

// The main window ready to draw over -10..10 in x, y and the variable.
class ItemDrawingTest : public EditorTest {
protected:
    ItemDrawingTest() { ReadyToDraw(); }

    // Types f(x)=x and drops it on the item grid: the item drawing it.
    TFktItem& DroppedLine() {
        Type("f(x)=x");
        editor.Auswahlliste->setCurrentRow(0);
        CurrentFunktion = FunctionList[0];
        editor.DrawGrid1DragDrop(editor.Auswahlliste, 5, 0);
        return *ItemList[0];
    }

    int PixelsOf(platform::TColor color) const {
        const QImage& picture = mainForm.Image1->Picture();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixelColor(x, y) == platform::ToQColor(color);
        return count;
    }
};

TEST_F(ItemDrawingTest, ADroppedFunctionIsDrawnInTheMainWindow) {
    Type("F1(X)=SIN(X)*X+1");
    FunctionList[0]->SetLinienfarbe(platform::clRed);
    editor.Auswahlliste->setCurrentRow(0);
    CurrentFunktion = FunctionList[0];
    EXPECT_EQ(PixelsOf(platform::clRed), 0);
    editor.DrawGrid1DragDrop(editor.Auswahlliste, 5, 0);
    for (Extended x : {-8.0L, -3.0L, 0.5L, 2.0L, 7.0L})
        EXPECT_TRUE(ShowsColorNear(mainForm, platform::clRed, x, sinl(x) * x + 1)) << "at x = " << double(x);
}

TEST_F(ItemDrawingTest, DrawingAnItemTwiceInNotXorRestoresThePicture) {
    TFktItem& item = DroppedLine();
    item.Color = platform::clBlue;
    item.Breite = 1;
    const QImage before = mainForm.Image1->Picture().copy();
    platform::Canvas& canvas = mainForm.Image1->Canvas();
    DrawItemXor(item, canvas, item.FeldListenListem[0]);
    // Each pixel either stays or becomes not(blue xor what it was), and the line runs where y = x.
    const QImage& after = mainForm.Image1->Picture();
    auto notXorBlue = [](QRgb was) { return ~(was ^ qRgb(0, 0, 255)) | 0xff000000u; };
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            ASSERT_TRUE(after.pixel(x, y) == before.pixel(x, y) ||
                        after.pixel(x, y) == notXorBlue(before.pixel(x, y)))
                << x << ", " << y;
    for (Extended x : {-7.0L, -1.0L, 4.0L}) {
        const TPixelPoint p = TPlotView::WorldToPixel(mainForm, x, x);
        bool changed = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                changed = changed || after.pixel(p.ix + dx, p.iy + dy) != before.pixel(p.ix + dx, p.iy + dy);
        EXPECT_TRUE(changed) << "no line at x = " << double(x);
    }
    DrawItemXor(item, canvas, item.FeldListenListem[0]);
    EXPECT_EQ(mainForm.Image1->Picture(), before);
    EXPECT_EQ(canvas.Pen.Mode, platform::pmCopy);
}

// The grid's status is its own: the code a refused line leaves is no "no grid" for the plot.
TEST_F(ItemDrawingTest, ARefusedLineLeavesThePlotAsItWas) {
    DroppedLine();
    mainForm.FormReCalc();
    const QImage before = mainForm.Image1->Picture().copy();
    for (const char* refused : {"f(x)=x*+1", "f(x)=(x+1)(x-1)", "f(x)=a*x+b*x+d"}) {
        messages.clear();
        Type(refused);
        ASSERT_EQ(messages.size(), 1U) << refused;
        mainForm.FormResize();
        mainForm.FormReCalc();
        EXPECT_EQ(mainForm.Image1->Picture(), before) << refused;
    }
}

// A pen wider than one pixel draws solid, in the animation as in the still picture.
TEST_F(ItemDrawingTest, AWideDashDotPenDrawsTheSameInTheAnimation) {
    TFktItem& item = DroppedLine();
    item.Color = platform::clBlue;
    item.Breite = 3;
    item.PenTyp = platform::psDashDot;
    mainForm.FormReCalc();
    const QImage still = mainForm.Image1->Picture().copy();
    const QRgb blue = qRgb(0, 0, 255);
    QImage animated(still.size(), QImage::Format_RGB32);
    animated.fill(Qt::white);
    {
        platform::Canvas canvas(animated);
        DrawItemXor(item, canvas, item.FeldListenListem[0]);
    }
    // Not(blue xor white) is blue: where the still picture has the curve's blue, so has the frame.
    int curve = 0;
    for (int y = mainForm.iyoff + 1; y < mainForm.iyoff + mainForm.iypxl; ++y)
        for (int x = mainForm.ixoff + 1; x < mainForm.ixoff + mainForm.ixpxl; ++x)
            if (still.pixel(x, y) == blue) {
                ++curve;
                EXPECT_EQ(animated.pixel(x, y), blue) << x << ", " << y;
            }
    EXPECT_GT(curve, 600);
}

}  // namespace
