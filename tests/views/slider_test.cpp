/*
 * Exercises TSlider through its setters, its painted image and simulated presses, moves and
 * releases. The fixture slider is 118 tall with a 15-pixel thumb, which leaves 103 pixels of
 * travel; thumb placement, drag scaling, value clamping and the OnValueChange count all follow
 * from that. grab() renders the slider, and each test calls it before reading ThumbRect.
 */
#include "views/slider.h"

#include <gtest/gtest.h>

#include "views/mouse_events.h"

namespace {

using platform::clBlack;
using platform::clWhite;

// The plot windows' vertical slider: 15 wide, thumb 15, track 3, 0 to 10000 at 5000.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        slider_.resize(15, 118);
        slider_.SetTrackWidth(3);
        slider_.SetTrackColor(clWhite);
        slider_.SetThumbHeight(15);
        slider_.SetThumbColor(clBlack);
        slider_.SetMaximum(10000);
        slider_.SetValue(5000);
        slider_.OnValueChange = [this] { ++changes_; };
        slider_.grab();
    }
    // Renders the slider afresh and turns one pixel into a TColor, so every change made before the
    // call shows up.
    platform::TColor At(int x, int y) {
        return platform::FromQColor(QColor::fromRgb(slider_.grab().toImage().pixel(x, y)));
    }

    TSlider slider_;
    int changes_ = 0;
};

TEST_F(SliderTest, VerticalThumbSitsByValueWithTheMinimumAtTheBottom) {
    const struct Case {
        int value;
        int top, bottom;
    } cases[] = {{5000, 52, 67}, {0, 103, 118}, {10000, 0, 15}};
    for (const auto& c : cases) {
        slider_.SetValue(c.value);
        EXPECT_EQ(slider_.ThumbRect().Top, c.top) << c.value;
        EXPECT_EQ(slider_.ThumbRect().Bottom, c.bottom) << c.value;
        EXPECT_EQ(slider_.ThumbRect().Left, 0);
        EXPECT_EQ(slider_.ThumbRect().Right, 15);
    }
}

TEST_F(SliderTest, HorizontalThumbSitsByValueWithTheMinimumAtTheLeft) {
    TSlider s;
    s.SetOrientation(slHoriz);
    s.resize(118, 15);
    s.SetThumbHeight(15);
    s.SetMaximum(10000);
    s.SetValue(5000);
    s.grab();
    EXPECT_EQ(s.ThumbRect().Left, 51);
    EXPECT_EQ(s.ThumbRect().Right, 66);
    EXPECT_EQ(s.ThumbRect().Bottom, 15);
}

TEST_F(SliderTest, MovingTheThumbRestoresTheTrackUnderTheOldOne) {
    EXPECT_EQ(At(5, 60), clBlack);   // thumb body
    EXPECT_EQ(At(7, 100), clWhite);  // track
    slider_.SetValue(0);
    EXPECT_EQ(At(7, 60), clWhite);
    EXPECT_EQ(At(5, 110), clBlack);
}

TEST_F(SliderTest, ValueSettersClampAndFireOnlyOnChange) {
    slider_.SetValue(20000);
    EXPECT_EQ(slider_.value(), 10000);
    EXPECT_EQ(changes_, 1);
    slider_.SetValue(20000);
    EXPECT_EQ(changes_, 1);

    // 80 counts as a change; lowering the maximum to 50 then clamps the value and fires again,
    // which makes three changes.
    slider_.SetValue(80);
    slider_.SetMaximum(50);
    EXPECT_EQ(slider_.value(), 50);
    EXPECT_EQ(changes_, 3);

    // A minimum above the maximum pulls the value up to 60 and leaves the maximum at 50, and later
    // values clamp to 60.
    slider_.SetMinimum(60);
    EXPECT_EQ(slider_.value(), 60);
    EXPECT_EQ(slider_.Maximum(), 50);
    slider_.SetValue(-5);
    EXPECT_EQ(slider_.value(), 60);
}

TEST_F(SliderTest, DraggingTheThumbScalesThePointerToTheRange) {
    int ups = 0;
    slider_.OnMouseUp = [&] { ++ups; };
    Press(slider_, {7, 60});
    Move(slider_, {7, 50});
    EXPECT_EQ(slider_.value(), 5970);  // 5000 + 10 * 10000 div 103
    // Moves are measured from the press point, not from the last move: 10 pixels below it gives
    // 5000 - 970 = 4030.
    Move(slider_, {7, 70});
    EXPECT_EQ(slider_.value(), 4030);
    Release(slider_, {7, 70});
    EXPECT_EQ(ups, 1);
    Move(slider_, {7, 10});
    EXPECT_EQ(slider_.value(), 4030);  // no drag after the release

    Press(slider_, {7, 5});  // on the track, not the thumb
    Move(slider_, {7, 0});
    EXPECT_EQ(slider_.value(), 4030);

    TSlider h;
    h.SetOrientation(slHoriz);
    h.resize(118, 15);
    h.SetThumbHeight(15);
    h.SetMaximum(10000);
    h.SetValue(5000);
    h.grab();
    Press(h, {55, 7});
    Move(h, {65, 7});
    EXPECT_EQ(h.value(), 5970);
}

TEST_F(SliderTest, DegenerateRangeOrTrackNeitherCrashesNorMoves) {
    // With minimum equal to maximum there is no range and the thumb sits at the bottom. At 15 tall
    // the slider leaves its 15-pixel thumb no travel, so a drag keeps 10000.
    slider_.SetMinimum(10000);
    slider_.grab();
    EXPECT_EQ(slider_.ThumbRect().Bottom, 118);
    slider_.SetMinimum(0);
    slider_.resize(15, 15);
    slider_.grab();
    Press(slider_, {7, 7});
    Move(slider_, {7, 0});
    EXPECT_EQ(slider_.value(), 10000);
}

}  // namespace
