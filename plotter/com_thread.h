#pragma once

#include <QThread>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/serial_port.h"

class QObject;
class TComPort;

// Waits on the open port for the events the port asks for and hands them to its
// notification routines, in the order of the event table, by the port's SyncMethod.
class TComThread : public QThread {
    Q_OBJECT

public:
    // Starts watching at once.
    explicit TComThread(TComPort* AOwner);
    // Stops the thread and waits for it, also while it is handing events to the
    // user-interface thread.
    ~TComThread() override;

    // A write was queued: an empty output queue is an event again.
    void NoteWrite() { Waiter.NoteWrite(); }

protected:
    void run() override { Execute(); }

private:
    struct Delivery;

    void Execute();
    void StopThread();
    void DispatchEvents();
    void SendEvents();
    void DoEvents();
    // Runs work on the thread of context and waits until it has run or the thread is
    // being stopped, whichever comes first.
    void Synchronize(QObject* context, std::function<void(const Delivery&)> work);

    TComPort* Owner;
    int Port;
    std::uint32_t EventMask = 0;
    std::uint32_t Mask = 0;
    platform::serial::Signal StopEvent;
    platform::serial::EventWaiter Waiter;
    std::shared_ptr<Delivery> Handoff;
};
