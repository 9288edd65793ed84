#pragma once

#include "platform/extended.h"

// sin, cos and tan of an 80-bit angle in radians, bit for bit as <cmath> gives them, from a
// table of the angles met last. A document's curves are mostly sampled at the same points
// (every item of a window with the same number of samples over the same range), and bringing
// an angle into the first quarter turn costs many times the look-up.
Extended RememberedSin(Extended x);
Extended RememberedCos(Extended x);
Extended RememberedTan(Extended x);
