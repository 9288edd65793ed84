#pragma once

#include "platform/extended.h"

// ymin and ymax of the window as they were when the last ApplyScaleMode began; a search
// that finds no positive y falls back to PrevYmin.
extern Extended PrevYmin;
extern Extended PrevYmax;
