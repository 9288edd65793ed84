/*
 * Drives the plot window's navigation: the arrow buttons, the vertical and horizontal sliders, the
 * mouse wheel, and the hook that resumes an animation after a redraw. The checks cover the
 * resulting ranges, the scale mode, the text in the preview's label, and the globals ZoomMode,
 * ZoomFactor and PanOffset. In zoom mode, an arrow or a slider release scales the range about its
 * middle; otherwise it shifts the range. The checks expect stuser as the scale mode, and for
 * arrows that gridStatus is reset.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "plot_window_fixture.h"
#include "views/animation_resume_hook.h"
#include "views/mouse_events.h"
#include "views/slider.h"
#include "views/view_state.h"

namespace {

// Turns an Extended into a double so EXPECT_NEAR and the failure messages can take it.
double D(Extended v) { return static_cast<double>(v); }

class NavigationTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        // Label1 of the preview is where the sliders show their zoom factor or pan offset.
        label = preview->Label1;
    }
    // The variable range, also in the edits the view-mode change reads it back from.
    void SetPhi(Extended lo, Extended hi) {
        form->phimin = lo;
        form->phimax = hi;
        settings->setphiminphimax();
    }
    QLabel* label = nullptr;
};

TEST_F(NavigationTest, UpAndDownArrowsStepTheYRangeAndSwitchToTheUserView) {
    SetGrid(gtlinlin);
    CurrentViewState().scalemode = stglobal;
    const struct Case {
        bool zoom;
        bool up;
        Extended lo, hi, wantLo, wantHi;
    } cases[] = {
        {true, true, 0, 10, 2, 8},
        {true, false, 2, 8, 0.8L, 9.2L},
        {false, true, 0, 10, 2, 12},
    };
    for (const auto& c : cases) {
        ZoomMode = c.zoom;
        SetRanges(0, 1, c.lo, c.hi);
        // gridStatus starts at 1 so the test can see the arrow reset it to 0.
        CurrentViewState().gridStatus = 1;
        c.up ? form->ArrowButtonupClick() : form->ArrowButtonDownClick();
        EXPECT_NEAR(D(form->ymin), D(c.wantLo), 1e-15) << c.zoom << c.up;
        EXPECT_NEAR(D(form->ymax), D(c.wantHi), 1e-15) << c.zoom << c.up;
        EXPECT_EQ(CurrentViewState().gridStatus, 0);
        EXPECT_EQ(preview->scalemode(), stuser);
    }
    // The last case's range is written back into the settings edits.
    EXPECT_EQ(settings->Edit1->text(), "2");
    EXPECT_EQ(settings->Edit2->text(), "12");
}

TEST_F(NavigationTest, UpAndDownArrowsDoNothingOnThePolarGrid) {
    SetGrid(gtpolar);
    ZoomMode = true;
    SetRanges(0, 1, 0, 10);
    form->ArrowButtonupClick();
    form->ArrowButtonDownClick();
    EXPECT_EQ(form->ymin, 0);
    EXPECT_EQ(form->ymax, 10);
    // On the polar grid, neither arrow changes the y range.
    EXPECT_EQ(preview->scalemode(), stuser);  // untouched from the start
}

TEST_F(NavigationTest, SideArrowsStepTheVariableRangeAndTheXRangeFollows) {
    SetGrid(gtlinlin);
    ZoomMode = false;
    SetPhi(0, 10);
    SetRanges(-5, 5, 0, 1);
    // A right pan shifts the variable range by a fifth of its span, 0 to 10 becoming 2 to 12, and
    // x copies the variable range.
    form->ArrowButtonRightClick();
    EXPECT_NEAR(D(form->phimin), 2, 1e-15);
    EXPECT_NEAR(D(form->phimax), 12, 1e-15);
    EXPECT_EQ(form->xmin, form->phimin);
    EXPECT_EQ(form->xmax, form->phimax);
    EXPECT_EQ(settings->editphimax->text(), "12");

    SetGrid(gtpolar);  // the x range stays on the polar grid
    form->ArrowButtonleftClick();
    EXPECT_NEAR(D(form->phimin), 0, 1e-15);
    // The variable range moves back to 0 to 10, while x stays at 2 to 12 from the right arrow.
    EXPECT_NEAR(D(form->xmin), 2, 1e-15);
}

TEST_F(NavigationTest, LeftArrowOnALogarithmicXAxisStartsFromARealPositiveMinimum) {
    SetGrid(gtloglin);
    ZoomMode = true;
    // An xminpos of 0, or of 1e4000, is replaced by 1e-20 as the start. With xminpos 1, q is -0.4,
    // so phimin becomes 10^-0.4 and phimax 10^2.4.
    const struct Case { Extended xminpos, wantStart; } cases[] = {{1, 1}, {1e4000L, 1e-20L}, {0, 1e-20L}};
    for (const auto& c : cases) {
        SetPhi(0, 100);
        SetRanges(1, 100, 0, 1);
        form->xminpos = c.xminpos;
        form->ArrowButtonleftClick();
        // Widening by a fifth of the decades on each side: q = -log10(100 / start) / 5.
        const double q = -std::log10(100 / D(c.wantStart)) / 5;
        EXPECT_NEAR(std::log10(D(form->phimin)), std::log10(D(c.wantStart)) + q, 1e-12) << D(c.xminpos);
        EXPECT_NEAR(std::log10(D(form->phimax)), 2 - q, 1e-12) << D(c.xminpos);
    }
}

TEST_F(NavigationTest, SliderPositionBecomesZoomFactorOrPanOffsetInTheLabel) {
    const struct Case {
        bool zoom;
        int value;
        const char* text;
    } cases[] = {
        {true, 0, "1000%"}, {true, 10000, "10%"}, {true, 5000, "100%"}, {false, 6250, "1"}, {false, 0, "-4"}};
    for (const auto& c : cases) {
        ZoomMode = c.zoom;
        // Moves the slider elsewhere first, so that setting c.value is always a change of
        // position.
        form->Slider3->SetValue(c.value == 5000 ? 4999 : 5000);
        form->Slider3->SetValue(c.value);
        EXPECT_EQ(label->text().toStdString(), c.text) << c.value;
    }
    // The last case, a pan slider at 0, leaves -4 in PanOffset.
    EXPECT_NEAR(D(PanOffset), -4, 1e-15);
    ZoomMode = true;
    form->Slider4->SetValue(0);
    // Slider4 at position 0 sets ZoomFactor to 0.1.
    EXPECT_NEAR(D(ZoomFactor), 0.1, 1e-15);
}

TEST_F(NavigationTest, VerticalSliderReleaseZoomsOrPansTheYRange) {
    SetGrid(gtlinlin);
    const struct Case {
        bool zoom;
        int value;
        Extended wantLo, wantHi;
        const char* label;
    } cases[] = {
        {false, 6250, 10, 20, "0"},      // up by its own span
        {true, 5000, 0, 10, "100 %"},    // factor 1: no zoom
        {true, 10000, -45, 55, "100%"},  // ten times the span about the centre
    };
    constexpr double kTolerance = 1e-15;
    for (const auto& c : cases) {
        ZoomMode = c.zoom;
        SetRanges(0, 1, 0, 10);
        form->Slider3->SetValue(c.value);
        form->Slider3MouseUp();
        EXPECT_NEAR(D(form->ymin), D(c.wantLo), kTolerance) << c.value;
        EXPECT_NEAR(D(form->ymax), D(c.wantHi), kTolerance) << c.value;
        // After the release the slider returns to its resting 5000.
        EXPECT_EQ(form->Slider3->value(), 5000);
        EXPECT_EQ(preview->scalemode(), stuser);
        EXPECT_EQ(label->text().toStdString(), c.label) << c.value;
    }
}

TEST_F(NavigationTest, SliderClickWithoutDragTakesTheFactorFromThePosition) {
    SetGrid(gtlinlin);
    ZoomMode = true;
    // The ZoomFactor of 0.5 left over must not be applied by a click that does not move the
    // slider.
    ZoomFactor = 0.5L;  // as the wheel leaves it
    SetRanges(0, 1, 0, 10);
    Press(*form->Slider3, form->Slider3->rect().center());
    Release(*form->Slider3, form->Slider3->rect().center());
    EXPECT_EQ(form->ymin, 0);
    EXPECT_EQ(form->ymax, 10);
}

TEST_F(NavigationTest, SliderOnLogarithmicAxesWorksOnDecadesAndNeverDividesByZero) {
    SetGrid(gtloglog);
    ZoomMode = true;
    SetRanges(1, 10, 1, 1e5L);
    // 1 to 1e5 is five decades centred on 10^2.5; a tenth of that, 0.5 decades, gives 10^2.25 to
    // 10^2.75.
    form->Slider3->SetValue(0);  // a tenth of the decades, about the logarithmic centre
    form->Slider3MouseUp();
    EXPECT_NEAR(std::log10(D(form->ymin)), 2.25, 1e-9);
    EXPECT_NEAR(std::log10(D(form->ymax)), 2.75, 1e-9);

    SetPhi(1, 1000);
    // At rest the factor is 0, so the release changes nothing and the scale mode reads stglobal.
    form->Slider4MouseUp();  // at rest: factor 0
    EXPECT_EQ(form->phimin, 1);
    EXPECT_EQ(form->phimax, 1000);
    EXPECT_EQ(preview->scalemode(), stglobal);

    ZoomMode = false;
    // 1 to 1000 is three decades, so the shift is 3 / 1.2 = 2.5 decades, giving 10^2.5 to 10^5.5.
    form->Slider4->SetValue(6250);  // one span of decades to the right, as the pan feels
    form->Slider4MouseUp();
    EXPECT_NEAR(std::log10(D(form->phimin)), 3 / 1.2, 1e-12);
    EXPECT_NEAR(std::log10(D(form->phimax)), 3 + 3 / 1.2, 1e-12);
}

TEST_F(NavigationTest, WheelStepsAreTheZoomCommandsWithinTheirLimits) {
    SetGrid(gtlinlin);
    ZoomMode = true;
    SetPhi(0, 10);
    SetRanges(0, 10, 0, 1);
    // A delta of -120 is one notch toward the user, and it zooms in like the zoom command: 0 to 10
    // becomes 2 to 8, ZoomFactor becomes 0.5, and ZoomMode stays on.
    QWheelEvent down(QPointF(5, 5), form->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.get(), &down);
    EXPECT_NEAR(D(form->phimin), 2, 1e-15);
    EXPECT_NEAR(D(form->xmax), 8, 1e-15);
    EXPECT_NEAR(D(ZoomFactor), 0.5, 0);
    EXPECT_TRUE(ZoomMode);

    // Zooming out widens 2 to 8 by a fifth of its span on each side, giving 0.8 to 9.2.
    form->FormMouseWheelUp();
    EXPECT_NEAR(D(form->phimin), 0.8, 1e-15);
    EXPECT_NEAR(D(form->phimax), 9.2, 1e-15);

    // With xmax at 1e195 the range is past the zoom-out limit, so the next wheel step changes
    // nothing.
    form->xmax = 1e195L;
    form->FormMouseWheelUp();
    EXPECT_NEAR(D(form->phimin), 0.8, 1e-15);
}

TEST_F(NavigationTest, WheelStepsComeOncePerNotch) {
    SetGrid(gtlinlin);
    ZoomMode = true;
    SetPhi(0, 10);
    SetRanges(0, 10, 0, 1);
    auto turn = [this](int delta) {
        QWheelEvent wheel(QPointF(5, 5), form->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &wheel);
    };
    // Seven deltas of 15 add up to 105, short of a notch of 120, so nothing happens yet; the
    // eighth completes the notch.
    for (int i = 0; i < 7; ++i) turn(-15);
    EXPECT_EQ(form->phimin, 0);
    turn(-15);
    EXPECT_NEAR(D(form->phimin), 2, 1e-15);  // one zoom step
    EXPECT_NEAR(D(form->phimax), 8, 1e-15);
    // 240 is two notches. Each one widens the span by 1.4 about the centre 5, so the half-width of
    // 3 becomes 3 * 1.4 * 1.4.
    turn(240);  // two steps out, each 1.4 times as wide about the middle
    EXPECT_NEAR(D(form->phimin), 5 - 3 * 1.4 * 1.4, 1e-14);
    EXPECT_NEAR(D(form->phimax), 5 + 3 * 1.4 * 1.4, 1e-14);
}

TEST_F(NavigationTest, ARedrawStopsTheAnimationAndTheNextLeftReleaseRestartsIt) {
    QTimer timer;
    int restarts = 0;
    AnimationTimer = &timer;
    AnimationPlayRight = [&] {
        ++restarts;
        timer.start(1000);
    };
    timer.start(1000);
    // A redraw stops the running animation timer and installs the mouse hook.
    form->FormResize();
    EXPECT_FALSE(timer.isActive());
    ASSERT_NE(MouseHookHandle, nullptr);
    form->FormResize();  // a second redraw arms no second hook

    QWidget elsewhere;
    // Only a left-button release restarts the animation. It can happen on any widget, and the
    // first one also removes the hook.
    SendMouse(elsewhere, QEvent::MouseButtonRelease, {1, 1}, Qt::RightButton);
    EXPECT_EQ(restarts, 0);
    Release(elsewhere, {1, 1});
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(MouseHookHandle, nullptr);
    // With the hook removed, another release restarts nothing.
    Release(elsewhere, {1, 1});
    EXPECT_EQ(restarts, 1);

    // Clears the globals so that later tests do not touch this stack timer after it is gone.
    timer.stop();
    AnimationTimer = nullptr;
    AnimationPlayRight = nullptr;
}

}  // namespace
