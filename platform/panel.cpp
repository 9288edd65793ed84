/*
 * A raised framed panel that paints its caption centred over the frame's own drawing; setting the
 * caption asks for a repaint.
 */
#include "platform/panel.h"

#include <QPainter>

namespace platform {

Panel::Panel(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::Panel | QFrame::Raised); }

void Panel::SetCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.empty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, QString::fromStdString(caption_));
}

}  // namespace platform
