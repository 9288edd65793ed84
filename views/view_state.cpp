/*
 * Keeps the one program-wide ViewState, made on first use, and reads its grid type and view mode.
 */
#include "views/view_state.h"

ViewState& CurrentViewState() {
    static ViewState state;
    return state;
}

TGridtype CurrentGridId() { return CurrentViewState().gridId; }

TScale CurrentScaleMode() { return CurrentViewState().scalemode; }
