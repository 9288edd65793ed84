#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace platform {

// Shows an exception the way the desktop's default error handler does: its text, with a
// full stop added unless the text already ends in one, in an error box titled with the
// application's name.
void ShowException(const std::exception& error);

// Runs an event handler; an exception it raises is shown and goes no further.
void Guarded(const std::function<void()>& handler);

// A slot that runs handler through Guarded, for connecting widgets' signals.
template <class Handler>
auto GuardedSlot(Handler handler) {
    return [handler] { Guarded(handler); };
}

// Keeps exceptions from crossing Qt's event loop, and shows messages in the desktop's box.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
