/*
 * Tests the HP-GL text that plottostring builds: a header with pen settings from the plotter
 * settings window, scaling and a frame, one pen-up/pen-down polyline per shown item, then the
 * grid, then putting the pen away. The fixture maps world units to pixels so expected coordinates
 * can be worked by hand. Grid lines are checked for their line types, labels, polar circles and
 * how they are cut at the plot rectangle. A further test checks that curves go into the text only
 * while it is being built.
 */
#include "plotter/plot_text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <memory>
#include <string>

#include "model/plot_item.h"
#include "platform/radio_group.h"
#include "plotter/plotter_settings_form.h"
#include "views/plot_text_requests.h"
#include "views/plot_window_fixture.h"

namespace {

using platform::psClear;
using platform::psDash;
using platform::psDot;
using platform::psSolid;

// FS3, VS30 and AS3 are what the settings window gives at its defaults, radio index 2 in each
// group.
const std::string kHeader = "IN;\r\nSP1;\r\nFS3,1;\r\nVS30,1;\r\nAS3,1;\r\nIP430,7200,9000,800;\r\n";
// Every grid section, and so every GridText result, starts with this text.
const std::string kGridStart = "SR-0.8,1.2;\r\nDI-1,0;\r\nCS10;\r\nPU;";

// The label sits 5 pixels right of the end point, so Line(10, 50, 210, 50, psDash, "0.5") labels
// at PA215,50.
TLineitem Line(int x1, int y1, int x2, int y2, platform::TPenStyle style, const std::string& label = "") {
    TLineitem item;
    item.ix1 = x1, item.iy1 = y1, item.ix2 = x2, item.iy2 = y2;
    item.Muster = style;
    item.LinieTextExt.Text = label;
    item.LinieTextExt.textix = x2 + 5;
    item.LinieTextExt.textiy = y2;
    return item;
}

// The main window of 200 x 200 pixels at (10, 10) showing world 0..200 on both axes, so a
// sample (x, y) lands on the pixel (x + 10, 210 - y); the plotter settings at their defaults.
class PlotTextTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        // The plot code reads the pen settings through the global PlotterSettingsForm; TearDown
        // resets it before the fixture member holding that form is destroyed, so the global never
        // points at a freed form.
        PlotterSettingsForm = plotterSettings.get();
        SetRanges(0, 200, 0, 200);
    }
    void TearDown() override {
        PlotterSettingsForm = nullptr;
        PlotWindowFixture::TearDown();
    }

    // A shown, valid item whose one point list holds the samples (x, y).
    TFktItem& AddItem(std::initializer_list<std::pair<int, int>> samples, bool shown = true) {
        auto item = std::make_unique<TFktItem>();
        item->Darstellung = shown;
        item->Item_Valid = true;
        item->FeldlistenListeanpassen(item->FeldListenListem, 1);
        PointList& list = item->FeldListenListem[0];
        list.Resize(static_cast<int>(samples.size()));
        int i = 0;
        for (const auto& [x, y] : samples) {
            list[i].x = x;
            list[i].y = y;
            list[i++].Point_valid = true;
        }
        TFktItem& added = *item;
        ItemList.Add(std::move(item));
        return added;
    }

    // HpglText is cleared first so the result holds only what GridToHPGL appends.
    std::string GridText() {
        HpglText.clear();
        GridToHPGL();
        return HpglText;
    }

    std::unique_ptr<TPlotterSettingsForm> plotterSettings = std::make_unique<TPlotterSettingsForm>();
};

TEST_F(PlotTextTest, ADocumentWithoutItemsGivesHeaderFrameGridAndEndOnly) {
    // The form's pixel size sets both the scaling SC0,800,0,600 and the frame corner EA800,600.
    form->ixpxl = 800;
    form->iypxl = 600;
    // Prefilled text that must not survive shows plottostring replaces HpglText rather than
    // appending to it.
    HpglText = "left over";
    plottostring(*form);
    EXPECT_EQ(HpglText,
              kHeader + "SC0,800,0,600;\r\nPA0,0;\r\nPD;EA800,600;\r\n" + kGridStart + "PU;\r\nSP0;");
}

