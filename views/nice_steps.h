#pragma once

#include <vector>

#include "platform/extended.h"

// A number split into mantissa and decimal exponent: value = mantissa · 10^exponent.
struct TStepSplit {
    Extended value = 0;
    Extended mantissa = 0;
    int exponent = 0;
};

// The step of the grid lines being built, set by NiceStep and AngleStep.
extern Extended GridStep;
extern TStepSplit StepSplit;
// 1, 2, 5 or 10; 0 for a mantissa outside [1, 10).
extern int StepMultiplier;

// 10^p, exact while 10^|p| fits the significand (|p| <= 27), else within an ulp.
Extended PowerOfTen(int p);

// Splits split.value into a mantissa in [1, 10) (keeping the value's sign) and its exponent;
// 0 splits into 0 and 0.
void SplitDecade(TStepSplit& split);

// The rounded multiplier of a mantissa: 1, 2, 5 or 10, or 0 outside [1, 10).
void NiceMantissa(const TStepSplit& split, int& multiplier);

// Sets GridStep to a fifth of the span rounded to 1, 2, 5 or 10 times a power of ten;
// first is a multiple of the step below min, last the first multiple at or above max.
void NiceStep(Extended min, Extended max, Extended& first, Extended& last);

enum class StepEnd { Inclusive, Exclusive };

// first, first + step, … while the value stays at or below (Inclusive) or below (Exclusive)
// last, a value within a billionth of a step of last counting as last. Ends early when a
// step no longer changes the value, and after kMaxGridSteps values, so a range a few ulps
// wide or a failed step can never hang the grid.
std::vector<Extended> GridSteps(Extended first, Extended last, Extended step, StepEnd end);

constexpr int kMaxGridSteps = 1000;
