/*
 * Holds the process-wide hooks and the path of each message: counted, translated, then answered by
 * the test hook, the desktop's window or the error output, in that order. Termination and the
 * event loop share two flags, so an end asked for before the loop starts is kept and returned by
 * RunEventLoop without entering the loop.
 */
#include "platform/hooks.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Only grows; callers compare two readings to learn that a window was shown in between.
std::uint64_t modalWindowsShown = 0;
bool eventLoopRunning = false;
// An end asked for before the event loop ran, which Qt's exit would let pass unheard.
std::optional<int> endBeforeEventLoop;

// A function-local static is built on first use, so it exists whatever order static objects start
// in.
std::function<int(const MessageRequest&)>& MessageBoxWindow() {
    static std::function<int(const MessageRequest&)> window;
    return window;
}

std::function<std::string(const std::string&)>& MessageTranslator() {
    static std::function<std::string(const std::string&)> translator;
    return translator;
}

}  // namespace

Hooks& TestHooks() {
    static Hooks hooks;
    return hooks;
}

// The current hooks are copied out before the new ones replace them, so nested scopes restore in
// reverse order.
ScopedHooks::ScopedHooks(Hooks hooks) : saved_(TestHooks()) { TestHooks() = std::move(hooks); }

ScopedHooks::~ScopedHooks() { TestHooks() = std::move(saved_); }

void SetMessageBoxWindow(std::function<int(const MessageRequest& request)> window) {
    MessageBoxWindow() = std::move(window);
}

std::uint64_t ModalWindowsShown() { return modalWindowsShown; }

void CountModalWindow() { ++modalWindowsShown; }

void SetMessageTranslator(std::function<std::string(const std::string& text)> translator) {
    MessageTranslator() = std::move(translator);
}

int ShowMessageBox(const MessageRequest& shown) {
    // Counted before any hook answers, so a test's answered message counts too.
    CountModalWindow();
    // A copy, so translation changes only what is shown, not the caller's request.
    MessageRequest request = shown;
    if (MessageTranslator()) request.text = MessageTranslator()(request.text);
    if (TestHooks().message) return TestHooks().message(request);
    if (MessageBoxWindow()) return MessageBoxWindow()(request);
    // Without a desktop (a program on the document alone) the message still reaches someone.
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return mrOk;
}

void ShowMessage(const std::string& text) {
    ShowMessageBox(
        {QCoreApplication::applicationName().toStdString(), text, MessageIcon::None, MessageButtons::Ok});
}

void TerminateProgram(int code) {
    if (TestHooks().terminate) {
        TestHooks().terminate(code);
        return;
    }
    if (!eventLoopRunning) endBeforeEventLoop = code;
    QCoreApplication::exit(code);
}

int RunEventLoop() {
    // The kept code is cleared as it is returned, so a later call runs the loop as usual.
    if (endBeforeEventLoop) return *std::exchange(endBeforeEventLoop, std::nullopt);
    eventLoopRunning = true;
    const int code = QCoreApplication::exec();
    eventLoopRunning = false;
    return code;
}

}  // namespace platform
