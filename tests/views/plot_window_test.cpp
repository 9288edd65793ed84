/*
 * Tests TMainForm as a plot window on PlotWindowFixture. init resets readiness, the grid line list
 * and the tick colours while keeping the window's own font. FormReCalc does nothing until the
 * window is ready. FormResize fits the plot rectangle between sliders, margins and the y label
 * band. The constructed controls have their set sizes and slider ranges.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "plot_window_fixture.h"
#include "views/arrow_button.h"
#include "views/slider.h"

namespace {

using platform::clRed;

class PlotWindowTest : public PlotWindowFixture {
protected:
    // Margins of 10 all round, no x label band.
    void Layout(int panelWidth, int panelHeight) {
        // Margins are set before FormResize, and a heightX of 0 removes the x label band.
        form->ixoff = form->iyoff = form->MarginRight = form->MarginBottom = 10;
        form->heightX = 0;
        form->Panel1->resize(panelWidth, panelHeight);
        form->FormResize();
    }
};

TEST_F(PlotWindowTest, InitSetsTheTickColoursAndEmptiesTheGrid) {
    // A leftover grid line and a set Ready flag let the test see init clear both.
    form->Gitterliste.emplace_back();
    form->Ready = true;
    form->init();
    EXPECT_FALSE(form->Ready);
    EXPECT_TRUE(form->Gitterliste.empty());
    EXPECT_EQ(form->weiss0, 255);
    EXPECT_EQ(form->weiss1, 0);
    EXPECT_EQ(form->weiss2, 0x555555);
    EXPECT_EQ(form->weiss3, 0x888888);
    EXPECT_EQ(form->weiss4, 0xBBBBBB);
}

// The grid font is only the one the window measures its label band in.
TEST_F(PlotWindowTest, InitLeavesTheWindowsOwnFont) {
    // Arial at size 10 is 13 pixels high, as checked below. The window and a child label keep it
    // although GridtextFont is set to 20, which only feeds heightX.
    const QFont arial13 = platform::ToQFont({.Name = "Arial", .Size = 10});
    auto* label = new QLabel("x", form->Panel1);
    form->GridtextFont = {.Name = "Arial", .Size = 20};
    form->init();
    EXPECT_EQ(form->font(), arial13);
    EXPECT_EQ(label->font(), arial13);
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(), 13);
    EXPECT_EQ(form->heightX, QFontMetrics(platform::ToQFont(form->GridtextFont)).height() + 2);
}

TEST_F(PlotWindowTest, RecalculationWaitsUntilTheWindowIsReady) {
    // The fixture never sets Ready, so the red pixel survives and no override cursor is left.
    form->Image1->Canvas().SetPixel(5, 5, clRed);
    form->FormReCalc();
    EXPECT_EQ(At(5, 5), clRed);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PlotWindowTest, LayoutFitsThePlotBetweenSlidersMarginsAndLabels) {
    SetGrid(gtlinlin);
    Layout(600, 400);
    // 600 - slider 15 - label band 8 - 10 - 10 - 2; 400 - slider 15 - 10 - 10 - 2.
    EXPECT_EQ(form->widthY, 8);
    EXPECT_EQ(form->ixpxl, 555);
    EXPECT_EQ(form->iypxl, 363);
    // ixr is ixoff + ixpxl = 10 + 555, and iyr is 10 + 363.
    EXPECT_EQ(form->ixr, 565);
    EXPECT_EQ(form->iyr, 373);
    // The image is the panel less the 15-pixel slider and 2 more each way: 600 - 17 = 583 and 400
    // - 17 = 383.
    EXPECT_EQ(form->Image1->Picture().size(), QSize(583, 383));
    EXPECT_EQ(form->Image1->size(), QSize(583, 383));
    // aRegion is the plot rectangle in global screen coordinates.
    EXPECT_EQ(form->aRegion.boundingRect(),
              QRect(form->Panel1->mapToGlobal(QPoint(10, 10)), QSize(555, 363)));
}

TEST_F(PlotWindowTest, LabelBandTakesTheWidestShownYLabel) {
    SetGrid(gtlinlin);
    const struct {
        const char* text;
        TAxis axis;
        bool shown;
    } labels[] = {
        {"-1000", ta_y, true}, {"-100000", ta_y, false}, {"-1000000", ta_x, true}, {"", ta_y, true}};
    // Only shown y labels count. The hidden -100000, the x label -1000000 and the empty text are
    // passed over, so the band is the width of -1000 plus 8.
    for (const auto& l : labels) {
        TLineitem& line = form->Gitterliste.emplace_back();
        line.LinieTextExt.Text = l.text;
        line.LinieTextExt.axis = l.axis;
        line.LinieTextExt.TT = l.shown;
    }
    Layout(600, 400);
    EXPECT_EQ(form->widthY, form->Image1->Canvas().TextWidth("-1000") + 8);
}

TEST_F(PlotWindowTest, PolarPlotAreaIsSquareOnTheSmallerSide) {
    SetGrid(gtpolar);
    Layout(600, 400);
    // 363 is the plot height found for the same panel on gtlinlin, now taken for the width too.
    EXPECT_EQ(form->ixpxl, 363);
    EXPECT_EQ(form->iypxl, 363);
}

TEST_F(PlotWindowTest, ControlsAsThePlotWindowsSetThem) {
    EXPECT_EQ(form->ArrowButtonup->size(), QSize(26, 25));
    EXPECT_EQ(form->ArrowButtonleft->Direction(), arwLEFT);
    EXPECT_EQ(form->Slider3->width(), 15);
    EXPECT_EQ(form->Slider3->Orientation(), slVertical);
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::ArrowCursor);  // the cross is for dragging only
    EXPECT_EQ(form->Slider4->height(), 15);
    for (const TSlider* s : {form->Slider3, form->Slider4}) {
        EXPECT_EQ(s->Minimum(), 0);
        EXPECT_EQ(s->Maximum(), 10000);
        EXPECT_EQ(s->value(), 5000);
        EXPECT_EQ(s->ThumbHeight(), 15);
        EXPECT_EQ(s->TrackWidth(), 3);
    }
}

}  // namespace
