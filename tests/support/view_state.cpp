// The view state the windows share below them, the requests they install there, and the
// plot views' program-wide values. Left out on purpose: LogMantissaTable and LogTickTable,
// which every logarithmic grid fills before it reads them (and which are 10,001 entries each).
#include "views/view_state.h"

#include "support/program_state.h"
#include "views/animation_resume_hook.h"
#include "views/curve_sampling.h"
#include "views/gradient_fill.h"
#include "views/nice_steps.h"
#include "views/pan_zoom.h"
#include "views/plot_view.h"
#include "views/plot_window.h"
#include "views/view_requests.h"

namespace {

std::function<void()> SaveViewState() {
    return [state = CurrentViewState(), requests = InstalledViewRequests(), printer = PrinterCanvas,
            gradient = GradientFillProc, mainView = MainView, zoomMode = ZoomMode, zoomFactor = ZoomFactor,
            panOffset = PanOffset, timer = AnimationTimer, playRight = AnimationPlayRight,
            hook = MouseHookHandle, prevYmin = PrevYmin, prevYmax = PrevYmax, gridStep = GridStep,
            split = StepSplit, multiplier = StepMultiplier] {
        CurrentViewState() = state;
        InstalledViewRequests() = requests;
        PrinterCanvas = printer;
        GradientFillProc = gradient;
        MainView = mainView;
        ZoomMode = zoomMode;
        ZoomFactor = zoomFactor;
        PanOffset = panOffset;
        AnimationTimer = timer;
        AnimationPlayRight = playRight;
        MouseHookHandle = hook;
        PrevYmin = prevYmin;
        PrevYmax = prevYmax;
        GridStep = gridStep;
        StepSplit = split;
        StepMultiplier = multiplier;
    };
}

const bool kept = KeepStateAcrossTests(SaveViewState);

}  // namespace
