/*
 * Tests PanZoomLinear and PanZoomLog, which move both ends of a range by a factor: towards each
 * other while the global ZoomMode is set, and the same way otherwise. The fixture's destructor
 * clears ZoomMode so no test leaves it set for the next.
 */
#include "views/pan_zoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PanZoomTest : public ::testing::Test {
protected:
    ~PanZoomTest() override { ZoomMode = false; }
};

TEST_F(PanZoomTest, LinearStepsZoomPanAndExchange) {
    // Ends move by the factor times the span: zooming 0..10 by 0.2 gives 2..8, panning gives
    // 2..12, and a negative factor widens 2..8 to 0.8..9.2.
    const struct Case {
        bool zoom;
        Extended lo, hi, f;
        Extended wantLo, wantHi;
    } cases[] = {
        {true, 0, 10, 0.2L, 2, 8},
        {false, 0, 10, 0.2L, 2, 12},
        {true, 2, 8, -0.2L, 0.8L, 9.2L},
        {true, 0, 10, 0.6L, 4, 6},                 // (6, 4) before the exchange
        {true, 5, 5, 0.2L, 5 - 1e-8L, 5 + 1e-8L},  // exchanged as well
        {false, 5, 5, 0.2L, 5 + 1e-8L, 5 + 1e-8L},
    };
    for (const auto& c : cases) {
        ZoomMode = c.zoom;
        Extended lo = c.lo, hi = c.hi;
        PanZoomLinear(lo, hi, c.f);
        EXPECT_NEAR(static_cast<double>(lo), static_cast<double>(c.wantLo), 1e-15)
            << c.zoom << " " << c.lo << " " << c.f;
        EXPECT_NEAR(static_cast<double>(hi), static_cast<double>(c.wantHi), 1e-15)
            << c.zoom << " " << c.hi << " " << c.f;
    }
}

TEST_F(PanZoomTest, LogStepsMoveByDecades) {
    ZoomMode = true;
    Extended lo = 1, hi = 100000;
    // On a log range the factor divides the span in decades: 1..1e5 is 5 decades, so 5 moves each
    // end in by one decade.
    PanZoomLog(lo, hi, 5);
    EXPECT_NEAR(static_cast<double>(lo), 10, 1e-12);
    EXPECT_NEAR(static_cast<double>(hi), 10000, 1e-9);

    ZoomMode = false;
    lo = 1, hi = 100000;
    PanZoomLog(lo, hi, 5);  // q = 1 / 1.2 decade
    EXPECT_NEAR(static_cast<double>(std::log10(lo)), 1 / 1.2, 1e-12);
    EXPECT_NEAR(static_cast<double>(std::log10(hi)), 5 + 1 / 1.2, 1e-12);
}

TEST_F(PanZoomTest, LogStepReplacesNonPositiveEndsAndIgnoresAZeroFactor) {
    ZoomMode = false;
    Extended lo = 0, hi = -3;
    PanZoomLog(lo, hi, 1e30L);  // a negligible step shows the replaced ends
    EXPECT_NEAR(static_cast<double>(lo), 1e-20, 1e-30);
    EXPECT_NEAR(static_cast<double>(hi), 10, 1e-9);

    lo = 1, hi = 100;
    // A zero factor leaves both ends as they were.
    PanZoomLog(lo, hi, 0);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 100);
}

}  // namespace
