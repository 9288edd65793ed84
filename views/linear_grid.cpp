/*
 * Builds the main lines of linear axes: after a degenerate range is widened, NiceStep sets
 * GridStep and the first and last multiples, GridSteps walks them, and each value that lands on a
 * pixel inside the view becomes a solid labelled line. The line at zero gets the axis colour and
 * tag, and help lines between the steps come last.
 */
#include <cmath>

#include "views/degenerate_range.h"
#include "views/grid_labels.h"
#include "views/grid_view.h"
#include "views/nice_steps.h"

void TGridView::BuildYLinGrid() {
    if (IsEmptyRange(ymin, ymax)) return;
    // As the curve mapping does, so grid and curves share one range.
    WidenDegenerateRange(ymin, ymax);
    // Rows grow downwards: row(ymax) is iyoff and row(ymin) is iyoff + iypxl.
    Extended s = iypxl / (ymin - ymax);
    if (!std::isfinite(s)) {
        // No span survives in the number range: show the range an empty view shows.
        ymin = 0;
        ymax = 10;
        s = iypxl / (ymin - ymax);
    }
    Extended first = 0, last = 0;
    NiceStep(ymin, ymax, first, last);
    last += GridStep;

    const Extended span = ymax - ymin;
    const auto row = [&](Extended v) { return (v - ymax) * s + iyoff; };
    for (const Extended v : GridSteps(first, last, GridStep, StepEnd::Inclusive)) {
        int iy = 0;
        if (!RowInside(row(v), iy)) continue;
        // Zero within a billionth of the span counts as the axis; with a span of 10, any |v| below
        // 1e-8 does.
        const bool xAxis = std::fabs(v) < span * 1e-9L;
        TLineitem item = HorizontalLine(iy, xAxis ? GridColor1 : GridColor2, xAxis ? lb_xaxis : lb_MainGrid,
                                        platform::psSolid);
        SetYLabel(item, LinearAxisLabel(v, span));
        KeepMainLine(item);
    }
    AddHelpRows(first, last, row);
}

void TGridView::BuildXLinGrid(platform::Canvas& canvas) {
    if (IsEmptyRange(xmin, xmax)) return;
    Extended first = 0, last = 0;
    WidenDegenerateRange(xmin, xmax);
    NiceStep(xmin, xmax, first, last);
    const Extended span = xmax - xmin;
    // A span that is zero or NaN would break the division in column, so there is no grid.
    if (!(std::fabs(span) > 0)) return;

    const auto column = [&](Extended v) { return (v - xmin) / span * ixpxl + ixoff; };
    int count = 0;
    for (const Extended v : GridSteps(first, last, GridStep, StepEnd::Inclusive)) {
        // There are at most 100 main columns; past that the function returns without any help
        // columns.
        if (++count > 100) return;
        int ix = 0;
        if (!ColumnInside(column(v), ix)) continue;
        const bool yAxis = std::fabs(v) < span * 1e-9L;
        TLineitem item = VerticalLine(ix, yAxis ? GridColor1 : GridColor2, yAxis ? lb_yaxis : lb_MainGrid,
                                      platform::psSolid);
        SetXLabel(canvas, item, LinearAxisLabel(v, span));
        KeepMainLine(item);
    }
    AddHelpColumns(first, last, column);
}
