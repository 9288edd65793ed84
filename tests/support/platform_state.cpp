// The platform's hooks: a test that answers for the user leaves the real windows behind;
// the window frames learned from the desktop; the application's icon, which a started
// program sets; the folders the save dialogs remember.
#include <QGuiApplication>
#include <QIcon>

#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/window_frame.h"
#include "support/program_state.h"

namespace {

std::function<void()> SavePlatformState() {
    return [hooks = platform::TestHooks(), margins = platform::LearnedFrameMargins(),
            icon = QGuiApplication::windowIcon(), folders = platform::LastSaveFolders()] {
        platform::TestHooks() = hooks;
        platform::LastSaveFolders() = folders;
        platform::SetLearnedFrameMargins(margins);
        QGuiApplication::setWindowIcon(icon);
    };
}

const bool kept = KeepStateAcrossTests(SavePlatformState);

}  // namespace
