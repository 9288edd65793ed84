#include "shell/default_layout.h"

#include <algorithm>

namespace {

// Room left for the desktop's panel.
constexpr int kPanelHeight = 48;
// Frames around the smallest client areas the overview (250 × 250) and the function
// editor (300 × 180) allow, with room for a thick title bar.
constexpr int kMinSide = 260;
constexpr int kMinOverviewHeight = 290;
constexpr int kMinEditorHeight = 220;
constexpr int kMaxEditorHeight = 300;
constexpr int kSettingsWidth = 397;
constexpr int kSettingsHeight = 282;
constexpr int kTreeWidth = 300;
constexpr int kTreeHeight = 400;

TPlotLook Look(int fontSize) {
    TPlotLook look;
    look.backgroundcolor = platform::clWhite;
    look.GridColor1 = platform::clBlack;
    look.GridColor2 = platform::RGB(160, 160, 160);
    look.GridColor3 = platform::RGB(220, 220, 220);
    look.lb_xaxis = look.lb_yaxis = 2;
    look.GridtextFont.Size = fontSize;
    return look;
}

}  // namespace

TConfiguration DefaultLayout(int screenWidth, int screenHeight) {
    const int usable = screenHeight - kPanelHeight;
    const int side = std::max(kMinSide, screenWidth * 3 / 10);
    const int mainWidth = screenWidth - side;
    const int editor = std::clamp(usable / 3, kMinEditorHeight, kMaxEditorHeight);
    const int overview = std::max(kMinOverviewHeight, std::min(side, usable / 2));
    TConfiguration c;
    c.main = {false, {0, 0, mainWidth, usable - editor}, true};
    c.editor = {false, {0, usable - editor, mainWidth, editor}, true};
    c.preview = {false, {mainWidth, 0, side, overview}, true};
    c.legend = {false, {mainWidth, overview, side, usable - overview}, true};
    // The grid settings open beside the plot, over the legend, so that a band can be dragged in
    // the plot while they are open; on a narrow screen as far right as they go. The dependency
    // tree stands left of them, so the one does not cover the other where the screen is wide
    // enough for both.
    const int settingsLeft = std::max(0, screenWidth - kSettingsWidth);
    const int settingsTop = std::max(0, std::min(overview, usable - kSettingsHeight));
    const int treeHeight = std::min(kTreeHeight, usable);
    c.settings = {false, {settingsLeft, settingsTop, kSettingsWidth, kSettingsHeight}, false};
    c.tree = {
        false, {std::max(0, settingsLeft - kTreeWidth), usable - treeHeight, kTreeWidth, treeHeight}, false};
    c.screenWidth = screenWidth;
    c.screenHeight = screenHeight;
    c.mainLook = Look(screenWidth >= 1280 ? 9 : 8);
    c.previewLook = Look(7);
    return c;
}
