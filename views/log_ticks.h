#pragma once

#include <array>
#include <cstddef>

#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/extended.h"

// One tick of a logarithmic axis: a mantissa of a decade (or, on a range of under a tenth
// of a decade, the tick's value itself) with the decade's exponent and the line's look.
struct TTickEntry {
    Extended value = 0;
    int exponent = 0;
    platform::TPenStyle style = platform::psSolid;
    bool labelled = false;
    platform::TColor color = 0;
};

constexpr std::size_t kTickTableSize = 10001;

// The mantissas chosen for one decade, in their first entries.
extern std::array<TTickEntry, kTickTableSize> LogMantissaTable;
// The generated ticks; the table ends at the first entry whose value is 0.
extern std::array<TTickEntry, kTickTableSize> LogTickTable;
