/*
 * Drives the preview window with simulated mouse input and checks that dragging its rectangle
 * moves the main window's view. The fixture gives both windows the same colours and grid flags,
 * fixes the panel and preview sizes, and sets x 0..10 and y -1..1. It adds one sine item before
 * showing the windows. The drag test then reads the main window's range, the settings edit that
 * mirrors it, and the preview's own range after it redraws.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"
#include "views/mouse_events.h"
#include "views/plot_window_fixture.h"

namespace {

// Both plot windows shown, ready and valid, with one item F(X)=SIN(X) drawn in red; the
// main window shows x 0..10 in the user view.
class PreviewWindowTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        for (TGenericForm* window :
             {static_cast<TGenericForm*>(form.get()), static_cast<TGenericForm*>(preview.get())}) {
            window->backgroundcolor = platform::clWhite;
            window->GridColor1 = platform::clBlack;
            window->GridColor2 = platform::clGray;
            window->GridColor3 = platform::clSilver;
            window->lb_xaxis = window->lb_yaxis = window->lb_MainGrid = window->lb_HelpGrid = 1;
            window->Grid_Visible = true;
        }
        form->heightX = 16;
        preview->init();
        preview->ixoff = preview->iyoff = 10;
        form->Panel1->resize(400, 300);
        form->phimin = 0;
        form->phimax = 10;
        SetRanges(0, 10, -1, 1);
        settings->setphiminphimax();

        AddFunctionItem("F(X)=SIN(X)", 401);

        form->show();
        preview->resize(320, 320);
        preview->show();
        // Lets the pending show and resize events run before both windows are marked ready, so the
        // drag acts on windows with their final sizes.
        QApplication::processEvents();
        form->Ready = form->Valid = preview->Ready = preview->Valid = true;
        preview->SetScalemode(stuser);
    }
    void TearDown() override {
        // Cleared first so the global pointer does not outlive the items the two lists hold.
        CurrentItem = nullptr;
        FunctionList.Clear();
        ParserList.Clear();
        PlotWindowFixture::TearDown();
    }
};

TEST_F(PreviewWindowTest, DraggingTheRectangleMovesTheMainView) {
    const platform::TRect before = preview->Redrect;
    // The centre must fall inside a rectangle of some width for the press to grab it.
    ASSERT_GT(before.Right - before.Left, 4);
    const QPoint centre((before.Left + before.Right) / 2, (before.Top + before.Bottom) / 2);
    Press(*preview->Image1, centre);
    Move(*preview->Image1, centre + QPoint(30, 0));
    Release(*preview->Image1, centre + QPoint(30, 0));

    EXPECT_GT(form->xmin, 5);  // moved right by more than half its width
    EXPECT_NEAR(static_cast<double>(form->xmax - form->xmin), 10, 1);
    EXPECT_NEAR(settings->Edit3->text().toDouble(), static_cast<double>(form->xmin), 1e-9);
    EXPECT_EQ(preview->scalemode(), stuser);
    // The overview was drawn again around the moved main view.
    EXPECT_NEAR(static_cast<double>(preview->xmin),
                static_cast<double>(form->xmin - 3 * (form->xmax - form->xmin)), 1e-9);
}

}  // namespace
