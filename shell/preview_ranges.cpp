// The overview's ranges around the main view, and the main view's rectangle in it.
#include <cmath>

#include "model/range_sentinels.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/curve_sampling.h"
#include "views/plot_image.h"
#include "views/view_state.h"

namespace {

void WidenLinear(Extended mlo, Extended mhi, int factor, Extended& lo, Extended& hi) {
    const Extended d = (mhi - mlo) * factor;
    lo = mlo - d;
    hi = mhi + d;
}

// The same in decades, for logarithmic and decibel axes.
void WidenLog(Extended mlo, Extended mhi, int factor, Extended& lo, Extended& hi) {
    const Extended d = std::log(mhi / mlo) * factor;
    lo = std::exp(std::log(mlo) - d);
    hi = std::exp(std::log(mhi) + d);
}

}  // namespace

void TPreviewForm::uebersicht() {
    if (CurrentViewState().gridStatus > 0 || !MainView) return;  // a pending grid status keeps the ranges
    Checkborder();
    TPlotView& M = *MainView;
    // A logarithmic x axis needs a positive lower bound: the smallest positive sample. Until
    // one is known (none sampled yet on this axis) the bound Checkborder made stays, or the
    // overview's range becomes infinite and shows nothing. The overview widens from it but
    // leaves the main view's bound as the main window drew it (and Save writes it).
    auto guardedXmin = [&M] {
        return M.xmin < 1e-18L && M.xminpos > 0 && M.xminpos < kNoMinimum ? M.xminpos : M.xmin;
    };
    const TGridtype grid = CurrentGridId();
    if (GridTypeRow(grid).polar) {
        // Only the angles widen, by half the main view's span on each side.
        const Extended d = (M.phimax - M.phimin) / 2;
        phimin = M.phimin - d;
        phimax = M.phimax + d;
        return;
    }
    if (GridTypeRow(grid).y == TAxisScale::none) return;
    if (!HasLogX(grid) && !HasLogY(grid)) {
        WidenLinear(M.xmin, M.xmax, PreviewFactorX, xmin, xmax);
        WidenLinear(M.ymin, M.ymax, PreviewFactorY, ymin, ymax);
    } else if (!HasLogX(grid)) {
        PreviewFactorY = 1;
        WidenLinear(M.xmin, M.xmax, PreviewFactorX, xmin, xmax);
        WidenLog(M.ymin, M.ymax, PreviewFactorY, ymin, ymax);
    } else if (!HasLogY(grid)) {
        PreviewFactorX = PreviewFactorY = 1;
        WidenLog(guardedXmin(), M.xmax, PreviewFactorX, xmin, xmax);
        WidenLinear(M.ymin, M.ymax, PreviewFactorY, ymin, ymax);
    } else {
        WidenLog(guardedXmin(), M.xmax, PreviewFactorX, xmin, xmax);
        WidenLog(M.ymin, M.ymax, PreviewFactorY, ymin, ymax);
    }
    phimin = xmin;
    phimax = xmax;
}

void TPreviewForm::drawRedRect() {
    platform::Canvas& canvas = Image1->Canvas();
    canvas.Pen.Color = platform::clRed;
    canvas.Pen.Width = 2;
    canvas.Brush.Style = platform::bsClear;
    if (!MainView) return;
    Checkborder();
    const TPlotView& M = *MainView;
    const TPixelPoint lowerLeft = WorldToPixel(*this, M.xmin, M.ymin);
    const TPixelPoint upperRight = WorldToPixel(*this, M.xmax, M.ymax);
    if (!lowerLeft.valid || !upperRight.valid) return;
    Redrect = {lowerLeft.ix, upperRight.iy, upperRight.ix, lowerLeft.iy};
    // In the pen's current mode: while dragging it inverts, so a second drawing removes it.
    canvas.Rectangle(Redrect.Left, Redrect.Top, Redrect.Right, Redrect.Bottom);
}
