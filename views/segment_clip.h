#pragma once

#include "platform/extended.h"

// A point of the image in pixels, before truncation.
struct TPixelPosition {
    Extended x = 0;
    Extended y = 0;
};

// Cuts the segment a-b down to its part inside the square lo..hi on both axes; false when
// no part of it lies inside or an end is not finite.
bool ClipToSquare(TPixelPosition& a, TPixelPosition& b, Extended lo, Extended hi);
