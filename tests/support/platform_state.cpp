// The platform's hooks: a test that answers for the user leaves the real windows behind.
#include "platform/hooks.h"
#include "support/program_state.h"

namespace {

std::function<void()> SavePlatformState() {
    return [hooks = platform::TestHooks()] { platform::TestHooks() = hooks; };
}

const bool kept = KeepStateAcrossTests(SavePlatformState);

}  // namespace
