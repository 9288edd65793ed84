/*
 * Tests the overview window, which shows the main view's range widened by factors, the red
 * rectangle framing the main view inside it, dragging that rectangle to move the main view, and
 * the mode buttons that set up the settings dialog and the reference item. SetUp gives the main
 * view x 0..10 and y -1..1, and gives the overview a 200-pixel drawing area starting at (10, 10)
 * in a 230-pixel image. uebersicht computes the overview ranges, and drawRedRect places the
 * rectangle from those ranges, so tests call them in that order before Drag. TearDown restores
 * both global factors to 3 because several tests change them.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

#include "model/plot_item.h"
#include "model/range_sentinels.h"
#include "platform/convert_error.h"
#include "platform/radio_group.h"
#include "shell/reference_chooser.h"
#include "views/curve_sampling.h"
#include "views/mouse_events.h"
#include "views/plot_window_fixture.h"
#include "views/view_state.h"

namespace {

// Converts Extended to double so that EXPECT_NEAR can compare the values.
double D(Extended v) { return static_cast<double>(v); }

// The main view x 0..10, y -1..1, and an overview of 200 x 200 pixels at (10, 10) in an
// image of 230 x 230 showing it with factors 3: x -30..40, y -7..7.
class PreviewFormTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        SetRanges(0, 10, -1, 1);
        preview->ixoff = preview->iyoff = 10;
        preview->ixpxl = preview->iypxl = 200;
        // The drawing area runs from 10 to 210 on both axes, 200 pixels, so x -30..40 gives 0.35
        // world units per pixel.
        preview->ixr = preview->iyr = 210;
        preview->Image1->SetPictureSize(230, 230);
        preview->Image1->resize(230, 230);
        settings->setphiminphimax();
    }
    void TearDown() override {
        // The factors are globals that some tests lower to 1; restoring 3 keeps every later test
        // on the fixture's factors.
        PreviewFactorX = PreviewFactorY = 3;
        PlotWindowFixture::TearDown();
    }
    // Only shown items enter the dialog's combo box, so combo indexes count shown items while
    // ItemList counts all of them: items hidden, first and second are list positions 0, 1 and 2
    // but combo indexes 0 and 1 for the last two.
    TFktItem& AddItem(bool shown) {
        auto item = std::make_unique<TFktItem>();
        item->Darstellung = item->Item_Valid = shown;
        TFktItem& added = *item;
        ItemList.Add(std::move(item));
        if (shown) settings->ComboBox1->AddEntry("F", &added);
        return added;
    }
    void Drag(QPoint from, QPoint to) {
        Press(*preview->Image1, from);
        Move(*preview->Image1, to);
        Release(*preview->Image1, to);
    }
};

TEST_F(PreviewFormTest, OverviewRangesWidenTheMainViewByTheFactors) {
    const struct Case {
        TGridtype grid;
        Extended mx1, mx2, my1, my2;
        Extended px1, px2, py1, py2;
        int factorX, factorY;
    } cases[] = {
        {gtlinlin, 0, 10, -1, 1, -30, 40, -7, 7, 3, 3},
        // The factors drop to 1 on a logarithmic x axis: one decade each side.
        {gtloglin, 1, 10, -1, 1, 0.1L, 100, -3, 3, 1, 1},
        {gtlinlog, 0, 10, 1, 100, -30, 40, 0.01L, 10000, 3, 1},
        {gtloglog, 1, 10, 1, 10, 0.001L, 10000, 0.001L, 10000, 3, 3},
    };
    for (const auto& c : cases) {
        PreviewFactorX = PreviewFactorY = 3;
        SetGrid(c.grid);
        SetRanges(c.mx1, c.mx2, c.my1, c.my2);
        preview->uebersicht();
        EXPECT_NEAR(D(preview->xmin), D(c.px1), 1e-12) << c.grid;
        EXPECT_NEAR(D(preview->xmax), D(c.px2), 1e-9) << c.grid;
        EXPECT_NEAR(D(preview->ymin), D(c.py1), 1e-12) << c.grid;
        EXPECT_NEAR(D(preview->ymax), D(c.py2), 1e-9) << c.grid;
        EXPECT_EQ(preview->phimin, preview->xmin) << c.grid;
        EXPECT_EQ(preview->phimax, preview->xmax) << c.grid;
        EXPECT_EQ(PreviewFactorX, c.factorX) << c.grid;
        EXPECT_EQ(PreviewFactorY, c.factorY) << c.grid;
    }
    SetGrid(gtloglin);
    SetRanges(1, 10, -1, 1);
    preview->uebersicht();
    SetGrid(gtlinlin);  // the factors set to 1 stay 1
    preview->uebersicht();
    // With factor 1, x 1..10 widens by 9 on each side, so xmax is 19.
    EXPECT_NEAR(D(preview->xmax), 19, 1e-12);
}

// On a logarithmic x axis the overview widens from the smallest positive sample when the main
// view's lower bound is the floor Checkborder made; just after a switch none is known yet, and
// the floor holds. Either way the overview's range stays finite, and the main view keeps the
// bound it was drawn with.
TEST_F(PreviewFormTest, LogXWidensFromTheSmallestPositiveSampleOrTheFloor) {
    const struct Case {
        Extended xminpos;
        Extended widenedFrom;
    } cases[] = {{0, 1e-20L}, {kNoMinimum, 1e-20L}, {0.5L, 0.5L}};
    for (const auto& c : cases) {
        SetGrid(gtloglog);
        SetRanges(-10, 10, 1, 10);
        // xminpos 0 and kNoMinimum provide no usable positive sample, so the widening starts from
        // the 1e-20 floor; 0.5 is used as it stands.
        form->xminpos = c.xminpos;
        preview->uebersicht();
        // The main view keeps the floor of 1e-20 that it was drawn with, while -10 was asked for.
        EXPECT_EQ(form->xmin, 1e-20L) << D(c.xminpos);
        // The factor 3 widens by three times the decades from the lower bound to 10.
        const double decades = std::log10(10 / D(c.widenedFrom));
        EXPECT_NEAR(std::log10(D(preview->xmin)), std::log10(D(c.widenedFrom)) - 3 * decades, 1e-9)
            << D(c.xminpos);
        EXPECT_TRUE(std::isfinite(preview->xmax)) << D(c.xminpos);
    }
}

TEST_F(PreviewFormTest, PolarOverviewWidensOnlyTheAngles) {
    SetGrid(gtpolar);
    form->phimin = 0;
    form->phimax = 4;
    preview->xmin = 5;
    preview->uebersicht();
    EXPECT_EQ(preview->phimin, -2);
    EXPECT_EQ(preview->phimax, 6);
    EXPECT_EQ(preview->xmin, 5);
}

TEST_F(PreviewFormTest, PendingGridStatusKeepsTheOverviewRanges) {
    // A non-zero gridStatus makes uebersicht leave the ranges alone, so xmin keeps the 5 set by
    // hand.
    CurrentViewState().gridStatus = 1;
    preview->xmin = 5;
    preview->uebersicht();
    EXPECT_EQ(preview->xmin, 5);
}

TEST_F(PreviewFormTest, RedRectangleFramesTheMainView) {
    preview->uebersicht();
    preview->drawRedRect();
    const platform::TRect r = preview->Redrect;
    EXPECT_EQ(r.Left, 95);  // 10 + 30 * 200 / 70, truncated
    // Right is 10 + 40 * 200 / 70, which is 124. Top is 10 + (7 - 1) * 200 / 14, which truncates
    // to 95, and Bottom is 10 + (7 + 1) * 200 / 14, which truncates to 124.
    EXPECT_EQ(r.Right, 124);
    EXPECT_EQ(r.Top, 95);
    EXPECT_EQ(r.Bottom, 124);
    const QColor red(255, 0, 0);
    // A pixel on the left edge and one on the top edge must be red.
    EXPECT_EQ(QColor(preview->Image1->Picture().pixel(r.Left, 110)), red);
    EXPECT_EQ(QColor(preview->Image1->Picture().pixel(110, r.Top)), red);
}

TEST_F(PreviewFormTest, DraggingTheRectangleMovesTheMainViewAndSwitchesToTheUserView) {
    CurrentViewState().scalemode = stglobal;
    preview->uebersicht();
    preview->drawRedRect();
    Drag({110, 110}, {150, 110});  // 40 pixels right: 14 world units
    EXPECT_NEAR(D(form->xmin), 14.1, 1e-12);
    EXPECT_NEAR(D(form->xmax), 23.9, 1e-12);
    EXPECT_NEAR(D(form->ymax), 0.98, 1e-12);
    EXPECT_NEAR(D(form->ymin), -0.98, 1e-12);
    EXPECT_NEAR(D(form->phimin), 14.1, 1e-12);  // read back from the dialog's edit
    EXPECT_NEAR(D(form->phimax), 23.9, 1e-12);
    // A drag in global mode switches to the user mode, checks its button, and writes the new xmin
    // into Edit3.
    EXPECT_EQ(preview->scalemode(), stuser);
    EXPECT_TRUE(preview->user->isChecked());
    EXPECT_EQ(settings->Edit3->text(), "14.1");
    EXPECT_FALSE(preview->PreviewDragging);
}

TEST_F(PreviewFormTest, DragsThatChangeNothing) {
    const struct Case {
        const char* what;
        TGridtype grid;
        TScale mode;
        QPoint to;
    } cases[] = {
        {"one pixel", gtlinlin, stglobal, {111, 111}},
        {"no move", gtlinlin, stglobal, {110, 110}},
        {"polar reference view", gtpolar, streference, {150, 150}},
    };
    for (const auto& c : cases) {
        SetGrid(c.grid);
        SetRanges(0, 10, -1, 1);
        CurrentViewState().scalemode = c.mode;
        preview->uebersicht();
        preview->drawRedRect();
        Drag({110, 110}, c.to);
        EXPECT_EQ(form->xmin, 0) << c.what;
        EXPECT_EQ(form->xmax, 10) << c.what;
        EXPECT_EQ(preview->scalemode(), c.mode) << c.what;
        EXPECT_FALSE(preview->PreviewDragging) << c.what;
    }
}

TEST_F(PreviewFormTest, DraggedRectangleStaysInsideTheImage) {
    CurrentViewState().scalemode = stuser;
    preview->uebersicht();
    preview->drawRedRect();
    Drag({110, 110}, {5000, 110});  // far right of the window: held at the image's last column
    // The rectangle's centre, Left + 14, is held at column 229, the image's last.
    EXPECT_EQ(preview->Redrect.Left + 14, 229);
    // xmax is read from the right edge at 243 as -30 + (243 - 10) * 0.35, where 0.35 is 70 world
    // units over 200 pixels.
    EXPECT_NEAR(D(form->xmax), D(-30 + (243 - 10) * 0.35L), 1e-12);
}

TEST_F(PreviewFormTest, ViewModeSetsTheDialogAndTheButtons) {
    const struct Case {
        TScale mode;
        bool edits, range, chooser, factors;
        // A pointer to member selects which of the three buttons must be checked.
        QToolButton* TPreviewForm::*button;
    } cases[] = {
        {stuser, true, true, false, true, &TPreviewForm::user},
        {streference, false, false, true, false, &TPreviewForm::ref},
        {stglobal, false, true, false, false, &TPreviewForm::global},
    };
    for (const auto& c : cases) {
        // Only user mode enables Edit2 and Edit3 and shows UpDowna, only reference mode shows the
        // item chooser, and reference mode alone hides GroupBox9; UpDown1 stays visible in every
        // mode.
        preview->SetScalemode(c.mode);
        EXPECT_EQ(preview->scalemode(), c.mode);
        EXPECT_EQ(settings->ScaleModeRadioGroup->ItemIndex(), c.mode);
        EXPECT_EQ(settings->Edit3->isEnabled(), c.edits) << c.mode;
        EXPECT_EQ(settings->Edit2->isEnabled(), c.edits) << c.mode;
        EXPECT_EQ(!settings->GroupBox9->isHidden(), c.range) << c.mode;
        EXPECT_EQ(!settings->ComboBox1->isHidden(), c.chooser) << c.mode;
        EXPECT_EQ(!preview->UpDowna->isHidden(), c.factors) << c.mode;
        EXPECT_FALSE(preview->UpDown1->isHidden());
        EXPECT_TRUE((preview.get()->*c.button)->isChecked()) << c.mode;
    }
}

TEST_F(PreviewFormTest, ViewModeTakesTheVariableRangeFromTheDialog) {
    settings->editphimin->setText("2");
    settings->editphimax->setText("5");
    form->xmin = 7;
    // Switching the mode reads phimin and phimax from the dialog's edits and writes form->xmin
    // into Edit3.
    preview->SetScalemode(stuser);
    EXPECT_EQ(form->phimin, 2);
    EXPECT_EQ(form->phimax, 5);
    EXPECT_EQ(settings->Edit3->text(), "7");

    settings->editphimin->setText("abc");
    EXPECT_THROW(preview->SetScalemode(stglobal), platform::EConvertError);
    // Refused before anything changed: the mode is not switched halfway.
    EXPECT_EQ(preview->scalemode(), stuser);
    EXPECT_EQ(form->phimin, 2);
}

TEST_F(PreviewFormTest, ReferenceModeChoosesAReference) {
    TFktItem& hidden = AddItem(false);
    TFktItem& first = AddItem(true);
    TFktItem& second = AddItem(true);
    // Leaving the reference mode sets the mark aside; coming back restores it.
    second.Referenz = true;
    preview->SetScalemode(stuser);
    EXPECT_FALSE(second.Referenz);
    // The saved value is the ItemList position 2, while the combo shows index 1 because the hidden
    // item is not listed.
    EXPECT_EQ(preview->ReferenceFktItem_sav, 2);
    preview->SetScalemode(streference);
    EXPECT_TRUE(second.Referenz);
    EXPECT_EQ(settings->ComboBox1->currentIndex(), 1);

    // A second global step has nothing to set aside: the first shown item is taken next.
    preview->SetScalemode(stglobal);
    preview->SetScalemode(stglobal);
    EXPECT_EQ(preview->ReferenceFktItem_sav, -1);
    preview->SetScalemode(streference);
    EXPECT_FALSE(hidden.Referenz);
    EXPECT_TRUE(first.Referenz);
    EXPECT_EQ(settings->ComboBox1->currentIndex(), 0);

    // An item set aside that the list no longer has: item 0 is taken.
    first.Referenz = false;
    preview->ReferenceFktItem_sav = 5;
    preview->SetScalemode(streference);
    EXPECT_TRUE(hidden.Referenz);
}

TEST_F(PreviewFormTest, NoReferenceBeforeOneIsChosen) {
    TFktItem& item = AddItem(false);
    // -1 means that nothing was set aside, so the reference mode marks no item, not even the only
    // one.
    EXPECT_EQ(preview->ReferenceFktItem_sav, -1);
    preview->SetScalemode(streference);
    EXPECT_FALSE(item.Referenz);
}

TEST_F(PreviewFormTest, ZoomButtonSwitchesTheNavigation) {
    ZoomMode = false;
    // Each click flips the global ZoomMode and labels the button with the new navigation.
    preview->SpeedButton2->click();
    EXPECT_TRUE(ZoomMode);
    EXPECT_EQ(preview->SpeedButton2->text(), "ZOOM");
    preview->SpeedButton2->click();
    EXPECT_FALSE(ZoomMode);
    EXPECT_EQ(preview->SpeedButton2->text(), "PAN");
}

TEST_F(PreviewFormTest, UpDownsSetTheFactors) {
    // UpDown1 sets both factors, while UpDowna sets only the x factor.
    preview->UpDown1->setValue(5);
    EXPECT_EQ(PreviewFactorX, 5);
    EXPECT_EQ(PreviewFactorY, 5);
    preview->UpDowna->setValue(7);
    EXPECT_EQ(PreviewFactorX, 7);
    EXPECT_EQ(PreviewFactorY, 5);
}

}  // namespace
