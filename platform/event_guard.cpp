/*
 * Catches std::exception where it would otherwise leave a handler (a guarded call or Qt's event
 * dispatch) and shows it in an error box. The application object also hands message boxes to the
 * widget box as it is built.
 */
#include "platform/event_guard.h"

#include "platform/dialogs.h"
#include "platform/hooks.h"

namespace platform {

void ShowException(const std::exception& error) {
    std::string text = error.what();
    // The cast keeps bytes above 127 from comparing as negative. Only a last character sorting
    // above '.' gets one: "File not found" becomes "File not found.", while "Done!" stays as it
    // is, since '!' sorts below '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    ShowMessageBox(
        {QApplication::applicationName().toStdString(), text, MessageIcon::Error, MessageButtons::Ok});
}

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SetMessageBoxWindow(ExecMessageBox);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
        // The event counts as unhandled, and the loop goes on.
        return false;
    }
}

}  // namespace platform
