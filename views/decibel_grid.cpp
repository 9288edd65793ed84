/*
 * Builds the grid lines of decibel axes. Each bound becomes 20·log10 of itself, NiceStep picks the
 * first and last labelled dB values, and a row or column lambda maps each dB value back to a pixel
 * through the axis's pixels per decade. Main lines pass through KeepMainLine with a dB label, and
 * help lines reuse the same lambda.
 */
#include <cmath>

#include "views/grid_labels.h"
#include "views/grid_view.h"
#include "views/nice_steps.h"
#include "views/view_state.h"

void TGridView::BuildYdBGrid() {
    if (IsEmptyRange(ymin, ymax)) return;
    // A non-positive ymin has no logarithm, so yminpos is written into ymin itself before the
    // bounds are converted.
    if (!(ymin > 0)) ymin = yminpos;
    const Extended dmin = 20 * std::log10(ymin);
    const Extended dmax = 20 * std::log10(ymax);
    Extended first = 0, last = 0;
    NiceStep(dmin, dmax, first, last);
    // s is pixels per decade. For example, 0.01..100 spans 4 decades, so with iypxl 400 each
    // decade, or 20 dB, takes 100 rows.
    const Extended s = iypxl / std::log10(ymax / ymin);
    // With an exclusive end, a step landing exactly on last would be dropped; scaling a positive
    // last up by a thousandth keeps it.
    last *= 1.001L;

    const Extended zero = (dmax - dmin) * 1e-9L;
    // Rows count down from ymax at iyoff. With s = 100 and ymax = 100, 0 dB lands at (2 − 0)·100 +
    // iyoff.
    const auto row = [&](Extended d) { return (std::log10(ymax) - d / 20) * s + iyoff; };
    for (const Extended d : GridSteps(first, last, GridStep, StepEnd::Exclusive)) {
        int iy = 0;
        if (!RowInside(row(d), iy)) continue;
        // A value within a billionth of the dB span counts as 0 dB and gets the axis colour and
        // width only when iy lies in 0..iypxl.
        const bool zeroLine = std::fabs(d) < zero && 0 <= iy && iy <= iypxl;
        TLineitem item = HorizontalLine(iy, zeroLine ? GridColor1 : GridColor2,
                                        zeroLine ? lb_yaxis : lb_MainGrid, platform::psSolid);
        SetYLabel(item, (std::fabs(d) < zero ? "0" : FormatGridGeneral(d)) + " dB");
        KeepMainLine(item);
    }
    AddHelpRows(first, last, row);
}

void TGridView::BuildXdBGrid(platform::Canvas& canvas) {
    if (IsEmptyRange(xmin, xmax)) return;
    if (!(xmin > 0)) {
        // No logarithm exists for xmin here, so gridStatus becomes 7 and no x lines are built.
        CurrentViewState().gridStatus = 7;
        return;
    }
    const Extended dmin = 20 * std::log10(xmin);
    const Extended dmax = 20 * std::log10(xmax);
    Extended first = 0, last = 0;
    NiceStep(dmin, dmax, first, last);
    const Extended s = ixpxl / std::log10(xmax / xmin);

    const auto column = [&](Extended d) { return (d / 20 - std::log10(xmin)) * s + ixoff; };
    for (const Extended d : GridSteps(first, last, GridStep, StepEnd::Inclusive)) {
        int ix = 0;
        if (!ColumnInside(column(d), ix)) continue;
        // The axis colour uses a looser 1e-7 test than the 1e-9 "0" label test, so a value between
        // the two gets the axis colour with a numeric label.
        const bool zeroLine = std::fabs(d) < (dmax - dmin) * 1e-7L && 0 <= ix && ix <= ixpxl;
        TLineitem item = VerticalLine(ix, zeroLine ? GridColor1 : GridColor2,
                                      zeroLine ? lb_yaxis : lb_MainGrid, platform::psSolid);
        SetXLabel(canvas, item, std::fabs(d) < (dmax - dmin) * 1e-9L ? "0" : FormatGridGeneral(d) + " dB");
        KeepMainLine(item);
    }
    AddHelpColumns(first, last, column);
}
