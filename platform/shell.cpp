/*
 * Opens paths and addresses on the desktop through Qt; when the test hooks hold a shellOpen, that
 * hook alone decides the result.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/hooks.h"

namespace platform {

bool OpenDocument(const std::string& path) {
    if (TestHooks().shellOpen) return TestHooks().shellOpen(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool OpenAddress(const std::string& address) {
    if (TestHooks().shellOpen) return TestHooks().shellOpen(address);
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // A text that parses only as a relative reference has no scheme and is refused.
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace platform
