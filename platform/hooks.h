#pragma once

#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/colors.h"
#include "platform/drawing_types.h"

class QDialog;

namespace platform {

// Results of modal windows, with the desktop's numbers.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

enum class MessageIcon { None, Warning, Error, Information, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };

struct MessageRequest {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Long work (platform/progress.h) as it stands after a step.
struct ProgressState {
    std::string label;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    bool cancellable = false;
};
// A test's answer to a step: go on; show the indicator and let the windows repaint now, as
// half a second of work would; or press Cancel.
enum class ProgressAnswer { GoOn, Look, Cancel };

// Everything that would wait for the user or leave the program goes through here, so a
// test can answer in place of the user. A hook left empty shows the real window. The hooks
// and the messages need Qt Core only, so the document can show its messages; the windows
// that wait for the user are in platform/dialogs.h.
struct Hooks {
    // A modal window of the program's own (message window, dialogs): the answer is the
    // modal result. The dialog is fully built when the hook sees it.
    std::function<int(QDialog& dialog)> modal{};
    std::function<int(const MessageRequest& request)> message{};
    // File dialogs: an empty answer means cancelled. The filter is in Qt's form, as shown.
    std::function<std::optional<std::string>(const std::string& title, const std::string& filter,
                                             const std::string& initial)>
        openFile{};
    std::function<std::optional<std::string>(const std::string& title, const std::string& filter,
                                             const std::string& initial)>
        saveFile{};
    std::function<std::optional<TColor>(TColor initial)> chooseColor{};
    std::function<std::optional<TFont>(const TFont& initial)> chooseFont{};
    std::function<QSize()> screenSize{};
    std::function<void(int code)> terminate{};
    std::function<bool(const std::string& target)> shellOpen{};
    // Answers after every step of long work in place of the clock and the user.
    std::function<ProgressAnswer(const ProgressState& state)> progress{};
};

Hooks& TestHooks();

// Sets hooks for one test and puts the previous ones back when it ends.
class ScopedHooks {
public:
    explicit ScopedHooks(Hooks hooks);
    ~ScopedHooks();
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

private:
    Hooks saved_;
};

// Counts the modal windows and message boxes shown so far: while one is open, events reach
// the program, so what the windows show may have changed.
std::uint64_t ModalWindowsShown();
void CountModalWindow();
// A message box: the test's hook, else the desktop's window set below, else the error output.
int ShowMessageBox(const MessageRequest& request);
// The application object sets the desktop's message box; the document shows its messages
// without depending on widgets.
void SetMessageBoxWindow(std::function<int(const MessageRequest& request)> window);
// Every message box's text passes through the translator first: the document installs the
// interface's language.
void SetMessageTranslator(std::function<std::string(const std::string& text)> translator);
// The plain message box with only an OK button.
void ShowMessage(const std::string& text);
// Ends the program after the current event; a test's hook only records the wish. Asked for
// while the program starts (a window closed then), it ends the event loop as soon as that runs.
void TerminateProgram(int code = 0);
// The program's event loop, until the program is terminated.
int RunEventLoop();

}  // namespace platform
