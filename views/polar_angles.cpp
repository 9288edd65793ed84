/*
 * Turns points into polar angles in [0, 2π) and picks the step between polar rays from the angle
 * span; AngleStep hands that step on through the shared GridStep.
 */
#include "views/polar_angles.h"

#include <cmath>
#include <numbers>

#include "platform/hooks.h"
#include "views/nice_steps.h"

namespace {
constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kDegree = kPi / 180;
}  // namespace

Extended PointAngle(Extended y, Extended x) {
    const Extended angle = std::atan2(y, x);
    if (!std::isfinite(angle)) {
        platform::ShowMessage("!!arctan error!!!");
        return 0;
    }
    // atan2 yields -π..π, so a negative angle gains 2π: -π/2 becomes 3π/2.
    return angle < 0 ? angle + 2 * kPi : angle;
}

Extended PolarAngleStep(Extended span) {
    if (span >= kPi && span <= 2 * kPi) return 15 * kDegree;
    if (span >= 15 * kDegree && span < kPi) return 5 * kDegree;
    if (span >= 5 * kDegree && span < 15 * kDegree) return 0.5L * kDegree;
    // Under 5 degrees the step is a fifth of the span, e.g. 2 degrees gives 0.4.
    if (span >= 0 && span < 5 * kDegree) return span / 5;
    return 0;
}

void AngleStep(Extended amin, Extended amax, Extended& first, Extended& last) {
    GridStep = PolarAngleStep(amax - amin);
    first = amin;
    last = amax;
}
