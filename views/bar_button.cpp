/*
 * Paints the normal tool button, then, only while it has focus, a focus frame inset 2 pixels.
 */
#include "views/bar_button.h"

#include <QPainter>

#include "views/focus_frame.h"

TBarButton::TBarButton(QWidget* parent) : QToolButton(parent) { setFocusPolicy(Qt::TabFocus); }

void TBarButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    DrawFocusFrame(painter, rect().adjusted(2, 2, -3, -3));
}
