/*
 * Opens files and addresses with the desktop, treating text as an address only when it parses as a
 * URL with a scheme of two or more letters. A failed open shows the catalogue's message followed
 * by the target. Opening a label's caption repaints it before and after the attempt.
 */
#include "shell/shell_helpers.h"

#include <QLabel>
#include <QUrl>

#include "model/catalogue_numbers.h"
#include "model/message_catalog.h"
#include "platform/hooks.h"
#include "platform/qt_colors.h"
#include "platform/shell.h"

namespace {

// A one-letter scheme is a drive letter, not an address.
bool IsAddress(const std::string& target) {
    const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
    // "C:/a.fx" parses with scheme "c", one letter, so it opens as a file.
    return url.isValid() && url.scheme().size() > 1;
}

void PaintCaption(QLabel& label, platform::TColor color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, platform::ToQColor(color));
    label.setPalette(palette);
    // repaint rather than update paints the colour at once, before the opening call that follows
    // runs.
    label.repaint();
}

}  // namespace

bool OpenDocument(const std::string& target) {
    const bool opened = IsAddress(target) ? platform::OpenAddress(target) : platform::OpenDocument(target);
    if (!opened) ReportNotOpened(target);
    return opened;
}

void ReportNotOpened(const std::string& target) {
    std::string text;
    CatalogText(kNotOpenedText, text);
    platform::ShowMessage(text + "\n" + target);
}

bool OpenLinkLabel(QLabel& label) {
    PaintCaption(label, platform::RGB(255, 0, 0));
    const bool opened = OpenDocument(label.text().toStdString());
    PaintCaption(label, platform::RGB(128, 0, 128));
    return opened;
}
