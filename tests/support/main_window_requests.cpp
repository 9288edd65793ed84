// The requests the main window and the preferences install when a test makes them.
#include "views/main_window_requests.h"

#include "support/program_state.h"

namespace {

std::function<void()> SaveMainWindowRequests() {
    return [requests = InstalledMainWindowRequests()] { InstalledMainWindowRequests() = requests; };
}

const bool kept = KeepStateAcrossTests(SaveMainWindowRequests);

}  // namespace
