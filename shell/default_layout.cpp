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
    c.settings = {false, {screenWidth / 4, screenHeight / 5, 397, 282}, false};
    c.tree = {false, {screenWidth / 3, screenHeight / 5, 300, std::min(400, usable)}, false};
    c.screenWidth = screenWidth;
    c.screenHeight = screenHeight;
    c.mainLook = Look(screenWidth >= 1280 ? 9 : 8);
    c.previewLook = Look(7);
    return c;
}
