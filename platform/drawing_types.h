/*
 * Plain value types that drawing code passes around, with defaults of a black one-pixel solid
 * copying pen, a white solid brush and an 8-point black Arial font.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/colors.h"

namespace platform {

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : std::uint8_t { pmCopy, pmNotXor, pmXor, pmNot };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TFont {
    std::string Name = "Arial";
    int Size = 8;  // points, at 96 pixels per inch
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    // Defaulted equality compares every field in turn, so fonts differing only in the name, colour
    // or one style flag are unequal.
    bool operator==(const TFont&) const = default;
};

// Left, top inclusive; right, bottom exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

}  // namespace platform
