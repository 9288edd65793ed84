#pragma once

#include <cstdint>
#include <stdexcept>

namespace platform {

// Long work the user cancelled: whatever it made so far is dropped, and nothing is reported.
class EWorkCancelled : public std::runtime_error {
public:
    EWorkCancelled() : std::runtime_error("The work was cancelled.") {}
};

// What the window shows of long work (platform/progress.h). The work's loops report to it
// through the functions below, whichever layer they are in.
class WorkShown {
public:
    virtual ~WorkShown() = default;
    virtual void Steps(std::uint64_t total) = 0;
    virtual void StepsDone(std::uint64_t count) = 0;
    virtual void EndCancellable() = 0;

protected:
    WorkShown() = default;
    WorkShown(const WorkShown&) = default;
    WorkShown& operator=(const WorkShown&) = default;
};

// The shown work, or none; the indicator sets itself while it lives.
WorkShown* ShownWork();
void SetShownWork(WorkShown* shown);

// The steps of the work ahead; a new stage of the work counts from nothing again.
void WorkSteps(std::uint64_t total);
// Steps done; raises EWorkCancelled once the user cancelled work that may still be dropped.
// Without work shown it does nothing.
void StepDone(std::uint64_t count = 1);
// What the work does from here on cannot be dropped any more (the old document is gone):
// Cancel goes.
void WorkNoLongerCancellable();

}  // namespace platform
