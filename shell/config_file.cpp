/*
 * Writes a configuration as 90 text lines in a fixed order and reads it back with a cursor that
 * walks the same order, so each Add helper has a LineReader method that mirrors it block for
 * block. Adding, removing or moving one line on either side alone shifts every later line. While
 * reading, bounds, pen widths, margins, font style and font size are checked against their ranges
 * and raise EConvertError. Colours and booleans are only converted. The rest of the file checks or
 * pulls window bounds onto a screen, packs font styles into a number, and names the configuration
 * files.
 */
#include "shell/config_file.h"

#include <algorithm>

#include "model/globals.h"
#include "model/text_checksum.h"
#include "model/value_conversions.h"
#include "platform/convert_error.h"

namespace {

constexpr const char* kConfigHeader = "CurveWorkshop        ";

void AddInt(platform::StringList& lines, int value) { lines.Add(std::to_string(value)); }
// One character per boolean, from booltochar; LineReader::Bool reads it back through strtobool.
void AddBool(platform::StringList& lines, bool value) { lines.Add(std::string(1, booltochar(value))); }

void AddBounds(platform::StringList& lines, const TWindowBounds& bounds) {
    AddInt(lines, bounds.left);
    AddInt(lines, bounds.top);
    AddInt(lines, bounds.width);
    AddInt(lines, bounds.height);
}

// Stay-on-top button, bounds, visibility: the block every window but the main one has.
void AddLayout(platform::StringList& lines, const TWindowLayout& layout) {
    AddBool(lines, layout.down);
    AddBounds(lines, layout.bounds);
    AddBool(lines, layout.visible);
}

void AddColors(platform::StringList& lines, const TPlotLook& look) {
    AddInt(lines, look.backgroundcolor);
    // These two lines are always "0", and LineReader::Colors skips them unread.
    lines.Add("0");
    lines.Add("0");
    AddInt(lines, look.GridColor2);
    AddInt(lines, look.GridColor3);
    AddInt(lines, look.GridColor1);
}

void AddWidths(platform::StringList& lines, const TPlotLook& look) {
    for (int width : {look.lb_xaxis, look.lb_yaxis, look.lb_MainGrid, look.lb_HelpGrid, look.lb_SubGrid})
        AddInt(lines, width);
}

void AddFont(platform::StringList& lines, const platform::TFont& font) {
    lines.Add(font.Name);
    AddInt(lines, font.Color);
    AddInt(lines, FontStyleNumber(font));
    AddInt(lines, font.Size);
}

// Reads the lines in file order, each through the conversion of its kind.
class LineReader {
public:
    explicit LineReader(const platform::StringList& lines) : lines_(lines) {}
    // Each read consumes one line, and nothing here checks the end. ParseConfiguration's count
    // check covers all 90 reads, since it reads exactly as many lines as ConfigurationLines
    // writes.
    const std::string& Text() { return lines_[next_++]; }
    int Int() { return StrToInt(Text()); }
    int Int(TValueRange range) {
        const int value = Int();
        if (!range.Holds(value))
            throw platform::EConvertError("Line " + std::to_string(next_ - 1) + " of a configuration is " +
                                          std::to_string(value) + ", outside " + std::to_string(range.low) +
                                          ".." + std::to_string(range.high));
        return value;
    }
    bool Bool() { return strtobool(Text()); }
    void Skip(int count) { next_ += count; }
    TWindowBounds Bounds() {
        TWindowBounds bounds;
        // All four sides use kScreenRange, so a negative left or top is refused when read.
        bounds.left = Int(kScreenRange);
        bounds.top = Int(kScreenRange);
        bounds.width = Int(kScreenRange);
        bounds.height = Int(kScreenRange);
        return bounds;
    }
    TWindowLayout Layout() {
        TWindowLayout layout;
        layout.down = Bool();
        layout.bounds = Bounds();
        layout.visible = Bool();
        return layout;
    }
    void Colors(TPlotLook& look) {
        // Colours are converted but have no range.
        look.backgroundcolor = Int();
        Skip(2);
        look.GridColor2 = Int();
        look.GridColor3 = Int();
        look.GridColor1 = Int();
    }
    void Widths(TPlotLook& look) {
        for (int* width :
             {&look.lb_xaxis, &look.lb_yaxis, &look.lb_MainGrid, &look.lb_HelpGrid, &look.lb_SubGrid})
            *width = Int(kLineWidthRange);
    }
    void Margins(TPlotLook& look) {
        // std::generate fills left, top, right and bottom in that order, each checked against
        // kMarginRange.
        std::generate(look.margins.begin(), look.margins.end(), [this] { return Int(kMarginRange); });
    }
    void Font(platform::TFont& font) {
        font.Name = Text();
        font.Color = Int();
        // 0..15 covers every combination of the four style bits.
        SetFontStyle(font, Int(kFontStyleRange));
        font.Size = Int(kFontSizeRange);
    }

private:
    const platform::StringList& lines_;
    int next_ = 0;
};

}  // namespace

