#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/hooks.h"
#include "platform/version_info.h"

namespace platform {

bool OpenDocument(const std::string& path) {
    if (TestHooks().shellOpen) return TestHooks().shellOpen(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool OpenAddress(const std::string& address) {
    if (TestHooks().shellOpen) return TestHooks().shellOpen(address);
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

std::array<std::uint16_t, 4> ProgramFileVersion() { return {CW_VERSION_MAJOR, CW_VERSION_MINOR, CW_VERSION_PATCH, CW_VERSION_BUILD}; }

}  // namespace platform
