/*
 * Tests the animation window: first the frame-stepping function NextAnimationFrame on its own,
 * then the form driving a main window whose animated items are families of horizontal lines. The
 * fixture points the global AnimateForm at its own window for the test's lifetime and clears it
 * again when the test ends. Tests add families, lay out the main window, then press buttons or
 * call the timer handler directly rather than waiting for real ticks. Which members are shown is
 * read back from the main window's picture by counting pixels of the item's colour along each
 * member's row.
 */
#include "editor/animate_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "editor/function_file_commands.h"
#include "editor_fixture.h"
#include "model/window_requests.h"
#include "views/animation_resume_hook.h"
#include "views/plot_image.h"

namespace {

struct FrameCase {
    AnimationDirection direction;
    bool yoyo;
    int count;
    std::vector<int> frames;  // the first is the prepared frame
};

// With YoYo the end frame repeats at each turn, so three members run 0,1,2,2,1,0,0; without it the
// index wraps, 2 to 0 going right and 0 to 2 going left. A single member stays at 0 in both modes.
TEST(NextAnimationFrame, StepsToAndFroOrWraps) {
    const FrameCase cases[] = {
        {aniright, true, 3, {0, 1, 2, 2, 1, 0, 0, 1, 2}},
        {aniright, false, 3, {0, 1, 2, 0, 1, 2, 0}},
        {anileft, true, 3, {0, 0, 1, 2, 2, 1}},
        {anileft, false, 3, {0, 2, 1, 0, 2}},
        {aniright, true, 1, {0, 0, 0, 0}},
        {aniright, false, 1, {0, 0, 0}},
    };
    for (const FrameCase& c : cases) {
        // The index and direction are carried from step to step, so a turn made by one call
        // governs the next; anileft with YoYo shows 0 twice because it turns at the first member.
        int index = 0;
        AnimationDirection direction = c.direction;
        std::vector<int> frames{index};
        while (frames.size() < c.frames.size()) {
            NextAnimationFrame(index, direction, c.count, c.yoyo);
            frames.push_back(index);
        }
        EXPECT_EQ(frames, c.frames) << "direction " << int(c.direction) << " yoyo " << c.yoyo << " count "
                                    << c.count;
    }
}

// A main window over -10..10 with families whose members are horizontal lines at
// different heights, so each shown frame is one red row.
class AnimateFormTest : public EditorTest {
protected:
    // ReadyToDraw prepares the main window before the global is set; the destructor clears the
    // global, since the window it points to is a member and goes with the fixture.
    AnimateFormTest() {
        ReadyToDraw();
        AnimateForm = &animation;
    }
    ~AnimateFormTest() override { AnimateForm = nullptr; }

    // An animated item with one horizontal line per height.
    TFktItem& AddFamily(const std::vector<double>& heights, platform::TColor color = platform::clRed) {
        auto item = std::make_unique<TFktItem>();
        item->Color = color;
        item->Breite = 1;
        item->Darstellung = item->Item_Valid = item->isanimated = true;
        for (double height : heights) {
            // 37 points half a unit apart span x from -9 to 9, inside the view's -10..10, all at
            // one height so a member is a single row.
            PointList list(fty, 37);
            for (int i = 0; i < list.Count(); ++i) {
                list[i].x = -9 + i * 0.5;
                list[i].y = height;
                list[i].Point_valid = true;
            }
            item->FeldListenListem.Add(std::move(list));
        }
        TFktItem& added = *item;
        ItemList.Add(std::move(item));
        return added;
    }

    void Layout() { mainForm.FormResize(); }

