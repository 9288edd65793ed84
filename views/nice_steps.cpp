#include "views/nice_steps.h"

#include <cmath>
#include <limits>

Extended GridStep = 0;
TStepSplit StepSplit;
int StepMultiplier = 0;

Extended PowerOfTen(int p) {
    // powl rounds negative powers off by an ulp; one division by the exact positive power
    // rounds correctly.
    if (p < 0 && p > -4900) return 1 / powl(10.0L, -p);
    return powl(10.0L, p);
}

namespace {

// |v| / 10^p with a single rounding where the power is exact.
Extended ScaleByDecades(Extended magnitude, int p) {
    if (p < 0 && p > -4900) return magnitude * powl(10.0L, -p);
    return magnitude / PowerOfTen(p);
}

}  // namespace

void SplitDecade(TStepSplit& split) {
    const Extended v = split.value;
    if (v == 0 || !std::isfinite(v)) {
        split.mantissa = v;
        split.exponent = 0;
        return;
    }
    int p = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    Extended m = ScaleByDecades(std::fabs(v), p);
    // log10 may land one off next to an exact power of ten; normalise both ways so 1000
    // splits into 1 and 3, never 10 and 2. A value within rounding of a power of ten may
    // scale to 10 one way and below 1 the other: it is that power.
    if (m >= 10) {
        m = ScaleByDecades(std::fabs(v), ++p);
        if (m < 1) m = 1;
    } else if (m < 1) {
        m = ScaleByDecades(std::fabs(v), --p);
        if (m >= 10) {
            m = 1;
            ++p;
        }
    }
    split.mantissa = v < 0 ? -m : m;
    split.exponent = p;
}

void NiceMantissa(const TStepSplit& split, int& multiplier) {
    const Extended m = split.mantissa;
    if (m >= 1 && m < 1.5L) {
        multiplier = 1;
    } else if (m >= 1.5L && m < 3) {
        multiplier = 2;
    } else if (m >= 3 && m < 7) {
        multiplier = 5;
    } else if (m >= 7 && m < 10) {
        multiplier = 10;
    } else {
        multiplier = 0;
    }
}

void NiceStep(Extended min, Extended max, Extended& first, Extended& last) {
    StepSplit.value = std::fabs(max - min) / 5;
    SplitDecade(StepSplit);
    NiceMantissa(StepSplit, StepMultiplier);
    GridStep = PowerOfTen(StepSplit.exponent) * StepMultiplier;
    // Any step the numbers hold serves, so a deep zoom keeps its grid; only an empty span has none.
    if (!(GridStep >= std::numeric_limits<Extended>::min())) GridStep = 1e-15L;

    first = std::trunc(min / GridStep) * GridStep - GridStep;
    if (first > min) first -= std::trunc((first - min) / GridStep) * GridStep;

    last = std::trunc(max / GridStep) * GridStep;
    for (int i = 0; last < max && i < kMaxGridSteps; ++i) {
        const Extended next = last + GridStep;
        if (next == last) break;
        last = next;
    }
}

std::vector<Extended> GridSteps(Extended first, Extended last, Extended step, StepEnd end) {
    // A value within rounding of last counts as last: 24 steps of 15 degrees end at 360
    // degrees whichever way the last bit of pi rounds.
    const Extended slack = std::fabs(step) * 1e-9L;
    std::vector<Extended> values;
    for (int i = 0; i < kMaxGridSteps; ++i) {
        // Multiplied, not summed, so a long run of steps gathers no rounding drift.
        const Extended v = first + i * step;
        if (end == StepEnd::Inclusive ? !(v <= last + slack) : !(v < last - slack)) break;
        if (!values.empty() && v == values.back()) break;
        values.push_back(v);
    }
    return values;
}
