#include "platform/window_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>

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