    // The members of the item shown now: those whose row holds a run of the item's colour.
    std::vector<int> ShownFrames(TFktItem& item) {
        const QImage& picture = mainForm.Image1->Picture();
        std::vector<int> shown;
        for (int k = 0; k < item.FeldListenListem.Count(); ++k) {
            // The row comes from the first point's screen y, which is only set once Layout has
            // run.
            const int row = item.FeldListenListem[k][0].iy;
            int coloured = 0;
            for (int x = 0; x < picture.width(); ++x)
                coloured += picture.pixelColor(x, row) == platform::ToQColor(item.Color);
            // A member counts as shown only when more than 100 pixels of its row carry the item's
            // colour.
            if (coloured > 100) shown.push_back(k);
        }
        return shown;
    }

    TAnimateForm animation;
};

using Frames = std::vector<int>;

TEST_F(AnimateFormTest, PlayingDrawsOneMemberPerTickToAndFro) {
    TFktItem& item = AddFamily({-7.3, -2.3, 3.7});
    Layout();
    animation.show();
    EXPECT_FALSE(animation.Button2->isEnabled());
    animation.AniPlayright_btnClick();
    EXPECT_TRUE(animation.AnimateTimer->isActive());
    EXPECT_TRUE(animation.Button2->isEnabled());
    // Button2 is enabled only while playing, and the editor is disabled for as long as the
    // animation runs.
    EXPECT_FALSE(editor.isEnabled());

    std::vector<Frames> seen{ShownFrames(item)};
    for (int tick = 0; tick < 6; ++tick) {
        animation.AnimateTimerTimer(animation.AnimateTimer);
        seen.push_back(ShownFrames(item));
    }
    // The first entry is the prepared frame; six ticks then trace 1,2,2,1,0,0, the same sequence
    // as the YoYo case of NextAnimationFrame.
    EXPECT_EQ(seen, (std::vector<Frames>{{0}, {1}, {2}, {2}, {1}, {0}, {0}}));

    animation.AniYoYoCheckBox->setChecked(false);
    animation.AniPlayleft_btnClick();
    seen = {ShownFrames(item)};
    for (int tick = 0; tick < 3; ++tick) {
        animation.AnimateTimerTimer(animation.AnimateTimer);
        seen.push_back(ShownFrames(item));
    }
    // With YoYo off and playing left, the index wraps from 0 to 2 and counts down again.
    EXPECT_EQ(seen, (std::vector<Frames>{{0}, {2}, {1}, {0}}));
}

// Each frame takes the last one away again, markers included: back at the first member after
// a round to and fro, the picture is the first frame's, whatever the item's marks.
TEST_F(AnimateFormTest, MarkersLeaveNoTrail) {
    TFktItem& item = AddFamily({-7.3, -2.3, 3.7, 6.2});
    Layout();
    animation.show();
    for (int marks = bmKreise; marks <= bmQuadratKreuz + 9; ++marks) {
        SCOPED_TRACE("marks " + std::to_string(marks));
        item.Punktemarkierung = static_cast<TPunkteModus>(marks);
        animation.AniYoYoCheckBox->setChecked(true);
        animation.AniPlayright_btnClick();
        // A copy, since the picture behind the reference changes with every frame drawn.
        const QImage first = mainForm.Image1->Picture().copy();
        // Four members with YoYo: seven ticks give 1,2,3,3,2,1,0, back at the first member.
        for (int tick = 0; tick < 7; ++tick) animation.AnimateTimerTimer(animation.AnimateTimer);
        ASSERT_EQ(ShownFrames(item), Frames{0});
        EXPECT_TRUE(mainForm.Image1->Picture() == first);
        animation.AniStop_btn->click();
    }
}

TEST_F(AnimateFormTest, StillItemsAreDrawnWholeAndNeverErased) {
    TFktItem& still = AddFamily({-5.3, 5.7}, platform::clBlue);
    still.isanimated = false;
    TFktItem& moving = AddFamily({-2.3, 2.7});
    Layout();
    animation.AniPlayright_btnClick();
    for (int tick = 0; tick < 3; ++tick) {
        // The still item shows both of its members on every tick, while the moving one shows
        // exactly one.
        EXPECT_EQ(ShownFrames(still), (Frames{0, 1})) << "tick " << tick;
        EXPECT_EQ(ShownFrames(moving).size(), 1u) << "tick " << tick;
        animation.AnimateTimerTimer(animation.AnimateTimer);
    }
}

TEST_F(AnimateFormTest, SingleStepTurnsEveryItemAndStopsTheTimer) {
    TFktItem& first = AddFamily({-7.3, -2.3, 3.7});
    TFktItem& second = AddFamily({-5.3, 1.7, 6.7}, platform::clBlue);
    Layout();
    animation.AniPlayright_btnClick();
    // Setting the second item to left before Button2 checks that a single step turns every item
    // right and advances each from 0 to 1.
    second.animationdir = anileft;
    animation.Button2->click();
    EXPECT_FALSE(animation.AnimateTimer->isActive());
    EXPECT_EQ(first.animationdir, aniright);
    EXPECT_EQ(second.animationdir, aniright);
    EXPECT_EQ(ShownFrames(first), (Frames{1}));
    EXPECT_EQ(ShownFrames(second), (Frames{1}));
    animation.Button1->click();
    animation.Button1->click();
    EXPECT_EQ(first.animationdir, aniright);  // turned back at the first member, with YoYo
    EXPECT_EQ(ShownFrames(first), (Frames{0}));
}

TEST_F(AnimateFormTest, AFamilyNeverReadsPastItsPointLists) {
    // A family with no point lists must keep its index at 0 through every step.
    TFktItem& empty = AddFamily({});
    TFktItem& changed = AddFamily({-7.3, -2.3, 3.7});
    Layout();
    animation.AniPlayright_btnClick();
    // The family shrank since the last step, as after a new parameter list.
    changed.animationindex = 7;
    animation.Button2->click();
    EXPECT_EQ(changed.animationindex, 2);  // 7 wraps to 1, then one step on
    EXPECT_EQ(empty.animationindex, 0);
    animation.Button2->click();
    EXPECT_EQ(changed.animationindex, 2);  // the last member shows twice with YoYo
}

TEST_F(AnimateFormTest, StopAlternatesItsCaptionAndTheTimer) {
    AddFamily({-7.3, 3.7});
    Layout();
    animation.AniPlayright_btnClick();
    animation.AniStop_btn->click();
    EXPECT_EQ(animation.AniStop_btn->text(), "&Start");
    EXPECT_FALSE(animation.AnimateTimer->isActive());
    animation.AniStop_btn->click();
    EXPECT_EQ(animation.AniStop_btn->text(), "&Stop");
    EXPECT_TRUE(animation.AnimateTimer->isActive());
    animation.Button1->click();
    animation.AniStop_btn->click();
    animation.AniStop_btn->click();
    EXPECT_EQ(animation.AniStop_btn->text(), "&Stop");
    EXPECT_FALSE(animation.AnimateTimer->isActive());
}

TEST_F(AnimateFormTest, SpeedBarSetsTheIntervalAndTravelsWithTheFile) {
    // The interval is 201 minus the speed bar's value: 100 gives 101, 1 gives 200, and the
    // starting 3 means the bar starts at 198.
    EXPECT_EQ(animation.AnimateTimer->interval(), 3);
    animation.AniTrackBar_Speed->setValue(100);
    EXPECT_EQ(animation.AnimateTimer->interval(), 101);
    animation.AniTrackBar_Speed->setValue(1);
    EXPECT_EQ(animation.AnimateTimer->interval(), 200);

    InstallFunctionFileRequests();
    const WindowRequests& requests = InstalledWindowRequests();
    // The document view reports the bar's current value, 1, and a requested speed of 150 moves the
    // bar and sets the interval to 51.
    EXPECT_EQ(requests.readDocumentView.AskOr({}).AnimationSpeed, 1);
    requests.setAnimationSpeed.Ask(150);
    EXPECT_EQ(animation.AniTrackBar_Speed->value(), 150);
    EXPECT_EQ(animation.AnimateTimer->interval(), 51);
}

TEST_F(AnimateFormTest, ClosingStopsAndGivesTheEditorBack) {
    TFktItem& item = AddFamily({-7.3, 3.7});
    Layout();
    animation.show();
    animation.AniPlayright_btnClick();
    EXPECT_FALSE(editor.isEnabled());
    EXPECT_EQ(ShownFrames(item), Frames{0});
    // Closing stops the timer and enables the editor again; close() does the same, as the second
    // half of the test checks.
    animation.CloseButton->click();
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_FALSE(animation.isVisible());
    EXPECT_FALSE(animation.AnimateTimer->isActive());
    EXPECT_EQ(ShownFrames(item), (Frames{0, 1})) << "the last frame stays after Close";

    animation.show();
    animation.AniPlayleft_btnClick();
    animation.close();
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_FALSE(animation.AnimateTimer->isActive());
}

// The window opens below the main window's menus, in its own size.
TEST_F(AnimateFormTest, OpensClearOfTheMainWindowsMenus) {
    mainForm.menuBar()->addMenu("&File");
    mainForm.setGeometry(40, 60, 500, 400);
    mainForm.show();
    animation.show();
    const QWidget& menus = *mainForm.menuWidget();
    EXPECT_GE(animation.frameGeometry().top(), menus.mapToGlobal(QPoint(0, menus.height())).y());
    // The window keeps its own size of 161 by 207 while it is placed below the menus.
    EXPECT_EQ(animation.size(), QSize(161, 207));
    animation.close();
}

TEST_F(AnimateFormTest, TheEditorsAnimateButtonOpensTheWindow) {
    AddFamily({-7.3, 3.7});
    editor.Animatebutton();
    // Animatebutton prepares the editor so that its Button3 opens the animation window.
    editor.Button3->click();
    EXPECT_TRUE(animation.isVisible());
    animation.CloseButton->click();
}

TEST_F(AnimateFormTest, ARedrawStopsTheAnimationAndTheNextReleaseRestartsItForwards) {
    TFktItem& item = AddFamily({-7.3, -2.3, 3.7});
    Layout();
    animation.AniPlayleft_btnClick();
    animation.AnimateTimerTimer(animation.AnimateTimer);
    // A redraw of the main window stops the timer and installs MouseHookHandle, which waits for
    // the next mouse release.
    mainForm.FormResize();
    EXPECT_FALSE(animation.AnimateTimer->isActive());
    ASSERT_NE(MouseHookHandle, nullptr);

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The release removes the hook and restarts the animation to the right from member 0, even
    // though it was playing to the left before.
    QApplication::sendEvent(editor.Auswahlliste, &release);
    EXPECT_EQ(MouseHookHandle, nullptr);
    EXPECT_TRUE(animation.AnimateTimer->isActive());
    EXPECT_EQ(item.animationdir, aniright);
    EXPECT_EQ(ShownFrames(item), (Frames{0}));
    animation.CloseButton->click();
}

// A closed window animates nothing: the release after a redraw no longer restarts it.
TEST_F(AnimateFormTest, ClosingTheWindowForgetsTheRestartAfterARedraw) {
    AddFamily({-7.3, -2.3, 3.7});
    Layout();
    animation.show();
    animation.AniPlayright_btnClick();
    mainForm.FormResize();
    ASSERT_NE(MouseHookHandle, nullptr);
    // Closing the window removes the hook, so the release that follows restarts nothing and leaves
    // the editor enabled.
    animation.CloseButton->click();
    EXPECT_EQ(MouseHookHandle, nullptr);

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.Auswahlliste, &release);
    EXPECT_FALSE(animation.AnimateTimer->isActive());
    EXPECT_TRUE(editor.isEnabled());
}

}  // namespace
