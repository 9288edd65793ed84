// Navigation of a plot window: the arrow steps, the slider steps and the wheel. Every step
// changes the main window's ranges, whichever window's control was used.
#include <cmath>
#include <string>

#include "model/range_sentinels.h"
#include "platform/number_text.h"
#include "views/main_window_requests.h"
#include "views/pan_zoom.h"
#include "views/plot_window.h"
#include "views/slider.h"
#include "views/view_requests.h"
#include "views/view_state.h"

namespace {

constexpr Extended kArrowLinearFactor = 0.2L;
constexpr Extended kArrowLogFactor = 5;
constexpr int kSliderRest = 5000;

// The slider position as a zoom factor (0.1 at 0, 1 at rest, 10 at the top) or a pan offset
// (-4 to +4 spans), shown in the overview window.
void TakeSliderPosition(int value) {
    if (ZoomMode) {
        // 0.1 * 100^(value / 10000) as an exact power of ten: exactly 1 at rest.
        ZoomFactor = std::pow(10.0L, (value - kSliderRest) / 5000.0L);
        ShowZoomText(std::to_string(static_cast<long long>(std::nearbyint(100 / ZoomFactor))) + "%");
    } else {
        PanOffset = (value - kSliderRest) / 1250.0L;
        ShowZoomText(platform::FormatGeneral(PanOffset));
    }
}

Extended SliderFactor() { return ZoomMode ? (1 - ZoomFactor) / 2 : PanOffset; }

// A slider step on a logarithmic axis works on decades about the logarithmic centre, as its
// linear step works on the span: the interval step's factor is the reciprocal.
void SliderStepLog(Extended& lo, Extended& hi, Extended f) {
    if (f == 0) return;
    PanZoomLog(lo, hi, 1 / f);
}

}  // namespace

void TGenericForm::ArrowButtonupClick() { ArrowStepY(+1); }

void TGenericForm::ArrowButtonDownClick() { ArrowStepY(-1); }

void TGenericForm::ArrowButtonRightClick() { ArrowStepX(+1); }

void TGenericForm::ArrowButtonleftClick() { ArrowStepX(-1); }

void TGenericForm::ArrowStepY(int direction) {
    CurrentViewState().gridStatus = 0;
    const TGridtype grid = CurrentGridId();
    if (GridTypeRow(grid).y == TAxisScale::none || GridTypeRow(grid).polar) return;
    TPlotView& main = *MainView;
    if (HasLinearY(grid)) {
        PanZoomLinear(main.ymin, main.ymax, direction * kArrowLinearFactor);
    } else {
        Checkborder();
        PanZoomLog(main.ymin, main.ymax, direction * kArrowLogFactor);
    }
    ChangeScalemode(stuser);
    FinishNavigationStep();
}

void TGenericForm::ArrowStepX(int direction) {
    CurrentViewState().gridStatus = 0;
    const TGridtype grid = CurrentGridId();
    TPlotView& main = *MainView;
    if (HasLogX(grid)) {
        Checkborder();
        if (direction < 0 && !(main.phimin > 0)) {
            // Only a minimum some sample really had; without one the axis starts far down.
            main.phimin = main.xminpos > 0 && main.xminpos < kNoMinimum ? main.xminpos : kLogFloor;
        }
        PanZoomLog(main.phimin, main.phimax, direction * kArrowLogFactor);
    } else {
        PanZoomLinear(main.phimin, main.phimax, direction * kArrowLinearFactor);
    }
    if (!GridTypeRow(grid).polar) {
        main.xmin = main.phimin;
        main.xmax = main.phimax;
    }
    FinishNavigationStep();
}

void TGenericForm::FinishNavigationStep() {
    WipeImages();
    WriteRangeEdits();
    RecalcBothWindows();
}

void TGenericForm::Slider3ValueChange() { TakeSliderPosition(Slider3->value()); }

void TGenericForm::Slider4ValueChange() { TakeSliderPosition(Slider4->value()); }

void TGenericForm::Slider3MouseUp() {
    // A click without a drag sent no value change: the factor comes from the position now.
    TakeSliderPosition(Slider3->value());
    const Extended f = SliderFactor();
    ChangeScalemode(stglobal);
    const TGridtype grid = CurrentGridId();
    TPlotView& main = *MainView;
    if (GridTypeRow(grid).y == TAxisScale::linear) {
        PanZoomLinear(main.ymin, main.ymax, f);
    } else if (HasLogY(grid)) {
        Checkborder();
        SliderStepLog(main.ymin, main.ymax, f);
    }
    ShowZoomText(ZoomMode ? "100 %" : "0");
    ChangeScalemode(stuser);
    FinishNavigationStep();
    Slider3->SetValue(kSliderRest);
}

void TGenericForm::Slider4MouseUp() {
    TakeSliderPosition(Slider4->value());
    const Extended f = SliderFactor();
    ChangeScalemode(stglobal);
    CurrentViewState().gridStatus = 0;
    Checkborder();
    TPlotView& main = *MainView;
    if (HasLogX(CurrentGridId()))
        SliderStepLog(main.phimin, main.phimax, f);
    else
        PanZoomLinear(main.phimin, main.phimax, f);
    ShowZoomText(ZoomMode ? "100 %" : "0");
    FinishNavigationStep();
    Slider4->SetValue(kSliderRest);
}

void TGenericForm::FormMouseWheelUp() { WheelUnZoom(); }

void TGenericForm::FormMouseWheelDown() {
    EnablePreviewHelp(false);
    WheelZoom();
    EnablePreviewHelp(true);
}

void TGenericForm::WheelUnZoom() {
    ZoomFactor = 2;
    PanOffset = 0.8L;
    if (xmax < 1e195L) UnZoomMainWindow();
}

void TGenericForm::WheelZoom() {
    ZoomFactor = 0.5L;
    PanOffset = -0.8L;
    if (xmax > -1e195L) ZoomMainWindow();
}
