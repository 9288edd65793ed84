#include "views/pan_zoom.h"

#include <cmath>
#include <utility>

#include "model/range_sentinels.h"

bool ZoomMode = false;
Extended ZoomFactor = 0;
Extended PanOffset = 0;

void PanZoomLinear(Extended& lo, Extended& hi, Extended f) {
    const Extended d = hi - lo;
    // A collapsed interval still moves, so repeated steps can open it up again.
    const Extended step = std::fabs(d) <= 1e-8L ? 1e-8L : d * f;
    lo += step;
    hi = ZoomMode ? hi - step : hi + step;
    if (lo > hi) std::swap(lo, hi);
}

void PanZoomLog(Extended& lo, Extended& hi, Extended f) {
    if (f == 0) return;  // the step divides by f
    if (!(lo > 0)) lo = kLogFloor;
    if (!(hi > 0)) hi = 10;
    Extended q = std::log10(hi / lo) / f;
    if (ZoomMode) {
        hi /= std::pow(10.0L, q);
        lo *= std::pow(10.0L, q);
    } else {
        q /= 1.2L;
        hi *= std::pow(10.0L, q);
        lo *= std::pow(10.0L, q);
    }
}
