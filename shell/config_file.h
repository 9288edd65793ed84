#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/colors.h"
#include "platform/drawing_types.h"
#include "platform/string_list.h"

// The .cwf configuration: the layout of the windows and the look of both plot windows,
// made for one screen size. 90 lines, one value each, the last a checksum.

constexpr int kConfigLineCount = 90;
// The 90 short lines take a few kilobytes; a larger file is no configuration and is refused
// before it is read.
inline constexpr std::uintmax_t kMaxConfigFileBytes = 64 * 1024;
inline constexpr const char* kConfigVersion = "1002";

struct TWindowBounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TWindowBounds&) const = default;
};

// A window's stay-on-top button, bounds and visibility.
struct TWindowLayout {
    bool down = false;
    TWindowBounds bounds;
    bool visible = false;
    bool operator==(const TWindowLayout&) const = default;
};

// What the preferences set of one plot window.
struct TPlotLook {
    platform::TColor backgroundcolor = platform::clWhite;
    platform::TColor GridColor1 = platform::clBlack;  // axes
    platform::TColor GridColor2 = platform::clBlack;  // main grid
    platform::TColor GridColor3 = platform::clBlack;  // help grid
    int lb_xaxis = 3, lb_yaxis = 3, lb_MainGrid = 1, lb_HelpGrid = 1, lb_SubGrid = 1;
    // Left, top, right and bottom.
    std::array<int, 4> margins{3, 3, 1, 1};
    bool Grid_Visible = true;
    bool AxText_Visible = true;
    platform::TFont GridtextFont;
    bool operator==(const TPlotLook&) const = default;
};

struct TConfiguration {
    TWindowLayout main, preview, legend, editor, settings, tree;
    bool arcDegrees = true;
    bool mainBlackWhite = false;
    bool previewBlackWhite = false;
    int screenWidth = 0, screenHeight = 0;
    TPlotLook mainLook, previewLook;
    bool operator==(const TConfiguration&) const = default;
};

// The range a number of the configuration may take, in the file and in the preferences.
struct TValueRange {
    int low, high;
    constexpr bool Holds(int value) const { return value >= low && value <= high; }
};

// The ranges of the configuration's numbers. The reader takes a number outside its range as
// a line that does not convert, and the preferences refuse it: a damaged or hand-made file,
// or a typing slip, must not give windows, pens, margins or font sizes that take the memory
// of the machine or leave nothing to see.
inline constexpr TValueRange kScreenRange{0, 40000};  // the screens a configuration is for
inline constexpr TValueRange kLineWidthRange{0, 100};
// Pixels around the plot. The smallest window the program allows (200 pixels) keeps a plot
// area with its margins at their largest.
inline constexpr TValueRange kMarginRange{0, 50};
inline constexpr TValueRange kFontSizeRange{1, 200};  // points
inline constexpr TValueRange kFontStyleRange{0, 15};  // bold, italic, underline and strike-out

// The 90 lines of a configuration, the checksum of the 89 before it last. The main
// window's stay-on-top entry is always written "0".
platform::StringList ConfigurationLines(const TConfiguration& configuration);

// The configuration held by lines whose version line is right. A line that does not
// convert, a number outside its range, or fewer than 90 lines, raises
// platform::EConvertError. The checksum line must be a number; whether it matches is not
// checked, so a file edited by hand still loads.
TConfiguration ParseConfiguration(const platform::StringList& lines);

bool HasConfigVersion(const platform::StringList& lines);

// Whether every window of the configuration, shown or not, fits a screen of this size and
// has its top-left corner on it, so that the user can reach it.
bool WindowsFitScreen(const TConfiguration& configuration, int screenWidth, int screenHeight);

// The configuration with every window shrunk and moved as little as needed to lie within a
// screen of this size, so that it passes WindowsFitScreen: a window manager lets a window
// grow beyond the screen, and the layout saved so would be refused at every start.
TConfiguration WithinScreen(TConfiguration configuration, int screenWidth, int screenHeight);

// A font style as its number in the file: bold 1, italic 2, underline 4, strike-out 8.
int FontStyleNumber(const platform::TFont& font);
void SetFontStyle(platform::TFont& font, int number);

// The installation's configurations: the one for a screen, by its bare name, and the
// default that replaces a configuration made for a larger screen.
std::string InstalledConfigFile(const std::string& name);
std::string DefaultConfigFile();
// Read in place of a configuration file that does not exist.
std::string MissingConfigFallback();
// The user's own default, written by "Save layout as default".
std::string UserDefaultConfigFile();
