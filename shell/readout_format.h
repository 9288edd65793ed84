#pragma once

#include <optional>
#include <string>

#include "platform/extended.h"
#include "views/plot_view.h"
#include "views/view_types.h"

// The coordinates shown by the last cursor read-out; on a decibel axis the decibel value.
extern Extended ReadoutX;
extern Extended ReadoutY;

// A value of the read-out: outside 0.0001..10000 (and zero) scientific in 11 characters, a
// blank or minus, three significant digits and a signed four-digit exponent
// (" 1.23E+0004"); inside, fixed with five decimals ("3.14159").
std::string ReadoutNumber(Extended v);

// How angles are shown: the factor from radians and the unit text after the number.
struct AngleUnit {
    Extended factor = 1;
    std::string text = "rad";
};

// The texts of the read-out labels for a cursor at a world position.
struct CursorReadout {
    std::string position;              // lbx2: "(x, y)" with the axis units
    std::optional<std::string> polar;  // Label2 on the polar grid: "(r, φ)"
};

// Updates ReadoutX and ReadoutY from the position as the grid type shows it and gives the
// label texts. An invalid position shows "(NAN" for x and keeps the last y, except on the
// decibel grids, which store what the conversion gave in any case.
CursorReadout ReadCursor(TGridtype grid, const TWorldPoint& position, const AngleUnit& angleUnit);

// The angle unit the preferences choose; degrees, the dialog's first choice, until the
// preferences dialog exists.
AngleUnit ReadoutAngleUnit();
