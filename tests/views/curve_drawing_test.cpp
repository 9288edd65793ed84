/*
 * Tests the plot window's curve drawing on a fixture window. drawgraph with ta_draw paints a
 * sample list onto the window's image; with a null canvas and ta_plot it appends pen-plotter text
 * to HpglText. The cases cover gaps at invalid samples, point markers and their spacing, histogram
 * bars on linear, other and polar grids, the preferences' black-and-white box, clipping to the
 * plot rectangle and segments between samples far outside the view. SetUp installs AppendCurveHPGL
 * so that ta_plot output reaches HpglText, and the program-state guard puts the installed requests
 * back after each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <string>
#include <vector>

#include "model/samples.h"
#include "plot_window_fixture.h"
#include "plotter/plot_text.h"
#include "shell/pref_form.h"
#include "views/plot_text_requests.h"

namespace {

using platform::clBlack;
using platform::clBlue;
using platform::clRed;
using platform::clWhite;

// Samples on the row 100, ten pixels apart from x = 10; the listed indices are invalid.
PointList RowOfSamples(int count, std::vector<int> invalid = {}) {
    PointList list(fty, count);
    for (int i = 0; i < count; ++i) {
        list[i].ix = 10 + 10 * i;
        list[i].iy = 100;
        list[i].Point_valid = true;
    }
    for (int i : invalid) list[i].Point_valid = false;
    return list;
}

class CurveDrawingTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        // Each test reads red pixels as the curve's, against the white image.
        item.Color = clRed;
        item.Breite = 1;
        // The plot text's curves, as the plotter writes them while it builds the text.
        InstalledPlotTextRequests().appendCurve = AppendCurveHPGL;
    }
    platform::Canvas& ImageCanvas() { return form->Image1->Canvas(); }
    // Draws in screen mode onto the image canvas, the picture that At and AnyIn read back.
    void Draw(PointList& list) { form->drawgraph(item, &ImageCanvas(), ta_draw, list); }

    TFktItem item;
};

TEST_F(CurveDrawingTest, AnInvalidSampleLeavesAGapOfTwoSampleSteps) {
    PointList list = RowOfSamples(10, {5});
    Draw(list);
    // Sample 5 at x 60 is invalid, so neither segment 4-5 nor segment 5-6 is drawn: pixels 50 to
    // 69 stay white and the line picks up again at sample 6, x 70.
    EXPECT_EQ(At(10, 100), clRed);
    EXPECT_EQ(At(49, 100), clRed);  // the line into sample 4 ends before x = 50
    for (int x : {50, 55, 60, 65, 69}) EXPECT_EQ(At(x, 100), clWhite) << x;
    EXPECT_EQ(At(70, 100), clRed);
    EXPECT_EQ(At(99, 100), clRed);
}

TEST_F(CurveDrawingTest, ALoneValidSampleDrawsNothingButAllPointsDrawsEveryCircle) {
    PointList list = RowOfSamples(3, {0, 2});
    // Only sample 1 at x 20 is valid, and with no valid neighbour the connected mode draws no line
    // at all.
    Draw(list);
    EXPECT_FALSE(AnyIn(QRect(0, 90, 60, 20), clRed));

    item.Punktemarkierung = bmallePunkte;
    Draw(list);
    // In all-points mode a circle appears at each of the three samples, the two invalid ones
    // included.
    for (int x : {10, 20, 30}) EXPECT_TRUE(AnyIn(QRect(x - 2, 98, 5, 5), clRed)) << x;
    EXPECT_EQ(At(15, 100), clWhite);  // no line between them
}

TEST_F(CurveDrawingTest, EmptyListsDrawAndWriteNothing) {
    PointList empty(fty, 0);
    // Every marking mode, bm5 included, must handle a list of zero samples.
    for (TPunkteModus mode : {bmverbunden, bmallePunkte, bmhisto, bmKreise, bm5}) {
        item.Punktemarkierung = mode;
        Draw(empty);
    }
    HpglText.clear();
    // A null canvas with ta_plot writes plot text only; an empty list adds nothing to it.
    form->drawgraph(item, nullptr, ta_plot, empty);
    EXPECT_EQ(HpglText, "");
    EXPECT_FALSE(AnyIn(QRect(0, 0, 230, 230), clRed));
}

TEST_F(CurveDrawingTest, PlotTextIsOnePenStrokePerRunOfValidSamples) {
    PointList three(fty, 3);
    const int pixels[3][2] = {{10, 20}, {11, 25}, {12, 27}};
    for (int i = 0; i < 3; ++i) {
        three[i].ix = pixels[i][0];
        three[i].iy = pixels[i][1];
        three[i].Point_valid = true;
    }
    struct Case {
        const char* name;
        PointList list;
        std::string expected;
    };
    // Each run of valid samples opens with PU and PA at its first sample, then PD lists every
    // sample of the run, the first one again, and ends with CR LF. In the gap case sample 2 (x 30)
    // splits the row into runs 10..20 and 40..50.
    const Case cases[] = {
        {"all valid", three, "PU;PA10,20;PD,10,20,11,25,12,27;\r\n"},
        {"gap in the middle", RowOfSamples(5, {2}),
         "PU;PA10,100;PD,10,100,20,100;\r\nPU;PA40,100;PD,40,100,50,100;\r\n"},
        {"lone valid sample", RowOfSamples(3, {0, 2}), "PU;PA20,100;PD,20,100;\r\n"},
        {"none valid", RowOfSamples(2, {0, 1}), ""},
    };
    for (const Case& c : cases) {
        PointList list = c.list;
        // HpglText starts as "IN;", so the check also shows that the curve text is appended after
        // it and does not replace it.
        HpglText = "IN;";
        form->drawgraph(item, nullptr, ta_plot, list);
        EXPECT_EQ(HpglText, "IN;" + c.expected) << c.name;
    }
}

TEST_F(CurveDrawingTest, HistogramBarsStartAtTheZeroRowOnALinearYAxis) {
    SetGrid(gtlinlin);
    SetRanges(0, 10, -1, 1);  // y = 0 is row 110
    item.Punktemarkierung = bmhisto;
    PointList list = RowOfSamples(2);
    list[0].ix = 50, list[0].iy = 60;    // above the axis
    list[1].ix = 150, list[1].iy = 160;  // below it
    Draw(list);
    // Half width 200 div 2 = 100: the bars overlap, their rows tell them apart.
    EXPECT_EQ(At(50, 60), clWhite);
    // A bar runs from the sample's row to the zero row, 110, leaving the sample's own row white:
    // rows 61 to 110 for the sample at row 60, and rows up to 159 for the one at row 160.
    EXPECT_EQ(At(50, 61), clRed);
    EXPECT_EQ(At(50, 110), clRed);
    EXPECT_EQ(At(150, 109), clWhite);
    EXPECT_EQ(At(150, 159), clRed);
    EXPECT_EQ(At(150, 160), clWhite);
}

TEST_F(CurveDrawingTest, HistogramOnOtherAxesStandsOnThePlotBottomWithAtLeastOnePixelHalfWidth) {
    SetGrid(gtlinlog);
    item.Punktemarkierung = bmhisto;
    PointList list = RowOfSamples(2, {1});
    // With one plot pixel for two samples the half width is held at one pixel, so the bar at x 10
    // still reaches x 9 while x 11 stays white.
    form->ixpxl = 1;  // fewer pixels than samples
    Draw(list);
    // On a non-linear y axis the bar stands on the plot's bottom row, 209 here, and reaches up to
    // row 101, just under the sample at row 100.
    EXPECT_EQ(At(9, 209), clRed);
    EXPECT_EQ(At(10, 101), clRed);
    EXPECT_EQ(At(10, 100), clWhite);
    EXPECT_EQ(At(11, 150), clWhite);
    EXPECT_EQ(At(20, 150), clWhite);  // the invalid sample has no bar
}

TEST_F(CurveDrawingTest, HistogramOnThePolarGridIsTheConnectedLine) {
    SetGrid(gtpolar);
    item.Punktemarkierung = bmhisto;
    PointList list = RowOfSamples(3);
    // On the polar grid bmhisto draws the connected line: x 15 on row 100 is red, and row 150
    // below it has no bar.
    Draw(list);
    EXPECT_EQ(At(15, 100), clRed);
    EXPECT_EQ(At(15, 150), clWhite);
}

// 200 samples on the row 100, one pixel apart from x = 10.
PointList DenseRow() {
    PointList list(fty, 200);
    for (int i = 0; i < 200; ++i) {
        list[i].ix = 10 + i;
        list[i].iy = 100;
        list[i].Point_valid = true;
    }
    return list;
}

TEST_F(CurveDrawingTest, NineteenMarkersOnTheMainWindowOnly) {
    item.Punktemarkierung = bmQuadrate;
    PointList list = DenseRow();
    Draw(list);
    // A square of 8 reaches 4 rows above the line at every tenth sample, 10 to 190.
    std::vector<int> columns;
    for (int x = 0; x < 230; ++x)
        if (At(x, 96) == clRed) columns.push_back(x);
    // Sample 10i sits at x 10 + 10i, so marker i covers columns 10i + 6 to 10i + 13; for i = 1
    // that is 16 to 23.
    std::vector<int> expected;
    for (int i = 1; i <= 19; ++i)
        for (int x = 10 + 10 * i - 4; x < 10 + 10 * i + 4; ++x) expected.push_back(x);
    EXPECT_EQ(columns, expected);

    // A separately made TGenericForm is not the main window, so the same list draws no square
    // there and row 96 has no red.
    TGenericForm overview;
    overview.Image1->SetPictureSize(230, 230);
    overview.drawgraph(item, &overview.Image1->Canvas(), ta_draw, list);
    const QImage& picture = overview.Image1->Picture();
    for (int x = 0; x < 230; ++x)
        EXPECT_NE(platform::FromQColor(QColor::fromRgb(picture.pixel(x, 96))), clRed) << x;
}

TEST_F(CurveDrawingTest, FewerThanTwentySamplesPutEveryMarkerOnTheFirst) {
    item.Punktemarkierung = bmKreise;
    PointList list = RowOfSamples(5);
    // With five samples only the first, at x 10, gets a circle; the rows above samples 2 to 5 stay
    // white.
    Draw(list);
    EXPECT_TRUE(AnyIn(QRect(6, 95, 9, 3), clRed));
    EXPECT_FALSE(AnyIn(QRect(16, 95, 40, 3), clRed));
}

TEST_F(CurveDrawingTest, ThePreferencesBlackAndWhiteBoxDrawsOnlyTheMainWindowsCurvesBlack) {
    TPrefForm prefs;
    // PrefForm points at a window on this stack; the window-pointer saver sets it back after the
    // test.
    PrefForm = &prefs;
    prefs.cb_main_BW->setChecked(true);
    PointList list = RowOfSamples(3);
    Draw(list);
    EXPECT_EQ(At(15, 100), clBlack);

    TGenericForm overview;
    overview.Image1->SetPictureSize(230, 230);
    overview.drawgraph(item, &overview.Image1->Canvas(), ta_draw, list);
    // On a separately made form the same list keeps the item's red.
    EXPECT_EQ(platform::FromQColor(QColor::fromRgb(overview.Image1->Picture().pixel(15, 100))), clRed);

    item.Punktemarkierung = bmhisto;  // the bars keep the item's colour
    SetGrid(gtlinlog);
    Draw(list);
    EXPECT_EQ(At(12, 150), clRed);
}

TEST_F(CurveDrawingTest, DrawingStaysInsideThePlotRectangle) {
    SetGrid(gtlinlin);
    SetRanges(0, 1, 0, 1);
    auto shown = std::make_unique<TFktItem>();
    shown->Color = clBlue;
    shown->Breite = 3;
    shown->Darstellung = shown->Item_Valid = true;
    shown->FeldListenListem.Add(PointList(fty, 2));
    PointList& list = shown->FeldListenListem[0];
    list[0].x = -1, list[0].y = 0.5, list[0].Point_valid = true;
    list[1].x = 2, list[1].y = 0.5, list[1].Point_valid = true;
    ItemList.Add(std::move(shown));
    // DrawAllCurves maps the item's world samples itself. x from -1 to 2 on a 0..1 range crosses
    // the whole plot, and clipping keeps the blue to columns 10 to 209 of row 110.
    form->DrawAllCurves(ta_draw);
    EXPECT_EQ(At(9, 110), clWhite);
    EXPECT_EQ(At(10, 110), clBlue);
    EXPECT_EQ(At(209, 110), clBlue);
    EXPECT_EQ(At(210, 110), clWhite);
}

// Samples whose pixels lie far beyond 32 bits, or beyond what the canvas takes, still draw
// the part of their segment that crosses the view.
TEST_F(CurveDrawingTest, ASegmentBetweenFarSamplesIsDrawnWhereItCrossesTheView) {
    struct Case {
        TGridtype grid;
        Extended xmin, xmax, ymin, ymax;
        Extended x1, y1, x2, y2;  // the two samples
        int px, py;               // a pixel of the crossing
    };
    // On 0..1 ranges the plot spans columns 10 to 209 and rows 210 up to 10, so world (0.5, 0.5)
    // is pixel (110, 110), and the third case's diagonal passes (0.7, 0.7), pixel (150, 70).
    const Case cases[] = {
        {gtlinlin, 0, 1, 0, 1, 0.5L, -1e9L, 0.6L, 1e9L, 120, 110},         // steep through the middle
        {gtlinlin, 0, 1, 0, 1, -1e12L, 0.5L, 1e12L, 0.5L, 30, 110},        // far on both sides
        {gtlinlin, 0, 1, 0, 1, 0.5L, 0.5L, 1e15L, 1e15L + 0.5L, 150, 70},  // from inside far away
        {gtloglog, 1, 10, 1, 10, 1e-200L, 1e-200L, 1e200L, 1e200L, 110, 110},
        {gtlinlog, 0, 1, 1, 10, -1e12L, 5, 1e12L, 5, 150, 70},
    };
    for (const Case& c : cases) {
        SetGrid(c.grid);
        SetRanges(c.xmin, c.xmax, c.ymin, c.ymax);
        // Clearing the image for each case means a blue pixel near the crossing can only come from
        // that case's segment.
        form->WipeImages();
        PointList list(fty, 2);
        list[0].x = c.x1, list[0].y = c.y1, list[0].Point_valid = true;
        list[1].x = c.x2, list[1].y = c.y2, list[1].Point_valid = true;
        form->BeginClip();
        form->MapToPixels(list);
        item.Color = clBlue;
        Draw(list);
        form->EndClip();
        EXPECT_TRUE(AnyIn(QRect(c.px - 1, c.py - 1, 3, 3), clBlue)) << c.grid << " " << c.px << "," << c.py;
    }
}

// A freshly made window has not yet become valid, so zeichne_alles returns false.
TEST_F(CurveDrawingTest, NothingIsDrawnBeforeTheWindowIsValid) { EXPECT_FALSE(form->zeichne_alles(ta_draw)); }

}  // namespace
