/*
 * Paints and drives a triangular push button. Each paint rebuilds the outer triangle from the
 * direction and current size, fills a 2-pixel black band along its edge, then fills an inset
 * coloured triangle whose outline changes with the down state. The outer region kept by that paint
 * is the hit test for presses. A left release on the widget rectangle after an accepted press, or
 * Space, Return or Enter, calls OnClick.
 */
#include "views/arrow_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "views/focus_frame.h"

using platform::Canvas;

namespace {

// The outer triangle of a direction; its corners sit 3 pixels inside the control.
std::array<QPoint, 3> OuterTriangle(TButtonDirection direction, int w, int h) {
    switch (direction) {
        case arwRIGHT:
            return {QPoint(3, 3), QPoint(w - 3, h / 2), QPoint(3, h - 3)};
        case arwDOWN:
            return {QPoint(w - 3, 3), QPoint(w / 2, h - 3), QPoint(3, 3)};
        case arwLEFT:
            return {QPoint(w - 3, 3), QPoint(w - 3, h - 3), QPoint(3, h / 2)};
        case arwUP:
            break;
    }
    // arwUP falls through to here, as does any value outside the four enumerators.
    return {QPoint(w / 2, 3), QPoint(w - 3, h - 3), QPoint(3, h - 3)};
}

// How far each corner moves in to give the coloured inner triangle.
std::array<QPoint, 3> InnerCorrections(TButtonDirection direction) {
    switch (direction) {
        case arwRIGHT:
            return {QPoint(2, 3), QPoint(-3, 0), QPoint(2, -3)};
        case arwDOWN:
            return {QPoint(-3, 2), QPoint(0, -3), QPoint(2, 2)};
        case arwLEFT:
            return {QPoint(-2, 3), QPoint(-2, -2), QPoint(3, 0)};
        case arwUP:
            break;
    }
    return {QPoint(0, 3), QPoint(-4, -2), QPoint(3, -2)};
}

// A polygon region filled alternately, sampled at whole pixel positions with the left edge of a
// span in and the right edge out, rows from the top vertex in and the bottom one out.
QRegion PolygonRegion(const std::array<QPoint, 3>& corners) {
    int top = corners[0].y(), bottom = corners[0].y();
    for (const QPoint& p : corners) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    QRegion region;
    std::vector<double> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const QPoint a = corners[i];
            const QPoint b = corners[(i + 1) % corners.size()];
            // Each edge is tested half-open, counting its upper end but not its lower one. A
            // shared vertex is therefore counted once, and a horizontal edge never adds a crossing
            // or divides by zero.
            if ((a.y() <= y && y < b.y()) || (b.y() <= y && y < a.y())) {
                crossings.push_back(a.x() +
                                    static_cast<double>(y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Taking the ceiling of both crossings puts the left edge in and the right edge out:
            // crossings 3.4 and 7.0 give columns 4 to 6, a span of 3 pixels.
            const int from = static_cast<int>(std::ceil(crossings[i]));
            const int to = static_cast<int>(std::ceil(crossings[i + 1]));
            if (from < to) region += QRect(from, y, to - from, 1);
        }
    }
    return region;
}

// The border of a region, w pixels wide and h high, inside the region.
QRegion RegionFrame(const QRegion& region, int w, int h) {
    // Only pixels whose neighbours w columns to each side and h rows above and below are also in
    // the region stay interior, so subtracting them leaves a band about w or h pixels wide.
    const QRegion interior = region & region.translated(w, 0) & region.translated(-w, 0) &
                             region.translated(0, h) & region.translated(0, -h);
    return region - interior;
}

void Edge(Canvas& canvas, platform::TColor color, QPoint from, QPoint to) {
    canvas.Pen.Color = color;
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
}

}  // namespace

TArrowButton::TArrowButton(QWidget* parent) : QWidget(parent) {
    resize(33, 33);
    // As a button of the desktop: reached by Tab, while a click leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
}

void TArrowButton::SetDirection(TButtonDirection direction) {
    if (direction == kDirection) return;
    kDirection = direction;
    update();
}

void TArrowButton::SetButtonColor(platform::TColor color) {
    if (color == kButtonColor) return;
    kButtonColor = color;
    update();
}

void TArrowButton::FreeRegion() { kRgn.reset(); }

void TArrowButton::paintEvent(QPaintEvent*) {
    {
        // The canvas is scoped so it is destroyed before the QPainter for the focus frame is
        // created on the same widget.
        Canvas canvas(*static_cast<QPaintDevice*>(this));
        Paint(canvas);
    }
    if (!hasFocus()) return;
    QPainter painter(this);
    DrawFocusFrame(painter, rect().adjusted(1, 1, -2, -2));
}

void TArrowButton::Paint(Canvas& canvas) {
    // The hit region follows a resize or direction change only once the widget has repainted.
    FreeRegion();
    kpnts = OuterTriangle(kDirection, width(), height());

    canvas.Brush.Color = platform::clBlack;
    canvas.Pen.Color = platform::clBlack;
    kRgn = PolygonRegion(kpnts);
    canvas.SetClipRegion(RegionFrame(*kRgn, 2, 2));
    canvas.FillRect({0, 0, width(), height()});
    canvas.ClearClip();

    const auto corrections = InnerCorrections(kDirection);
    // kpnts now holds the inner triangle that DrawEdges outlines: a 33x33 right arrow's corners
    // (3,3), (30,16) and (3,30) become (5,6), (27,16) and (5,27).
    for (std::size_t i = 0; i < kpnts.size(); ++i) kpnts[i] += corrections[i];
    canvas.Brush.Color = kButtonColor;
    canvas.Polygon(kpnts);

    DrawEdges(canvas);
}

void TArrowButton::DrawEdges(Canvas& canvas) {
    const auto& [p0, p1, p2] = kpnts;
    if (kButtonDown) {
        Edge(canvas, platform::clBlack, p0, p2);
        Edge(canvas, kButtonColor, p0, p1);
        Edge(canvas, kButtonColor, p1, p2);
    } else {
        Edge(canvas, platform::clBlack, p0, p1);
        Edge(canvas, platform::clBlack, p1, p2);
        Edge(canvas, platform::clWhite, p0, p2);
    }
}

void TArrowButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // An ignored press propagates to the parent, which shows around the triangle. Before the first
    // paint there is no region, so every press is ignored.
    if (!kRgn || !kRgn->contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    kButtonDown = true;
    update();  // the edges are redrawn pressed
    event->accept();
}

void TArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !kButtonDown) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    kButtonDown = false;
    update();
    event->accept();
    // The release is tested against the whole widget rectangle, not the triangle.
    if (rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

void TArrowButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A key clicks at once without setting the down state, so the edges are never drawn
            // pressed.
            event->accept();
            if (OnClick) OnClick();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TArrowButton::focusInEvent(QFocusEvent* event) {
    // The repaint adds or removes the focus frame that paintEvent draws.
    update();
    QWidget::focusInEvent(event);
}

void TArrowButton::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}
