#include "shell/shell_helpers.h"

#include <QLabel>
#include <QToolButton>
#include <QUrl>

#include "platform/qt_colors.h"
#include "platform/shell.h"

namespace {

// A one-letter scheme is a drive letter, not an address.
bool IsAddress(const std::string& target) {
    const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1;
}

void PaintCaption(QLabel& label, platform::TColor color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, platform::ToQColor(color));
    label.setPalette(palette);
    label.repaint();
}

}  // namespace

bool OpenDocument(const std::string& target) {
    return IsAddress(target) ? platform::OpenAddress(target) : platform::OpenDocument(target);
}

bool OpenLinkLabel(QLabel& label) {
    PaintCaption(label, platform::RGB(255, 0, 0));
    const bool opened = OpenDocument(label.text().toStdString());
    PaintCaption(label, platform::RGB(128, 0, 128));
    return opened;
}

QToolButton* NewBarButton(QWidget* parent, const char* caption, const char* hint, bool checkable) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(checkable);
    return button;
}
