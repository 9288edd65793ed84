#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

std::string InstallDir() {
    // Qt 6.4 looks only in its built-in folder for system settings; the desktop's rule is
    // the first Pelk/CurveWorkshop.conf along XDG_CONFIG_DIRS.
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty()) dirs = "/etc/xdg";
    for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts)) {
        const QString file = dir + "/Pelk/CurveWorkshop.conf";
        if (!QFileInfo::exists(file)) continue;
        const QSettings settings(file, QSettings::IniFormat);
        return settings.value("InstallDir").toString().toStdString();
    }
    return {};
}

std::string UserDataDir() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/CurveWorkshop/")
        .toStdString();
}

std::string DocumentsDir() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return (folder + "/").toStdString();
}

std::string ProgramDir() { return (QCoreApplication::applicationDirPath() + "/").toStdString(); }

bool ForceDirectories(const std::string& path) { return QDir().mkpath(QString::fromStdString(path)); }

}  // namespace platform
