/*
 * Maps folder requests onto the platform: the program's own folder, and Qt's generic data location
 * for local application data.
 */
#include "model/program_folders.h"

#include <QStandardPaths>

#include "platform/folders.h"

std::string GetProgramFolder() { return platform::ProgramDir(); }

std::string GetSpecialFolder(int csidl) {
    // Every other shell number yields an empty path.
    if (csidl != kCsidlLocalAppData) return {};
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}
