/*
 * Draws and drives a slider widget that paints into its own image, MemDC, and copies it to the
 * screen. Paint redraws the track and then the thumb. DrawThumb alone handles a value change: it
 * restores the saved background under the old thumb from Bitmap, saves the background under the
 * new thumb and draws the thumb over it. Property setters only mark the image stale and request a
 * repaint. A left press on the thumb starts a drag, which maps the mouse's pixel shift onto the
 * value range.
 */
#include "views/slider.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "platform/qt_colors.h"

using platform::Canvas;
using platform::TRect;

namespace {

constexpr platform::TColor kDisabledThumb = 8421504;

// (span * displacement) div length in integers; a track no longer than its thumb moves nothing.
int Scaled(int span, int displacement, int length) {
    // A track no longer than the thumb, or a zero divisor, leaves the value unmoved.
    if (length <= 0) return 0;
    // The 64-bit product avoids int overflow for large ranges; division truncates toward zero.
    return static_cast<int>(static_cast<std::int64_t>(span) * displacement / length);
}

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// Reports whether the value changed, so setters repaint only on a real change.
template <typename T>
bool Store(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

TSlider::TSlider(QWidget* parent) : QWidget(parent) {
    // paintEvent always covers its area from MemDC, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(50, 200);
}

void TSlider::Invalidate() {
    // Makes the next paintEvent rebuild MemDC before copying it.
    paintPending_ = true;
    update();
}

void TSlider::SetTrackWidth(int width) {
    if (Store(fTrackWidth, width)) Invalidate();
}
void TSlider::SetOrientation(TSliderOrientation orientation) {
    if (Store(fOrientation, orientation)) Invalidate();
}
void TSlider::SetTrackColor(platform::TColor color) {
    if (Store(fTrackColor, color)) Invalidate();
}
void TSlider::SetThumbHeight(int height) {
    if (Store(fThumbHeight, height)) Invalidate();
}
void TSlider::SetThumbColor(platform::TColor color) {
    if (Store(fThumbColor, color)) Invalidate();
}
void TSlider::SetCtl3D(bool on) {
    if (Store(fCtl3D, on)) Invalidate();
}
void TSlider::SetColor(platform::TColor color) {
    if (Store(fColor, color)) Invalidate();
}

void TSlider::SetMinimum(int minimum) {
    if (minimum == fMin) return;
    fMin = minimum;
    // Raising the minimum pulls the value up with it, which fires OnValueChange.
    if (fValue < fMin) SetValue(fMin);
    Invalidate();
}

void TSlider::SetMaximum(int maximum) {
    if (maximum == fMax) return;
    fMax = maximum;
    if (fValue > fMax) SetValue(fMax);
    Invalidate();
}

void TSlider::SetValue(int value) {
    // The upper bound max(fMin, fMax) pins the value to fMin when the maximum lies below the
    // minimum.
    value = std::clamp(value, fMin, std::max(fMin, fMax));
    if (value == fValue) return;
    fValue = value;
    // The callback runs before the thumb is redrawn; an unchanged value fires nothing.
    if (OnValueChange) OnValueChange();
    DrawThumb();
}

void TSlider::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) Invalidate();
    QWidget::changeEvent(event);
}

void TSlider::paintEvent(QPaintEvent* event) {
    // A resize also forces a rebuild, since MemDC must match the widget's size.
    if (paintPending_ || MemDC.size() != size()) Paint();
    QPainter painter(this);
    painter.drawImage(event->rect(), MemDC, event->rect());
}

void TSlider::Paint() {
    paintPending_ = false;
    if (MemDC.size() != size()) {
        // A new surface holds nothing of the old thumb's background.
        MemDC = QImage(size(), QImage::Format_RGB32);
        Thumb.Left = -1;
    }
    // Bitmap holds the background under one thumb: full width by thumb height when vertical, thumb
    // height by full height when horizontal.
    const QSize bitmapSize =
        fOrientation == slVertical ? QSize(width(), fThumbHeight) : QSize(fThumbHeight, height());
    if (Bitmap.size() != bitmapSize) {
        Bitmap = QImage(bitmapSize, QImage::Format_RGB32);
        // Thumb.Left = -1 tells DrawThumb the saved background is unusable and must not be
        // restored.
        Thumb.Left = -1;
    }
    // The whole image is refilled, so any old thumb is wiped here and needs no restoring.
    MemDC.fill(platform::ToQColor(fColor));

    TRect track;
    if (fOrientation == slVertical) {
        track.Left = (width() - fTrackWidth) / 2;
        track.Right = track.Left + fTrackWidth;
        track.Bottom = height();
    } else {
        track.Top = (height() - fTrackWidth) / 2;
        track.Bottom = track.Top + fTrackWidth;
        track.Right = width();
    }
    {
        Canvas canvas(MemDC);
        canvas.Brush.Color = fTrackColor;
        // In 3D the track gets the highlight outline, then shadow lines over its left and top
        // edges.
        if (fCtl3D) {
            canvas.Pen.Color = platform::clBtnHighlight;
            canvas.Rectangle(track.Left, track.Top, track.Right, track.Bottom);
            canvas.Pen.Color = platform::clBtnShadow;
            canvas.MoveTo(track.Left, track.Bottom - 1);
            canvas.LineTo(track.Left, track.Top);
            canvas.LineTo(track.Right, track.Top);
        } else {
            canvas.FillRect(track);
        }
    }
    DrawThumb();
}

