#pragma once

#include "platform/extended.h"

// The angle of the point (x, y) about the origin in [0, 2π); 0 after reporting a failure.
Extended PointAngle(Extended y, Extended x);

// The angle step of the polar rays for an angle span in radians.
Extended PolarAngleStep(Extended span);

// Sets GridStep to the ray step for amin..amax; the rays run from amin to amax.
void AngleStep(Extended amin, Extended amax, Extended& first, Extended& last);
