// The view state the windows share below them.
#include "views/view_state.h"

#include "support/program_state.h"

namespace {

std::function<void()> SaveViewState() {
    return [state = CurrentViewState()] { CurrentViewState() = state; };
}

const bool kept = KeepStateAcrossTests(SaveViewState);

}  // namespace
