/*
 * Tests the polar angle helpers. PointAngle(y, x) returns an angle in 0..2π, so (y -1, x 1) gives
 * 7π/4 rather than -π/4; when it fails it shows a message through the installed hooks and returns
 * 0. PolarAngleStep picks a grid step from the angular span, and AngleStep puts that step in
 * GridStep and leaves its range alone.
 */
#include "views/polar_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/hooks.h"
#include "views/nice_steps.h"

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kDegree = kPi / 180;

TEST(PointAngle, RunsFromZeroToTwoPi) {
    struct Case {
        Extended y, x, angle;
    };
    const Case cases[] = {
        {0, 1, 0}, {1, 0, kPi / 2}, {0, -1, kPi}, {-1, 0, 3 * kPi / 2}, {-1, 1, 7 * kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PointAngle(c.y, c.x), c.angle, 1e-18L)
            << "(" << static_cast<double>(c.x) << ", " << static_cast<double>(c.y) << ")";
    }
}

TEST(PointAngle, FailureShowsItsMessageAndGivesZero) {
    std::string shown;
    platform::Hooks hooks;
    hooks.message = [&](const platform::MessageRequest& request) {
        shown = request.text;
        return platform::mrOk;
    };
    // The hooks are installed only while scoped lives, and the message text is caught in shown.
    const platform::ScopedHooks scoped(hooks);
    EXPECT_EQ(PointAngle(NAN, 1), 0);
    EXPECT_EQ(shown, "!!arctan error!!!");
}

TEST(PolarAngleStep, StepsByTheSpan) {
    struct Case {
        Extended span, step;
    };
    // Spans of 15 degrees to just under π give 5 degrees, while π and 2π give 15. Spans of 5 to 14
    // degrees give 0.5 and 4 degrees gives 0.8. Zero, negative spans and 7 (beyond 2π) give 0.
    const Case cases[] = {
        {2 * kPi, 15 * kDegree},
        {kPi, 15 * kDegree},
        {kPi - 0.01L, 5 * kDegree},
        {15 * kDegree, 5 * kDegree},
        {14 * kDegree, 0.5L * kDegree},
        {5 * kDegree, 0.5L * kDegree},
        {4 * kDegree, 0.8L * kDegree},
        {0, 0},
        {-0.1L, 0},
        {7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PolarAngleStep(c.span), c.step, 1e-18L) << "span " << static_cast<double>(c.span);
    }
}

TEST(AngleStep, SetsTheStepAndKeepsTheRange) {
    Extended first = 0, last = 0;
    AngleStep(0.5L, 0.5L + kPi, first, last);
    EXPECT_NEAR(GridStep, 15 * kDegree, 1e-18L);
    EXPECT_EQ(first, 0.5L);
    EXPECT_EQ(last, 0.5L + kPi);
}

}  // namespace
