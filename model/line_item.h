#pragma once

#include <cstdint>
#include <string>

#include "model/object_ex.h"
#include "platform/colors.h"
#include "platform/drawing_types.h"

enum TGraphicType : std::uint8_t { tg_Linie, tg_Arc };
enum TAxis : std::uint8_t { ta_x, ta_y };

// The label that goes with a grid line.
struct TLinieTextExt {
    std::string Text;
    bool TT = true;  // the label is to be drawn
    int textix = 0;
    int textiy = 0;
    TAxis axis = ta_x;
    int prio = 3;
};

// One line or arc of the grid and axis picture, in pixels.
class TLineitem : public TObjectEx {
public:
    TGraphicType Typ = tg_Linie;
    int ix1 = 0;
    int iy1 = 0;
    int ix2 = 0;
    int iy2 = 0;
    platform::TColor color = platform::clBlack;
    int breite = 1;
    platform::TPenStyle Muster = platform::psSolid;
    TLinieTextExt LinieTextExt;

    void dump(platform::StringList& astringlist) override;
};
