/*
 * Passes each TComMessage that reaches the hidden window to the port's WindowMethod and reports it
 * handled; other events go to QObject.
 */
#include "plotter/com_window.h"

#include "platform/event_guard.h"
#include "plotter/com_port.h"

TComWindow::TComWindow(TComPort* port) : QObject(port), Port(port) {}

bool TComWindow::event(QEvent* event) {
    if (event->type() != TComMessage::kType) return QObject::event(event);
    const auto* message = static_cast<TComMessage*>(event);
    platform::Guarded([&] { Port->WindowMethod(message->Msg, message->WParam); });
    return true;
}