TRect TSlider::NewThumb() const {
    const int range = fMax - fMin;
    if (fOrientation == slVertical) {
        // Vertical sliders grow upward. E.g. height 200, thumb 20, value 50 in 0..100: d = 180 *
        // 50 / 100 = 90, so the thumb spans 90..110.
        const int d = range == 0 ? 0 : Scaled(height() - fThumbHeight, fValue - fMin, range);
        const int bottom = height() - d;
        return {0, bottom - fThumbHeight, width(), bottom};
    }
    const int d = range == 0 ? 0 : Scaled(width() - fThumbHeight, fValue - fMin, range);
    return {d, 0, d + fThumbHeight, height()};
}

void TSlider::DrawThumb() {
    if (MemDC.isNull()) return;  // nothing is drawn before the first paint
    const TRect thumb = NewThumb();
    QRect changed = ToQRect(thumb);
    {
        Canvas canvas(MemDC);
        // The old thumb's area is rebuilt from its thickness, fThumbHeight, so it matches Bitmap's
        // size.
        if (Thumb.Left != -1) {
            const QRect old = fOrientation == slVertical
                                  ? QRect(Thumb.Left, Thumb.Top, Thumb.Right - Thumb.Left, fThumbHeight)
                                  : QRect(Thumb.Left, Thumb.Top, fThumbHeight, Thumb.Bottom - Thumb.Top);
            canvas.Draw(old.left(), old.top(), Bitmap.copy(0, 0, old.width(), old.height()));
            changed |= old;
        }
        // The background is saved after the restore and before the thumb is drawn, so Bitmap never
        // holds a thumb.
        Bitmap = MemDC.copy(QRect(thumb.Left, thumb.Top, Bitmap.width(), Bitmap.height()));

        canvas.Brush.Color = isEnabled() ? fThumbColor : kDisabledThumb;
        canvas.Pen.Color = fCtl3D ? platform::clBtnHighlight : platform::clBlack;
        const auto [left, top, right, bottom] = thumb;
        if (fCtl3D) {
            canvas.Rectangle(left, top, right - 1, bottom - 1);
            canvas.Pen.Color = platform::clBtnShadow;
            canvas.MoveTo(left + 1, bottom - 3);
            canvas.LineTo(left + 1, top + 1);
            canvas.LineTo(right - 2, top + 1);
            canvas.MoveTo(left, bottom - 1);
            canvas.LineTo(right - 1, bottom - 1);
            canvas.LineTo(right - 1, top - 1);
        } else {
            canvas.Rectangle(left, top, right, bottom);
        }
    }
    // The rect is kept for the next restore and for hit tests on mouse press.
    Thumb = thumb;
    update(changed);
}

void TSlider::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    // Only a left press on the thumb starts a drag; a press elsewhere does not move the value.
    if (event->button() == Qt::LeftButton && ToQRect(Thumb).contains(p)) {
        capture = true;
        capturePoint = p;
        captureValue = fValue;
    }
    event->accept();
}

void TSlider::mouseReleaseEvent(QMouseEvent* event) {
    // OnMouseUp fires on release of any button, whether or not a drag was active.
    if (OnMouseUp) OnMouseUp();
    if (event->button() == Qt::LeftButton) capture = false;
    event->accept();
}

void TSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!capture) return;
    const QPoint p = event->position().toPoint();
    const int span = fMax - fMin;
    if (fOrientation == slVertical) {
        // The value is derived from the value at press plus the total shift, so rounding does not
        // pile up. With span 100 and track 180, moving 9 pixels up adds 100 * 9 / 180 = 5.
        SetValue(captureValue + Scaled(span, capturePoint.y() - p.y(), height() - fThumbHeight));
    } else {
        SetValue(captureValue + Scaled(span, p.x() - capturePoint.x(), width() - fThumbHeight));
    }
}
