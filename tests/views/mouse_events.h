/*
 * Builds a QMouseEvent at a point in a widget's own coordinates and delivers it with
 * QApplication::sendEvent. Delivery is synchronous, so its effect can be checked as soon as the
 * call returns. Press, Release and Move are left-button shorthands for that one helper.
 */
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse events delivered straight to a widget, as the window system would.
inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton) {
    // A release reports no button still held, while a press or move reports the given button as
    // held; a move reports no button of its own, as in a drag.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void Press(QWidget& widget, QPoint at) { SendMouse(widget, QEvent::MouseButtonPress, at); }
inline void Release(QWidget& widget, QPoint at) { SendMouse(widget, QEvent::MouseButtonRelease, at); }
inline void Move(QWidget& widget, QPoint at) { SendMouse(widget, QEvent::MouseMove, at); }
