/*
 * The port's event thread waits on the port for the masked events. For each batch it hands every
 * set bit, in event-table order, to TComPort::Notify, by one of three routes chosen from
 * SyncMethod at that batch: a queued call on the user-interface thread, one message per bit to the
 * hidden window, or a direct call on the event thread itself.
 */
#include "plotter/com_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/event_guard.h"
#include "plotter/com_port.h"
#include "plotter/com_window.h"

// One hand-over to another thread: the event thread waits until the work has run, or
// until Close stops the thread, so Close never waits on a thread that waits on it.
struct TComThread::Delivery {
    std::mutex Lock;
    std::condition_variable Changed;
    bool Ran = false;
    std::atomic<bool> Stopping = false;
};

TComThread::TComThread(TComPort* AOwner)
    : Owner(AOwner),
      Port(AOwner->Handle()),
      Waiter(AOwner->Handle(), AOwner->ReadBufSize(), AOwner->Transfers),
      Handoff(std::make_shared<Delivery>()) {
    for (const TEventRow& row : kEventTable) {
        // Builds the wait mask from the chosen events, e.g. evRxChar and evTxEmpty give 0x1 | 0x4
        // = 0x5.
        if (AOwner->Events()[row.Event]) EventMask |= row.MaskBit;
    }
    // Started last, so every member is set before the thread reads it.
    start();
}

TComThread::~TComThread() {
    // Stopping comes first: waiting first would hang while the thread blocks in Wait or in
    // Synchronize.
    StopThread();
    wait();
}

void TComThread::StopThread() {
    {
        // Stopping is set under the lock, so a Synchronize between its predicate check and its
        // wait cannot miss it.
        const std::lock_guard lock(Handoff->Lock);
        Handoff->Stopping = true;
    }
    Handoff->Changed.notify_all();
    StopEvent.Set();
}

void TComThread::Execute() {
    try {
        for (;;) {
            Mask = Waiter.Wait(EventMask, StopEvent);
            if (Mask == 0) break;
            DispatchEvents();
        }
    } catch (...) {
        // A handler that raised on this thread has no one to report to: the thread ends,
        // as a thread does on an exception it does not handle.
    }
    // Runs once the loop ends, also after an exception.
    platform::serial::Purge(Port, true, true);
}

void TComThread::DispatchEvents() {
    switch (Owner->SyncMethod()) {
        case smSynchronize:
            Synchronize(Owner, [owner = QPointer(Owner), mask = Mask](const Delivery& delivery) {
                for (const TEventRow& row : kEventTable) {
                    // Checked on each row: a destroyed port or a stop skips the rest of the batch.
                    if (!owner || delivery.Stopping) return;
                    if (mask & row.MaskBit) platform::Guarded([&] { owner->Notify(row.MaskBit); });
                }
            });
            break;
        case smWindow:
            SendEvents();
            break;
        case smNone:
            DoEvents();
            break;
    }
}

void TComThread::DoEvents() {
    for (const TEventRow& row : kEventTable) {
        if (Mask & row.MaskBit) Owner->Notify(row.MaskBit);
    }
}

void TComThread::SendEvents() {
    for (const TEventRow& row : kEventTable) {
        if (Handoff->Stopping) return;
        if (!(Mask & row.MaskBit)) continue;
        Synchronize(Owner->FWindow, [window = QPointer(Owner->FWindow), bit = row.MaskBit](const Delivery&) {
            TComMessage message(TComMessage::kMessage, bit);
            if (window) QCoreApplication::sendEvent(window, &message);
        });
    }
}

// Ran is reset before posting. The queued call holds Delivery by shared_ptr, so it can still run
// and mark Ran after this thread object is gone.
void TComThread::Synchronize(QObject* context, std::function<void(const Delivery&)> work) {
    {
        const std::lock_guard lock(Handoff->Lock);
        if (Handoff->Stopping) return;
        Handoff->Ran = false;
    }
    QMetaObject::invokeMethod(
        context,
        [delivery = Handoff, work = std::move(work)] {
            if (!delivery->Stopping) work(*delivery);
            {
                const std::lock_guard lock(delivery->Lock);
                delivery->Ran = true;
            }
            delivery->Changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(Handoff->Lock);
    Handoff->Changed.wait(lock, [this] { return Handoff->Ran || Handoff->Stopping; });
}
