// The desktop's modal windows, each answered by its hook when a test set one.
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>

#include "platform/canvas.h"
#include "platform/file_filter.h"
#include "platform/folders.h"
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

constexpr const char* kLastFrame = "cwLastFrame";
constexpr const char* kCentred = "cwCentred";

// A window kept above the others hides every window that is not: a modal window opened
// while one is up would lie under it and lock it. So it is kept above too while it is open.
class AboveStayOnTopWindows {
public:
    explicit AboveStayOnTopWindows(QWidget& window) : window_(&window) {
        if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other->isVisible() &&
                other->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
                raised_ = true;
                return;
            }
        }
    }
    ~AboveStayOnTopWindows() {
        if (raised_ && window_) window_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    }
    AboveStayOnTopWindows(const AboveStayOnTopWindows&) = delete;
    AboveStayOnTopWindows& operator=(const AboveStayOnTopWindows&) = delete;

private:
    QPointer<QWidget> window_;
    bool raised_ = false;
};

// Runs a desktop dialog modally, above any window kept on top.
int ExecAbove(QDialog& dialog) {
    const AboveStayOnTopWindows above(dialog);
    return dialog.exec();
}

}  // namespace

void OpenCentred(QDialog& dialog) { dialog.setProperty(kCentred, true); }

void PlaceDialog(QDialog& dialog) {
    // Shown again, a dialog opens where it was last, about the same middle since its size may
    // have changed; placed anew by the desktop, it would come one title bar lower each time.
    // Wherever it goes, its whole frame stands on the screen.
    QRect frame = FrameOfSize(dialog, dialog.pos());
    if (const QVariant last = dialog.property(kLastFrame); last.isValid())
        frame.moveCenter(last.toRect().center());
    else if (dialog.property(kCentred).toBool())
        frame.moveCenter(ScreenArea().center());
    else if (!dialog.testAttribute(Qt::WA_Moved))
        return;  // the desktop places it
    SetBounds(dialog, KeptOnArea(frame, ScreenArea()));
}

int ExecModal(QDialog& dialog) {
    CountModalWindow();
    const FocusReturn focus;
    PlaceDialog(dialog);
    // A test's answer comes while the window is placed as the user would see it.
    const AboveStayOnTopWindows above(dialog);
    const int result = TestHooks().modal ? TestHooks().modal(dialog) : dialog.exec();
    dialog.setProperty(kLastFrame, Bounds(dialog));
    return result;
}

int ExecMessageBox(const MessageRequest& request) {
    const FocusReturn focus;
    QMessageBox box(ToQIcon(request.icon), Q(request.caption), Q(request.text), ToQButtons(request.buttons));
    // A box as narrow as a short text gets its caption cut by the window manager: room for the
    // caption and the title bar's buttons keeps it whole.
    constexpr int kTitleBarButtons = 160;
    const int captionWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return FromQButton(ExecAbove(box));
}

std::optional<std::string> PromptOpenFile(const std::string& title, const std::string& desktopFilter,
                                          const std::string& initial) {
    const std::string filter = QtFileFilter(desktopFilter);
    if (TestHooks().openFile) return TestHooks().openFile(title, filter, initial);
    QFileDialog dialog(nullptr, Q(title), Q(initial), Q(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecAbove(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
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
    // The folder opens with the proposed name typed in, or none: a folder's own name there
    // would be taken for the file's.
    const QFileInfo proposed(Q(initial));
    QFileDialog dialog(nullptr, Q(title), proposed.path(), Q(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Q(defaultExtension));
    if (!proposed.fileName().isEmpty()) dialog.selectFile(proposed.fileName());
    if (ExecAbove(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::function<std::optional<std::string>(const std::string&)>& SaveNameRule() {
    static std::function<std::optional<std::string>(const std::string&)> rule;
    return rule;
}

}  // namespace

void SetSaveNameRule(std::function<std::optional<std::string>(const std::string& chosen)> rule) {
    SaveNameRule() = std::move(rule);
}

std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& desktopFilter,
                                          const std::string& initial, const std::string& defaultExtension) {
    std::string& lastFolder = LastSaveFolders()[defaultExtension];
    // A name without a folder goes where the last file of its kind went, or at first among
    // the user's documents, never in whatever folder the program was started from.
    const bool inFolder = initial.find('/') != std::string::npos;
    const std::string folder = lastFolder.empty() ? DocumentsDir() : lastFolder;
    std::optional<std::string> name = AskSaveFile(
        title, QtFileFilter(desktopFilter), inFolder ? initial : folder + initial, defaultExtension);
    if (name && SaveNameRule()) name = SaveNameRule()(*name);
    if (name) lastFolder = QFileInfo(Q(*name)).absolutePath().toStdString() + "/";
    return name;
}

std::optional<TColor> PromptColor(TColor initial) {
    if (TestHooks().chooseColor) return TestHooks().chooseColor(initial);
    QColorDialog dialog(ToQColor(initial));
    if (ExecAbove(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid()) return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

std::optional<TFont> PromptFont(const TFont& initial) {
    if (TestHooks().chooseFont) return TestHooks().chooseFont(initial);
    QFontDialog dialog(FontDialogStart(initial));
    if (ExecAbove(dialog) != QDialog::Accepted) return std::nullopt;
    return FontFromDialog(dialog.selectedFont(), initial);
}

QSize ScreenSize() {
    if (TestHooks().screenSize) return TestHooks().screenSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(1024, 768);
}

}  // namespace platform
