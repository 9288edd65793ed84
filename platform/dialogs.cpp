// The desktop's modal windows, each answered by its hook when a test set one.
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "platform/canvas.h"
#include "platform/file_filter.h"
#include "platform/font_dialog.h"
#include "platform/window_frame.h"

namespace platform {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::Icon ToQIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ToQButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

int FromQButton(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return mrOk;
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        default:
            return mrCancel;
    }
}

// When a modal window closes, the field the user was typing in gets the keyboard back, not
// whatever window the desktop activates next. It comes back as with its window, so a field
// that checks its text on leaving does not take this for being entered anew.
class FocusReturn {
public:
    FocusReturn() : field_(QApplication::focusWidget()) {}
    ~FocusReturn() {
        if (!field_ || !field_->isVisible()) return;
        field_->activateWindow();
        field_->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> field_;
};

}  // namespace

int ExecModal(QDialog& dialog) {
    CountModalWindow();
    const FocusReturn focus;
    if (TestHooks().modal) return TestHooks().modal(dialog);
    // Shown again, a dialog opens where it was last; placed anew by the desktop, it would
    // come one title bar lower each time.
    constexpr const char* kLastFrame = "cwLastFrame";
    if (const QVariant last = dialog.property(kLastFrame); last.isValid()) SetBounds(dialog, last.toRect());
    const int result = dialog.exec();
    dialog.setProperty(kLastFrame, Bounds(dialog));
    return result;
}

int ExecMessageBox(const MessageRequest& request) {
    const FocusReturn focus;
    QMessageBox box(ToQIcon(request.icon), Q(request.caption), Q(request.text), ToQButtons(request.buttons));
    return FromQButton(box.exec());
}

std::optional<std::string> PromptOpenFile(const std::string& title, const std::string& desktopFilter,
                                          const std::string& initial) {
    const std::string filter = QtFileFilter(desktopFilter);
    if (TestHooks().openFile) return TestHooks().openFile(title, filter, initial);
    const QString name = QFileDialog::getOpenFileName(nullptr, Q(title), Q(initial), Q(filter));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::map<std::string, std::string>& LastSaveFolders() {
    static std::map<std::string, std::string> folders;
    return folders;
}

namespace {

std::optional<std::string> AskSaveFile(const std::string& title, const std::string& filter,
                                       const std::string& initial, const std::string& defaultExtension) {
    if (TestHooks().saveFile) {
        std::optional<std::string> name = TestHooks().saveFile(title, filter, initial);
        if (name && !defaultExtension.empty() && QFileInfo(Q(*name)).suffix().isEmpty())
            *name += "." + defaultExtension;
        return name;
    }
    QFileDialog dialog(nullptr, Q(title), Q(initial), Q(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Q(defaultExtension));
    dialog.selectFile(Q(initial));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& desktopFilter,
                                          const std::string& initial, const std::string& defaultExtension) {
    std::string& lastFolder = LastSaveFolders()[defaultExtension];
    const std::optional<std::string> name = AskSaveFile(
        title, QtFileFilter(desktopFilter), initial.empty() ? lastFolder : initial, defaultExtension);
    if (name) lastFolder = QFileInfo(Q(*name)).absolutePath().toStdString() + "/";
    return name;
}

std::optional<TColor> PromptColor(TColor initial) {
    if (TestHooks().chooseColor) return TestHooks().chooseColor(initial);
    const QColor color = QColorDialog::getColor(ToQColor(initial));
    if (!color.isValid()) return std::nullopt;
    return FromQColor(color);
}

std::optional<TFont> PromptFont(const TFont& initial) {
    if (TestHooks().chooseFont) return TestHooks().chooseFont(initial);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, FontDialogStart(initial));
    if (!ok) return std::nullopt;
    return FontFromDialog(chosen, initial);
}

QSize ScreenSize() {
    if (TestHooks().screenSize) return TestHooks().screenSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(1024, 768);
}

}  // namespace platform
