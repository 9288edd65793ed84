/*
 * Checks that OpenLinkLabel passes the label's text to the shell-open hook and returns true, and
 * that the label turns purple once that hook has returned.
 */
#include "shell/shell_helpers.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "platform/hooks.h"

namespace {

TEST(OpenLinkLabel, RedWhileTheDesktopWorksThenPurple) {
    QLabel label("https://example.org/");
    std::vector<std::string> opened;
    platform::ScopedHooks hooks({.shellOpen = [&](const std::string& target) {
        opened.push_back(target);
        // Checked inside the hook, so the red must show while the open runs.
        EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        return true;
    }});
    EXPECT_TRUE(OpenLinkLabel(label));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(128, 0, 128));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

}  // namespace
