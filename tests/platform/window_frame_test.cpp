#include "platform/window_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/hooks.h"

namespace {

using platform::Bounds;
using platform::SetBounds;

TEST(WindowFrame, TheInnerAreaLiesInsideTheMargins) {
    EXPECT_EQ(platform::InnerGeometry({100, 50, 300, 200}, {1, 22, 2, 3}), QRect(101, 72, 297, 175));
    EXPECT_EQ(platform::InnerGeometry({0, 0, 10, 10}, {}), QRect(0, 0, 10, 10));
}

// The desktop here frames windows too (two pixels each side), so the frame is checked as the
// window manager draws it.
TEST(WindowFrame, PositionAndSizeNameTheFrameBeforeAndAfterShowing) {
    const QRect frame(40, 30, 320, 240);
    for (const bool shownFirst : {false, true}) {
        QWidget window;
        if (shownFirst) window.show();
        QApplication::processEvents();
        SetBounds(window, frame);
        EXPECT_EQ(Bounds(window), frame) << shownFirst;
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(window.frameGeometry(), frame) << shownFirst;
        EXPECT_EQ(Bounds(window), frame) << shownFirst;
        EXPECT_LT(window.height(), frame.height()) << "the inner area makes room for the title bar";
        window.hide();
        EXPECT_EQ(Bounds(window), frame) << shownFirst;
    }
}

// The whole frame, title bar included, is centred; a frame taller than the screen keeps its
// title bar on it.
TEST(WindowFrame, CentresTheWholeFrameOnTheScreen) {
    const struct {
        QSize screen;
        QSize inner;
    } cases[] = {{{800, 600}, {266, 462}}, {{1366, 768}, {364, 514}}, {{800, 600}, {300, 700}}};
    for (const auto& c : cases) {
        const platform::ScopedHooks hooks({.screenSize = [&c] { return c.screen; }});
        QWidget window;
        window.resize(c.inner);
        window.show();
        QApplication::processEvents();
        platform::CenterOnScreen(window);
        QApplication::processEvents();
        const QRect frame = window.frameGeometry();
        EXPECT_NEAR(frame.left(), (c.screen.width() - frame.width()) / 2, 1) << c.inner.height();
        EXPECT_NEAR(frame.top(), std::max(0, (c.screen.height() - frame.height()) / 2), 1)
            << c.inner.height();
        EXPECT_GT(frame.height(), c.inner.height());
    }
}

}  // namespace

namespace {

// For frames, screens and windows on top of every size and place: a frame kept on the screen
// keeps its size and stands whole on it where it fits; a frame moved clear of the windows on
// top stands whole on the screen and clear of all of them, or, where no such place was found,
// stays where it was.
TEST(WindowFrame, FramesKeptOnTheScreenAndClearOfWindowsOnTopWhateverTheirPlaces) {
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    const auto number = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const auto rect = [&number](int most) {
        return QRect(number(-most / 2, most), number(-most / 2, most), number(1, most), number(1, most));
    };
    for (int run = 0; run < 20000; ++run) {
        const QRect area(number(-50, 50), number(-50, 50), number(200, 2000), number(200, 1200));
        const QRect frame = rect(1500);
        const QRect kept = platform::KeptOnArea(frame, area);
        const std::string where = "seed " + std::to_string(seed) + " run " + std::to_string(run);
        ASSERT_EQ(kept.size(), frame.size()) << where;
        if (frame.width() <= area.width() && frame.height() <= area.height()) {
            ASSERT_TRUE(area.contains(kept)) << where;
        } else {
            ASSERT_TRUE(area.contains(kept.topLeft())) << where;
        }
        if (!area.contains(kept)) continue;
        std::vector<QRect> obstacles(static_cast<std::size_t>(number(0, 3)));
        for (QRect& obstacle : obstacles) obstacle = rect(900);
        const QRect clear = platform::ClearOf(kept, obstacles, area);
        ASSERT_EQ(clear.size(), kept.size()) << where;
        const bool isClear = std::none_of(obstacles.begin(), obstacles.end(),
                                          [&clear](const QRect& o) { return o.intersects(clear); });
        if (clear != kept) {
            ASSERT_TRUE(isClear) << where;
            ASSERT_TRUE(area.contains(clear)) << where;
        }
    }
}

}  // namespace
