#include <cmath>
#include <string>

#include "model/globals.h"
#include "views/grid_labels.h"
#include "views/grid_view.h"
#include "views/log_ticks.h"
#include "views/nice_steps.h"
#include "views/pixel_math.h"

namespace {

// The world value of a tick.
Extended TickValue(const TTickEntry& tick) { return PowerOfTen(tick.exponent) * tick.value; }

// Decade lines read 1E2 and so on; the others show their mantissa.
bool IsDecade(const TTickEntry& tick) { return tick.value == 1; }

std::string DecadeLabel(const TTickEntry& tick) { return "1E" + std::to_string(tick.exponent); }

}  // namespace

void TGridView::BuildYLogGrid() {
    if (IsEmptyRange(ymin, ymax)) return;
    if (!(ymin > 0)) ymin = yminpos;
    BuildLogTicks(ymin, ymax);
    if (ErrorNumber > 0) return;
    const Extended s = iypxl / std::log10(ymax / ymin);

    for (const TTickEntry& tick : LogTickTable) {
        if (tick.value == 0) break;
        int iy = 0;
        if (!TruncPixel(std::log10(ymax / TickValue(tick)) * s + iyoff, iy)) continue;
        TLineitem item = HorizontalLine(iy, tick.color, lb_MainGrid, tick.style);
        item.LinieTextExt.TT = tick.labelled;
        SetYLabel(item, IsDecade(tick) ? DecadeLabel(tick)
                                       : FittedTickLabel(FormatFixed(tick.value, 2, 1), TickValue(tick)));
        if (IsDecade(tick)) item.LinieTextExt.prio = 1;
        Gitterliste.push_back(item);
    }
}

void TGridView::BuildXLogGrid(platform::Canvas& canvas) {
    if (IsEmptyRange(xmin, xmax)) return;
    BuildLogTicks(xmin, xmax);
    if (ErrorNumber > 0) return;
    const Extended s = ixpxl / std::log10(xmax / xmin);

    for (const TTickEntry& tick : LogTickTable) {
        if (tick.value == 0) break;
        int ix = 0;
        if (!TruncPixel(std::log10(TickValue(tick) / xmin) * s + ixoff, ix)) continue;
        TLineitem item = VerticalLine(ix, tick.color, lb_MainGrid, tick.style);
        item.LinieTextExt.TT = tick.labelled;
        std::string text;
        if (IsDecade(tick)) {
            text = DecadeLabel(tick);
        } else if (tick.exponent == 0) {
            text = FittedTickLabel(FormatGridGeneral(tick.value), tick.value);
        } else {
            text = FittedTickLabel(FormatFixed(tick.value, 2, 1), TickValue(tick));
        }
        SetXLabel(canvas, item, text);
        if (IsDecade(tick)) item.LinieTextExt.prio = 1;
        Gitterliste.push_back(item);
    }
}
