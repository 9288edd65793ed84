#include "views/plot_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/event_guard.h"

TImage::TImage(QWidget* parent) : QWidget(parent), picture_(1, 1, QImage::Format_RGB32) {
    picture_.fill(Qt::white);
    setMouseTracking(true);
}

TImage::~TImage() = default;

platform::Canvas& TImage::Canvas() {
    update();  // whoever takes the canvas draws on the picture
    if (!canvas_) {
        canvas_ = std::make_unique<platform::Canvas>(picture_);
        canvas_->Pen = pen_;
        canvas_->Brush = brush_;
        canvas_->Font = font_;
    }
    return *canvas_;
}

void TImage::EndCanvas() {
    if (!canvas_) return;
    pen_ = canvas_->Pen;
    brush_ = canvas_->Brush;
    font_ = canvas_->Font;
    canvas_.reset();
}

void TImage::SetPictureSize(int width, int height, qreal ratio) {
    const QSize size(std::max(width, 1), std::max(height, 1));
    if (picture_.deviceIndependentSize() == QSizeF(size) && picture_.devicePixelRatio() == ratio) return;
    EndCanvas();
    // Qt has no empty image to draw on; a zero size keeps one pixel.
    picture_ = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::white);
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF area(event->rect());
    const qreal ratio = picture_.devicePixelRatio();
    painter.drawImage(area, picture_, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

// A handler's error is shown here: passed on through the toolkit's event dispatch it would
// leave the copies of the event made there behind.
void TImage::mouseDoubleClickEvent(QMouseEvent*) {
    platform::Guarded([this] {
        if (OnDblClick) OnDblClick();
    });
}
void TImage::mousePressEvent(QMouseEvent* event) {
    platform::Guarded([this, event] {
        if (OnMouseDown) OnMouseDown(*event);
    });
}
void TImage::mouseMoveEvent(QMouseEvent* event) {
    platform::Guarded([this, event] {
        if (OnMouseMove) OnMouseMove(*event);
    });
}
void TImage::mouseReleaseEvent(QMouseEvent* event) {
    platform::Guarded([this, event] {
        if (OnMouseUp) OnMouseUp(*event);
    });
}
void TImage::leaveEvent(QEvent*) {
    if (OnMouseLeave) OnMouseLeave();
}
