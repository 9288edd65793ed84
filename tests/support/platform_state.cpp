// The platform's hooks: a test that answers for the user leaves the real windows behind;
// and the window frames learned from the desktop.
#include "platform/hooks.h"
#include "platform/window_frame.h"
#include "support/program_state.h"

namespace {

std::function<void()> SavePlatformState() {
    return [hooks = platform::TestHooks(), margins = platform::LearnedFrameMargins()] {
        platform::TestHooks() = hooks;
        platform::SetLearnedFrameMargins(margins);
    };
}

const bool kept = KeepStateAcrossTests(SavePlatformState);

}  // namespace
