#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <string>

#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"
#include "plot_window_fixture.h"
#include "views/slider.h"

namespace {

double D(Extended v) { return static_cast<double>(v); }

// A ready, valid main window of 400 x 300 with one shown item F(X)=X over 0..10 sampled
// through the engine, drawn in red with a visible grid.
class PlotWindowRecalcTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        form->GridColor1 = platform::clBlack;
        form->GridColor2 = platform::clGray;
        form->GridColor3 = platform::clSilver;
        form->lb_xaxis = form->lb_yaxis = form->lb_MainGrid = form->lb_HelpGrid = 1;
        form->Grid_Visible = true;
        form->heightX = 16;
        form->Panel1->resize(400, 300);
        form->phimin = 0;
        form->phimax = 10;
        settings->setphiminphimax();

        AddFunctionItem("F(X)=X", 101);
        form->Ready = form->Valid = true;
    }
    void TearDown() override {
        CurrentItem = nullptr;
        FunctionList.Clear();
        ParserList.Clear();
        PlotWindowFixture::TearDown();
    }
};

TEST_F(PlotWindowRecalcTest, RecalculationDrawsCurvesUnderTheGridAndLabelsBeside) {
    SetGrid(gtlinlin);
    CurrentViewState().scalemode = stglobal;
    form->FormReCalc();
    EXPECT_NEAR(D(form->ymax), 10, 1e-15);
    EXPECT_GT(form->widthY, 8);  // the y labels were measured by the layout
    // The curve y = x runs from the bottom-left to the top-right corner of the plot.
    const int midX = form->ixoff + form->ixpxl / 2;
    const int midY = form->iyoff + form->iypxl / 2;
    EXPECT_TRUE(AnyIn(QRect(midX - 2, midY - 2, 5, 5), platform::clRed));
    EXPECT_TRUE(AnyIn(QRect(form->ixr + 1, form->iyoff, form->widthY - 1, form->iypxl), platform::clBlack));
    EXPECT_EQ(settings->Edit2->text(), "10");
}

TEST_F(PlotWindowRecalcTest, PolarGridPaintsNothingOutsideThePlotRectangle) {
    SetGrid(gtpolar);
    CurrentViewState().scalemode = stglobal;
    form->FormReCalc();
    ASSERT_EQ(form->ixpxl, form->iypxl);
    const QImage& picture = form->Image1->Picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool inside = x >= form->ixoff && x < form->ixr && y >= form->iyoff && y < form->iyr;
            if (!inside) {
                ASSERT_EQ(At(x, y), platform::clWhite) << x << "," << y;
            }
        }
    }
}

TEST_F(PlotWindowRecalcTest, VerticalSliderAppliesTheGlobalExtentFirst) {
    SetGrid(gtlinlin);
    CurrentViewState().scalemode = stuser;
    SetRanges(0, 10, 3, 4);
    settings->setphiminphimax();
    ZoomMode = true;
    form->Slider3MouseUp();  // at rest: the extent of the curves, not zoomed
    EXPECT_NEAR(D(form->ymin), 0, 1e-15);
    EXPECT_NEAR(D(form->ymax), 10, 1e-15);
    EXPECT_EQ(preview->scalemode(), stuser);

    ZoomMode = false;
    form->Slider3->SetValue(6250);
    form->Slider3MouseUp();  // up by the extent's own span
    EXPECT_NEAR(D(form->ymin), 10, 1e-15);
    EXPECT_NEAR(D(form->ymax), 20, 1e-15);
}

}  // namespace
