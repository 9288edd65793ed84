#include "model/globals.h"

#include "model/program_folders.h"
#include "platform/folders.h"
#include "platform/installation_guard.h"
#include "platform/text_file.h"

std::uint8_t Language = 0;
int ErrorNumber = 0;
std::string ProgramFolder;
// Every writer asks for the installation as the program knows it at that moment.
static const bool InstallationGuarded = (platform::SetUnwritableFolder([] { return ProgramFolder; }), true);
std::string UserDataFolder;
std::string CurrentFileName;
std::string ConfigFileName;
std::string HpglText;
bool SettingsFormFilled = false;
std::array<platform::TColor, 11> DefaultColors = {
    platform::RGB(1, 1, 1),     platform::RGB(0, 0, 0),     platform::RGB(0, 255, 0),
    platform::RGB(0, 0, 255),   platform::RGB(255, 0, 255), platform::RGB(192, 192, 192),
    platform::RGB(255, 0, 128), platform::RGB(64, 0, 128),  platform::RGB(128, 128, 64),
    platform::RGB(255, 255, 0), platform::RGB(0, 255, 255),
};
std::string XUnitText;
std::string YUnitText;
platform::StringList TableLines;

void AppendHPGL(const std::string& text) { HpglText += text; }

void InitGlobals() {
    ProgramFolder = GetProgramFolder();
    UserDataFolder = GetSpecialFolder(kCsidlLocalAppData) + "/CurveWorkshop/";
    // The parents too: unlike the desktop's local application data, ~/.local/share may
    // not exist yet on a fresh account.
    if (!platform::ForceDirectories(UserDataFolder)) {
        throw platform::EFileError("Cannot create the folder " + UserDataFolder);
    }
}
