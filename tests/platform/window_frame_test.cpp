#include "platform/window_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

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

}  // namespace
