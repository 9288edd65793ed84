#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/install_layout.h"

namespace platform {

namespace {

// The folder as the installer recorded it: the first Pelk/CurveWorkshop.conf along
// XDG_CONFIG_DIRS (Qt 6.4 looks only in its built-in folder for system settings).
std::string RecordedInstallDir() {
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

// The data folder below the desktop's standard data folders, as XDG_DATA_DIRS lists them.
std::string StandardInstallDir() {
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = "/usr/local/share:/usr/share";
    for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts)) {
        const QString folder = dir + "/" CW_DATA_FOLDER_NAME;
        if (QFileInfo(folder).isDir()) return folder.toStdString();
    }
    return {};
}

}  // namespace

std::string InstallDir() {
    // An installation carries its data beside the program, whatever its prefix; the desktop
    // starts it with no variables that could say where.
    const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" CW_DATA_FROM_PROGRAM);
    if (QFileInfo(beside).isDir()) return beside.toStdString() + "/";
    if (std::string recorded = RecordedInstallDir(); !recorded.empty()) return recorded;
    return StandardInstallDir();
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