TEST_F(PlotTextTest, CurvesOfShownItemsComeBetweenFrameAndGrid) {
    // Samples (0, 10), (1, 15) and (2, 17) map to pixels (10, 200), (11, 195) and (12, 193); the
    // hidden item writes nothing.
    AddItem({{0, 10}, {1, 15}, {2, 17}});
    AddItem({{50, 50}, {60, 60}}, false);
    AddItem({{100, 100}, {110, 100}});
    form->Gitterliste.push_back(Line(10, 110, 210, 110, psSolid));
    plottostring(*form);
    EXPECT_EQ(HpglText, kHeader +
                            "SC0,200,0,200;\r\nPA0,0;\r\nPD;EA200,200;\r\n"
                            "PU;PA10,200;PD,10,200,11,195,12,193;\r\n"
                            "PU;PA110,110;PD,110,110,120,110;\r\n" +
                            kGridStart + "\r\nPA10,110;PD;LT;PA210,110;PU;PU;\r\nSP0;");
}

TEST_F(PlotTextTest, CurvesReachTheTextOnlyWhileItIsBuilt) {
    AddItem({{0, 10}, {1, 15}});
    int elsewhere = 0;
    // The request counts curves sent elsewhere: none while plottostring builds the text, and
    // exactly one once DrawAllCurves runs afterwards.
    InstalledPlotTextRequests().appendCurve = [&](const PointList&, const TGenericForm&) { ++elsewhere; };
    plottostring(*form);
    EXPECT_NE(HpglText.find("PU;PA10,200;PD,10,200,11,195;\r\n"), std::string::npos) << HpglText;
    EXPECT_EQ(elsewhere, 0);

    const std::string text = HpglText;
    form->DrawAllCurves(ta_plot);
    EXPECT_EQ(HpglText, text) << "no plotter writer outside the plot text";
    EXPECT_EQ(elsewhere, 1) << "the request installed before is back";
}

TEST_F(PlotTextTest, PenSettingsComeFromTheSettingsWindow) {
    struct Case {
        int force, speed, acceleration;
        std::string expected;
    };
    // Radio index i gives FS i+1, VS 10·(i+1) and AS i+1; for example force 7 gives FS8 and speed
    // 5 gives VS60.
    const Case cases[] = {
        {0, 0, 0, "FS1,1;\r\nVS10,1;\r\nAS1,1;\r\n"},
        {7, 5, 5, "FS8,1;\r\nVS60,1;\r\nAS6,1;\r\n"},
        {2, 2, 2, "FS3,1;\r\nVS30,1;\r\nAS3,1;\r\n"},
    };
    for (const Case& c : cases) {
        plotterSettings->RadioGroup1->SetItemIndex(c.force);
        plotterSettings->RadioGroup2->SetItemIndex(c.speed);
        plotterSettings->RadioGroup3->SetItemIndex(c.acceleration);
        plottostring(*form);
        // Offset 11 skips "IN;\r\nSP1;\r\n", so the comparison starts at the FS command.
        EXPECT_EQ(HpglText.substr(11, c.expected.size()), c.expected) << c.force;
    }
}

TEST_F(PlotTextTest, GridLinesCarryTheirLineTypeAndLabels) {
    form->Grid_Visible = true;
    // psDash gives LT-2,2, psDot LT-2,1, psInsideFrame a bare LT like solid, and psClear draws
    // nothing but a line break; labels follow as LB text ended by character 3, even on a clear
    // line.
    form->Gitterliste = {
        Line(10, 50, 210, 50, psDash, "0.5"),
        Line(60, 10, 60, 210, psDot),
        Line(10, 110, 210, 110, platform::psInsideFrame),
        Line(10, 150, 210, 150, psClear, "-1"),
    };
    const std::string dashed = "\r\nPA10,50;PD;LT-2,2;PA210,50;PU;";
    const std::string dottedAndSolid =
        "\r\nPA60,10;PD;LT-2,1;PA60,210;PU;"
        "\r\nPA10,110;PD;LT;PA210,110;PU;";
    const std::string clear = "\r\n";
    EXPECT_EQ(GridText(), kGridStart + dashed + "PA215,50;LB0.5\x03" + dottedAndSolid + clear +
                              "PA215,150;LB-1\x03" + "PU;");

    form->Grid_Visible = false;
    EXPECT_EQ(GridText(), kGridStart + dashed + dottedAndSolid + clear + "PU;") << "no labels, every line";
}

