#pragma once

#include <QEvent>
#include <QObject>
#include <cstdint>

class TComPort;

// The message that carries one event bit to the port's hidden window.
class TComMessage : public QEvent {
public:
    static constexpr int kMessage = 1033;  // the user message base + 9
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 9);

    TComMessage(int msg, std::uintptr_t wParam) : QEvent(kType), Msg(msg), WParam(wParam) {}

    int Msg;
    std::uintptr_t WParam;
};

// The hidden window of SyncMethod smWindow: lives on the user-interface thread and passes
// its messages to the port's WindowMethod.
class TComWindow : public QObject {
    Q_OBJECT

public:
    // Owned by the port, so it goes with the port at the latest.
    explicit TComWindow(TComPort* port);

    bool event(QEvent* event) override;

private:
    TComPort* Port;
};
