/*
 * Tests TruncPixel, OffsetPixel and TruncClampedPixel, which turn an Extended coordinate into an
 * int pixel by truncating towards zero. They return false and leave the pixel as it was when the
 * value is not finite or its pixel would not fit an int. ReferencePixel gives the expected
 * truncation through std::truncl. A seeded random sweep compares TruncPixel with it over binary
 * exponents from -70 to 70.
 */
#include "views/pixel_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
// 2^31 is one above the largest int, and its negation is the smallest int.
constexpr Extended kTwo31 = 2147483648.0L;

// What truncating a value to a pixel means: the whole part, when it is an int.
bool ReferencePixel(Extended value, int& pixel) {
    if (!std::isfinite(value)) return false;
    const Extended whole = std::truncl(value);
    if (whole < -kTwo31 || whole > kTwo31 - 1) return false;
    pixel = static_cast<int>(whole);
    return true;
}

TEST(PixelMathTest, TruncationAtTheEdgesOfTheIntRange) {
    // Truncation decides the fit: 2^31 - 0.5 truncates to the largest int and -2^31 - 0.5 to the
    // smallest, both passing, while 2^31 and -2^31 - 1 fail.
    struct Case {
        Extended value;
        bool ok;
        int pixel;
    } cases[] = {
        {0.0L, true, 0},
        {-0.0L, true, 0},
        {0.999L, true, 0},
        {-0.999L, true, 0},
        {std::nextafterl(3.0L, 0.0L), true, 2},
        {std::nextafterl(-3.0L, 0.0L), true, -2},
        {3.0L, true, 3},
        {-15.05L, true, -15},
        {std::numeric_limits<Extended>::denorm_min(), true, 0},
        {-std::numeric_limits<Extended>::min(), true, 0},
        {kTwo31 - 1, true, 2147483647},
        {kTwo31 - 0.5L, true, 2147483647},
        {kTwo31, false, 0},
        {-kTwo31, true, -2147483647 - 1},
        {-kTwo31 - 0.5L, true, -2147483647 - 1},
        {-kTwo31 - 1, false, 0},
        {0x1p62L, false, 0},
        {-0x1p70L, false, 0},
        {std::numeric_limits<Extended>::max(), false, 0},
        {kInf, false, 0},
        {-kInf, false, 0},
        {std::numeric_limits<Extended>::quiet_NaN(), false, 0},
    };
    for (const auto& c : cases) {
        // 77 marks an untouched output, which every failing case expects.
        int pixel = 77;
        EXPECT_EQ(TruncPixel(c.value, pixel), c.ok) << double(c.value);
        EXPECT_EQ(pixel, c.ok ? c.pixel : 77) << double(c.value);
    }
}

// Every exponent a pixel can have, with random significands, both signs, against the
// plain truncation of the library.
TEST(PixelMathTest, TruncationMatchesTheLibraryOverEveryScale) {
    std::mt19937_64 random(12);
    for (int exponent = -70; exponent <= 70; ++exponent) {
        for (int k = 0; k < 200; ++k) {
            const Extended fraction = 1 + static_cast<Extended>(random()) * 0x1p-64L;
            // The sign alternates with k, and exponents past 31 give magnitudes beyond the int
            // range, so both outcomes occur.
            const Extended value = std::ldexp(fraction, exponent) * (k % 2 ? -1 : 1);
            int want = 0;
            int got = 0;
            ASSERT_EQ(TruncPixel(value, got), ReferencePixel(value, want)) << double(value);
            ASSERT_EQ(got, want) << double(value);
        }
    }
}

TEST(PixelMathTest, OffsetIsAddedAfterTruncating) {
    // The offset is added to the truncated value: -15.05 becomes -15, then -5 with 10. A sum past
    // the int range fails, as 2^31 - 10 plus 10 does.
    struct Case {
        int offset;
        Extended value;
        bool ok;
        int pixel;
    } cases[] = {
        {10, -15.05L, true, -5},
        {10, 15.05L, true, 25},
        {-5, -0.5L, true, -5},
        {10, kTwo31 - 11, true, 2147483647},
        {10, kTwo31 - 10, false, 0},
        {-10, -kTwo31 + 10, true, -2147483647 - 1},
        {-10, -kTwo31 + 9, false, 0},
        // Far outside, whatever the offset.
        {-10, 0x1p62L, false, 0},
        {10, -0x1p80L, false, 0},
        {10, kInf, false, 0},
        {10, std::numeric_limits<Extended>::quiet_NaN(), false, 0},
    };
    for (const auto& c : cases) {
        int pixel = 77;
        EXPECT_EQ(OffsetPixel(c.offset, c.value, pixel), c.ok) << double(c.value);
        EXPECT_EQ(pixel, c.ok ? c.pixel : 77) << double(c.value);
    }
}

// Finite values far outside are held at 30000 or -30000 instead of failing, while minus infinity
// still fails.
TEST(PixelMathTest, ClampedTruncationHoldsFarPointsAtThirtyThousand) {
    struct Case {
        Extended value;
        bool ok;
        int pixel;
    } cases[] = {
        {1e30L, true, 30000},
        {-1e4000L, true, -30000},
        {29999.9L, true, 29999},
        {-kInf, false, 0},
    };
    for (const auto& c : cases) {
        int pixel = 77;
        EXPECT_EQ(TruncClampedPixel(c.value, pixel), c.ok) << double(c.value);
        EXPECT_EQ(pixel, c.ok ? c.pixel : 77) << double(c.value);
    }
}

}  // namespace
