#pragma once

#include "platform/extended.h"

// Navigation state shared by both plot windows and the main window's zoom commands.
extern bool ZoomMode;  // true: the navigation zooms; false: it pans
extern Extended ZoomFactor;
extern Extended PanOffset;

// One step on a linear interval: in zoom mode both ends move inwards by f of the span
// (outwards for a negative f), in pan mode both move the same way.
void PanZoomLinear(Extended& lo, Extended& hi, Extended f);
// One step on a logarithmic interval: the ends move by (decades of the interval) / f;
// non-positive ends are replaced first. A factor of 0 leaves the interval unchanged.
void PanZoomLog(Extended& lo, Extended& hi, Extended f);
