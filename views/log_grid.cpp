#include <cmath>
#include <string>

#include "views/grid_labels.h"
#include "views/grid_view.h"
#include "views/log_ticks.h"
#include "views/nice_steps.h"
#include "views/pixel_math.h"
#include "views/view_state.h"

namespace {

// The world value of a tick.
Extended TickValue(const TTickEntry& tick) { return PowerOfTen(tick.exponent) * tick.value; }

bool IsDecade(const TTickEntry& tick) { return tick.value == 1; }

// Each label names its own tick's value, so that no two lines read alike: across decades
// the mantissa with its decade (2.5E2), as the decade lines read (1E2); linear ticks, under
// a tenth of a decade, the value itself.
std::string TickLabel(const TTickEntry& tick, bool linear) {
    if (linear) return FormatGridGeneral(tick.value);
    return FormatGridGeneral(tick.value) + "E" + std::to_string(tick.exponent);
}

}  // namespace

void TGridView::BuildYLogGrid() {
    if (IsEmptyRange(ymin, ymax)) return;
    if (!(ymin > 0)) ymin = yminpos;
    const bool linear = BuildLogTicks(ymin, ymax);
    if (CurrentViewState().gridStatus > 0) return;
    const Extended s = iypxl / std::log10(ymax / ymin);

    for (const TTickEntry& tick : LogTickTable) {
        if (tick.value == 0) break;
        int iy = 0;
        if (!TruncPixel(std::log10(ymax / TickValue(tick)) * s + iyoff, iy)) continue;
        TLineitem item = HorizontalLine(iy, tick.color, lb_MainGrid, tick.style);
        item.LinieTextExt.TT = tick.labelled;
        SetYLabel(item, TickLabel(tick, linear));
        if (IsDecade(tick) && !linear) item.LinieTextExt.prio = 1;
        Gitterliste.push_back(item);
    }
}

void TGridView::BuildXLogGrid(platform::Canvas& canvas) {
    if (IsEmptyRange(xmin, xmax)) return;
    const bool linear = BuildLogTicks(xmin, xmax);
    if (CurrentViewState().gridStatus > 0) return;
    const Extended s = ixpxl / std::log10(xmax / xmin);

    for (const TTickEntry& tick : LogTickTable) {
        if (tick.value == 0) break;
        int ix = 0;
        if (!TruncPixel(std::log10(TickValue(tick) / xmin) * s + ixoff, ix)) continue;
        TLineitem item = VerticalLine(ix, tick.color, lb_MainGrid, tick.style);
        item.LinieTextExt.TT = tick.labelled;
        SetXLabel(canvas, item, TickLabel(tick, linear));
        if (IsDecade(tick) && !linear) item.LinieTextExt.prio = 1;
        Gitterliste.push_back(item);
    }
}
