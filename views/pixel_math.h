#pragma once

#include "platform/extended.h"

// World values become pixels by truncation towards zero. A value that is not finite or
// does not fit a 32-bit pixel gives false and leaves `pixel` alone.
bool TruncPixel(Extended value, int& pixel);

// Limits a finite value to -30000..30000 first, so far-away points still land on a
// drawable pixel; a value that is not finite gives false.
bool TruncClampedPixel(Extended value, int& pixel);

// -30000..30000; a value that is not finite comes back unchanged.
Extended ClampPixel(Extended value);

// offset + Trunc(value): the offset is added after truncating, which differs from
// truncating the sum for negative fractions. False when the pixel is not representable.
bool OffsetPixel(int offset, Extended value, int& pixel);
