#include "engine/remembered_trig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/fp_guard.h"

namespace {

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Angles drawn over many magnitudes, each asked for several times in a shuffled order and
// far more of them than the table holds: whatever was kept, evicted or shares a slot, every
// answer is the one <cmath> gives, and sin, cos and tan of one angle stay apart.
TEST(RememberedTrig, GivesTheLibrarysBitsWhateverWasAskedBefore) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> exponent(-30, 30);
    std::uniform_int_distribution<int> repeats(1, 4);
    std::vector<Extended> angles;
    for (int i = 0; i < 40000; ++i) {
        const Extended angle = std::copysign(std::pow(2.0L, exponent(random)), random() % 2 ? 1.0L : -1.0L);
        for (int r = repeats(random); r > 0; --r) angles.push_back(angle);
    }
    // The same points again, as a second window or the next item samples them.
    for (int i = 0; i < 200; ++i) angles.push_back(-10 + i * (20.0L / 199));
    for (int i = 0; i < 200; ++i) angles.push_back(-10 + i * (20.0L / 199));
    std::shuffle(angles.begin(), angles.end(), random);
    int wrong = 0;
    for (const Extended x : angles) {
        wrong += SameBits(RememberedSin(x), std::sin(x)) ? 0 : 1;
        wrong += SameBits(RememberedCos(x), std::cos(x)) ? 0 : 1;
        wrong += SameBits(RememberedTan(x), std::tan(x)) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

// An angle that is no number fails every time it is asked for, not only the first.
TEST(RememberedTrig, AFailingAngleFailsEachTime) {
    for (const Extended x : {std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity()}) {
        for (int time = 0; time < 2; ++time) {
            platform::FpGuard guard;
            EXPECT_TRUE(std::isnan(RememberedSin(x)));
            EXPECT_TRUE(guard.Failed()) << "sin, time " << time;
            platform::FpGuard cosGuard;
            EXPECT_TRUE(std::isnan(RememberedCos(x)));
            EXPECT_TRUE(cosGuard.Failed()) << "cos, time " << time;
        }
    }
}

}  // namespace
