// The platform's hooks: a test that answers for the user leaves the real windows behind;
// the window frames learned from the desktop; the application's icon, which a started
// program sets.
#include <QGuiApplication>
#include <QIcon>

#include "platform/hooks.h"
#include "platform/window_frame.h"
#include "support/program_state.h"

namespace {

std::function<void()> SavePlatformState() {
    return [hooks = platform::TestHooks(), margins = platform::LearnedFrameMargins(),
            icon = QGuiApplication::windowIcon()] {
        platform::TestHooks() = hooks;
        platform::SetLearnedFrameMargins(margins);
        QGuiApplication::setWindowIcon(icon);
    };
}

const bool kept = KeepStateAcrossTests(SavePlatformState);

}  // namespace
