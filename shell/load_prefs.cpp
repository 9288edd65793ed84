#include <QFileInfo>
#include <exception>

#include "editor/message_window.h"
#include "model/globals.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/text_file.h"
#include "shell/config_file.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/startup.h"

namespace {

// A refused configuration is not taken; after its message the start goes on with the
// layout made for the screen.
void ReadStartConfiguration(const std::string& path) {
    if (!PrefForm->loadconfigfile(path)) PrefForm->TakeOverScreenLayout();
}

}  // namespace

void TMainForm::loadprefs() {
    const std::string userDefault = UserDefaultConfigFile();
    if (ConfigFileName.empty() && QFileInfo(QString::fromStdString(userDefault)).isFile())
        ConfigFileName = userDefault;
    if (!ConfigFileName.empty()) {
        try {
            ReadStartConfiguration(ConfigFileName);
        } catch (const std::exception& error) {
            // A missing file, or one the 8-bit text cannot hold, has no catalogue number: say
            // which one and why.
            platform::ShowException(error);
            PrefForm->TakeOverScreenLayout();
        }
    } else {
        const QSize screen = platform::ScreenSize();
        const std::string name = ConfigurationForScreen(screen.width(), screen.height());
        if (name.empty()) {
            platform::ShowMessage("unsupportet graphic resolution");
            PrefForm->TakeOverScreenLayout();
            return;
        }
        ConfigFileName = name;
        const std::string installed = InstalledConfigFile(name);
        try {
            ReadStartConfiguration(installed);
            // The lines as read: the windows are not laid out yet, so writing them now would
            // record their first bounds and a hidden main window instead of the configuration.
            platform::SaveToFile(PrefForm->SettingsList, UserDataFolder + name);
        } catch (const std::exception&) {
            platform::ShowMessage("no such file: " + installed);
            PrefForm->TakeOverScreenLayout();
            return;
        }
    }
    if (ErrorNumber != 0) ShowMeldung(Language, ErrorNumber, kButtonsOk);
}
