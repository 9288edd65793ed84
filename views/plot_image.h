#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/canvas.h"

class QMouseEvent;

// An image control: it shows its own bitmap, whose size is independent of the control's,
// and draws on it through a canvas whose pen, brush and font persist between drawings.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    const QImage& Picture() const { return picture_; }
    // A new bitmap of the size, white, as a fresh bitmap is; the canvas settings stay. At a
    // ratio above 1 it holds that many device pixels to each of its pixels, for a sharp
    // picture on a dense screen; the drawing goes on in its own pixels.
    void SetPictureSize(int width, int height, qreal ratio = 1);
    platform::Canvas& Canvas();

    std::function<void()> OnDblClick;
    std::function<void(QMouseEvent& event)> OnMouseDown;
    std::function<void(QMouseEvent& event)> OnMouseMove;
    std::function<void(QMouseEvent& event)> OnMouseUp;
    std::function<void()> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void EndCanvas();

    QImage picture_;
    std::unique_ptr<platform::Canvas> canvas_;
    platform::TPen pen_;
    platform::TBrush brush_;
    platform::TFont font_;
};
