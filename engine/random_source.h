#pragma once

#include <cstdint>

#include "platform/extended.h"

// The engine's one uniform random generator, shared by every parser and random function.

// A uniform value in [0, 1).
Extended RandomUniform();
// Seeds from the clock; the first parser does this once.
void SeedRandomFromClock();
// Seeds with a fixed value, so that tests see a known sequence.
void SeedRandom(std::uint64_t seed);
