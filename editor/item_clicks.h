#pragma once

#include <cstdint>

class TFktItem;

// The grid cell of the last press, double-click or drop.
extern int GridCol;
extern int GridRow;
// The millisecond tick of the last refused click; its cross shows until 10 ms later.
extern std::int64_t GridBlinkTick;

// The millisecond tick count of the desktop.
std::int64_t TickCount();

// Clicks on an item's pictures: the active arrow, the shown mark and the reference mark.
// A refused click lets its crossed picture blink; a flag combination the grid never makes
// is answered with a plain message and changes nothing.
void ClickActiveMark(TFktItem& item);
void ClickShownMark(TFktItem& item);
void ClickReferenceMark(TFktItem& item);
