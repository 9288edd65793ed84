/*
 * Forwards the work's progress reports to the one indicator registered through SetShownWork; while
 * none is registered, every report does nothing.
 */
#include "platform/work_steps.h"

namespace platform {
namespace {

WorkShown* shownWork = nullptr;

}  // namespace

WorkShown* ShownWork() { return shownWork; }

void SetShownWork(WorkShown* shown) { shownWork = shown; }

void WorkSteps(std::uint64_t total) {
    if (shownWork) shownWork->Steps(total);
}

void StepDone(std::uint64_t count) {
    if (shownWork) shownWork->StepsDone(count);
}

void WorkNoLongerCancellable() {
    if (shownWork) shownWork->EndCancellable();
}

}  // namespace platform
