// The view state the windows share below them, and the requests they install there.
#include "views/view_state.h"

#include "support/program_state.h"
#include "views/view_requests.h"

namespace {

std::function<void()> SaveViewState() {
    return [state = CurrentViewState(), requests = InstalledViewRequests()] {
        CurrentViewState() = state;
        InstalledViewRequests() = requests;
    };
}

const bool kept = KeepStateAcrossTests(SaveViewState);

}  // namespace