platform::StringList ConfigurationLines(const TConfiguration& c) {
    platform::StringList lines;
    lines.Add(kConfigHeader);
    lines.Add(kConfigVersion);
    // This line is the main window's stay-on-top slot. The reader loads it into main.down, so a
    // set main.down is never saved.
    lines.Add("0");
    AddBounds(lines, c.main.bounds);
    AddBool(lines, c.main.visible);
    AddBool(lines, c.arcDegrees);
    AddBool(lines, c.mainBlackWhite);
    AddColors(lines, c.mainLook);
    AddLayout(lines, c.preview);
    AddBool(lines, c.previewBlackWhite);
    AddLayout(lines, c.legend);
    AddLayout(lines, c.editor);
    AddLayout(lines, c.settings);
    AddInt(lines, c.screenWidth);
    AddInt(lines, c.screenHeight);
    AddWidths(lines, c.mainLook);
    for (int margin : c.mainLook.margins) AddInt(lines, margin);
    for (int margin : c.previewLook.margins) AddInt(lines, margin);
    AddWidths(lines, c.previewLook);
    AddColors(lines, c.previewLook);
    AddBool(lines, c.mainLook.Grid_Visible);
    AddBool(lines, c.mainLook.AxText_Visible);
    AddBool(lines, c.previewLook.Grid_Visible);
    AddBool(lines, c.previewLook.AxText_Visible);
    AddFont(lines, c.mainLook.GridtextFont);
    AddFont(lines, c.previewLook.GridtextFont);
    AddLayout(lines, c.tree);
    // Four spare "0" lines, which the reader skips.
    for (int i = 0; i < 4; ++i) lines.Add("0");
    // The checksum covers the 89 lines written before it.
    AddInt(lines, StringListChecksum(lines, 0));
    return lines;
}

bool HasConfigVersion(const platform::StringList& lines) {
    // The count test keeps the index in range for an empty or one-line list.
    return lines.Count() > 1 && lines[1] == kConfigVersion;
}

TConfiguration ParseConfiguration(const platform::StringList& lines) {
    // More than 90 lines is accepted, and the extra lines are ignored.
    if (lines.Count() < kConfigLineCount)
        throw platform::EConvertError("A configuration has " + std::to_string(kConfigLineCount) + " lines");
    TConfiguration c;
    LineReader read(lines);
    // The header and version are not checked here; callers check the version with
    // HasConfigVersion.
    read.Skip(2);
    c.main.down = read.Bool();
    c.main.bounds = read.Bounds();
    c.main.visible = read.Bool();
    c.arcDegrees = read.Bool();
    c.mainBlackWhite = read.Bool();
    read.Colors(c.mainLook);
    c.preview = read.Layout();
    c.previewBlackWhite = read.Bool();
    c.legend = read.Layout();
    c.editor = read.Layout();
    c.settings = read.Layout();
    c.screenWidth = read.Int(kScreenRange);
    c.screenHeight = read.Int(kScreenRange);
    read.Widths(c.mainLook);
    read.Margins(c.mainLook);
    read.Margins(c.previewLook);
    read.Widths(c.previewLook);
    read.Colors(c.previewLook);
    c.mainLook.Grid_Visible = read.Bool();
    c.mainLook.AxText_Visible = read.Bool();
    c.previewLook.Grid_Visible = read.Bool();
    c.previewLook.AxText_Visible = read.Bool();
    read.Font(c.mainLook.GridtextFont);
    read.Font(c.previewLook.GridtextFont);
    c.tree = read.Layout();
    read.Skip(4);
    // The checksum must convert to a number, but it is not compared with anything.
    read.Int();  // the checksum
    return c;
}

bool WindowsFitScreen(const TConfiguration& c, int screenWidth, int screenHeight) {
    for (const TWindowLayout* window : {&c.main, &c.preview, &c.legend, &c.editor, &c.settings, &c.tree}) {
        const TWindowBounds& b = window->bounds;
        // A window as large as the screen fits. So does width 800 at left 0 on an 800-wide screen,
        // but left 800 does not. A negative left or top is not tested here.
        if (b.width > screenWidth || b.height > screenHeight || b.left >= screenWidth ||
            b.top >= screenHeight)
            return false;
    }
    return true;
}

TConfiguration WithinScreen(TConfiguration configuration, int screenWidth, int screenHeight) {
    for (TWindowLayout* window : {&configuration.main, &configuration.preview, &configuration.legend,
                                  &configuration.editor, &configuration.settings, &configuration.tree}) {
        TWindowBounds& b = window->bounds;
        // Shrinking first keeps each clamp's upper bound at zero or more. On a 1024-wide screen,
        // width 1100 at left 50 becomes width 1024 at left 0, and width 600 at left 700 moves to
        // left 424.
        b.width = std::min(b.width, screenWidth);
        b.height = std::min(b.height, screenHeight);
        // The file holds no position left of or above the screen.
        b.left = std::clamp(b.left, 0, screenWidth - b.width);
        b.top = std::clamp(b.top, 0, screenHeight - b.height);
    }
    return configuration;
}

int FontStyleNumber(const platform::TFont& font) {
    // Bold plus underline gives 1 | 4 = 5.
    return (font.Bold ? 1 : 0) | (font.Italic ? 2 : 0) | (font.Underline ? 4 : 0) | (font.StrikeOut ? 8 : 0);
}

void SetFontStyle(platform::TFont& font, int number) {
    // Bits above 8 are ignored, so only 0..15 round-trips with FontStyleNumber.
    font.Bold = (number & 1) != 0;
    font.Italic = (number & 2) != 0;
    font.Underline = (number & 4) != 0;
    font.StrikeOut = (number & 8) != 0;
}

// One folder holds the screen configurations and the default: the desktop this comes from
// does not tell "Config" from "config".
std::string InstalledConfigFile(const std::string& name) { return ProgramFolder + "Config/" + name; }
std::string DefaultConfigFile() { return InstalledConfigFile("con0.cwf"); }
std::string MissingConfigFallback() { return InstalledConfigFile("config800x600.cwf"); }
// The user's default has the same name as the installed default, but it lives in the user data
// folder.
std::string UserDefaultConfigFile() { return UserDataFolder + "con0.cwf"; }
