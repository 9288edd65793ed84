#pragma once

#include "platform/extended.h"

// A range that has seen no sample yet: any sample lowers the minimum and raises the maximum.
inline constexpr Extended kNoMinimum = 1e4000L;
inline constexpr Extended kNoMaximum = -1e4000L;

// The marker of a range that saw no valid sample: nothing is built for such an axis.
inline bool IsEmptyRange(Extended min, Extended max) { return min == kNoMinimum && max == kNoMaximum; }

// Stands in for a lower bound that is not positive where a logarithmic axis needs one.
inline constexpr Extended kLogFloor = 1e-20L;