TEST_F(PlotTextTest, PolarCirclesAreDrawnAboutTheirCentreWithoutLabels) {
    SetGrid(gtpolar);
    form->Grid_Visible = true;
    TLineitem main = Line(60, 60, 160, 160, psSolid, "50");
    main.Typ = tg_Arc;
    main.LinieTextExt.textix = 112;
    main.LinieTextExt.textiy = 58;
    TLineitem help = Line(85, 86, 136, 135, psDash);  // odd sizes: the centre rounds down
    help.Typ = tg_Arc;
    TLineitem hidden = Line(0, 0, 220, 220, psClear);
    hidden.Typ = tg_Arc;
    form->Gitterliste = {main, help, hidden};
    // The main arc's box 60..160 gives centre (110, 110) and radius 50; its label is left out
    // although the grid is visible, and the clear arc writes only its line break.
    EXPECT_EQ(GridText(), kGridStart +
                              "\r\nPA110,110;LT;CI50;"
                              "\r\nPA110,110;LT-2,2;CI25;"
                              "\r\nPU;");
}

// The plot rectangle runs from pixel 10 to 210 both ways; the screen shows nothing outside.
TEST_F(PlotTextTest, WhatLeavesThePlotRectangleIsCutAtItsEdges) {
    // Pixels (10, 110), (110, -90) and (210, 110): the rising side crosses the top edge y 10 at x
    // 60, and the falling side crosses it again at x 160.
    AddItem({{0, 100}, {100, 300}, {200, 100}});  // up through the top edge and back
    AddItem({{0, 300}, {100, 300}});              // above it all the way
    AddItem({{300, 100}});                        // one sample to the right
    // The first line is cut from pixel x 0..300 to 10..210; the second, at pixel y 300, lies
    // wholly outside and leaves only its line break.
    form->Gitterliste = {Line(0, 50, 300, 50, psSolid), Line(0, 300, 200, 300, psDash)};
    plottostring(*form);
    EXPECT_EQ(HpglText, kHeader +
                            "SC0,200,0,200;\r\nPA0,0;\r\nPD;EA200,200;\r\n"
                            "PU;PA10,110;PD,10,110,60,10;\r\n"
                            "PU;PA160,10;PD,160,10,210,110;\r\n" +
                            kGridStart + "\r\nPA10,50;PD;LT;PA210,50;PU;\r\nPU;\r\nSP0;");
}

TEST_F(PlotTextTest, APolarCircleLeavingThePlotGoesDownAsChordsInsideIt) {
    SetGrid(gtpolar);
    // The box 60..260 gives centre (160, 160) and radius 100, reaching past pixel 210, so the
    // circle becomes chords; every coordinate pair must then lie within 10..210, and more than ten
    // of them are required.
    TLineitem circle = Line(60, 60, 260, 260, psDot);
    circle.Typ = tg_Arc;
    form->Gitterliste = {circle};
    const std::string text = GridText().substr(kGridStart.size());
    EXPECT_EQ(text.find("CI"), std::string::npos);
    EXPECT_TRUE(text.starts_with("\r\nPA") && text.find(";PD;LT-2,1;PA") != std::string::npos) << text;
    const QRegularExpression pair(R"((?:PA|,)(-?\d+),(-?\d+))");
    int points = 0;
    for (const QRegularExpressionMatch& m : pair.globalMatch(QString::fromStdString(text))) {
        EXPECT_TRUE(m.captured(1).toInt() >= 10 && m.captured(1).toInt() <= 210)
            << m.captured().toStdString();
        EXPECT_TRUE(m.captured(2).toInt() >= 10 && m.captured(2).toInt() <= 210)
            << m.captured().toStdString();
        ++points;
    }
    EXPECT_GT(points, 10);
}

}  // namespace
