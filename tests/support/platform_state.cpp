// The platform's hooks: a test that answers for the user leaves the real windows behind.
// The application's icon, which a started program sets.
#include <QGuiApplication>
#include <QIcon>

#include "platform/hooks.h"
#include "support/program_state.h"

namespace {

std::function<void()> SavePlatformState() {
    return [hooks = platform::TestHooks(), icon = QGuiApplication::windowIcon()] {
        platform::TestHooks() = hooks;
        QGuiApplication::setWindowIcon(icon);
    };
}

const bool kept = KeepStateAcrossTests(SavePlatformState);

}  // namespace
