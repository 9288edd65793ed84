/*
 * Fills rectangles with two-colour gradients through the canvas's QPainter and chooses at start
 * which fill GradientFillProc calls. Both fills paint with Source composition, so colours replace
 * what lies beneath, and both restore the painter state afterwards.
 */
#include "views/gradient_fill.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#include "platform/canvas.h"

// The fallback is in use until InitGradientFill runs.
TGradientFillProc GradientFillProc = FillGradientFallback;

namespace {

QColor VertexColor(const TRIVERTEX& vertex) {
    // Keeps the high byte of each 16-bit channel: 0xFF80 becomes 0xFF.
    return QColor(vertex.Red >> 8, vertex.Green >> 8, vertex.Blue >> 8);
}

}  // namespace

bool GradientFill(platform::Canvas& canvas, std::span<const TRIVERTEX> vertices,
                  std::span<const GRADIENT_RECT> mesh, std::uint32_t mode) {
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return false;
    for (const GRADIENT_RECT& rect : mesh) {
        // Every index is checked before anything is painted, so a bad mesh leaves the canvas
        // untouched.
        if (rect.UpperLeft >= vertices.size() || rect.LowerRight >= vertices.size()) return false;
    }
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const GRADIENT_RECT& rect : mesh) {
        const TRIVERTEX& from = vertices[rect.UpperLeft];
        const TRIVERTEX& to = vertices[rect.LowerRight];
        // A QRect built from two points includes both, hence the −1. Vertices (10,20) and (30,40),
        // in either order, fill columns 10..29 and rows 20..39.
        const QRect area(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                         QPoint(std::max(from.x, to.x) - 1, std::max(from.y, to.y) - 1));
        // The colours sit at their vertices, whichever of the two is named first.
        QLinearGradient gradient = mode == GRADIENT_FILL_RECT_H ? QLinearGradient(from.x, 0, to.x, 0)
                                                                : QLinearGradient(0, from.y, 0, to.y);
        gradient.setColorAt(0, VertexColor(from));
        gradient.setColorAt(1, VertexColor(to));
        painter.fillRect(area, gradient);
    }
    painter.restore();
    return true;
}

bool FillGradientFallback(platform::Canvas& canvas, std::span<const TRIVERTEX> vertices,
                          std::span<const GRADIENT_RECT> /*mesh*/, std::uint32_t /*mode*/) {
    if (vertices.size() < 2) return false;
    // Only the first two vertices are read, without ordering them, so the second must be the
    // right-bottom corner for a non-empty fill.
    const QRect area(QPoint(vertices[0].x, vertices[0].y), QPoint(vertices[1].x - 1, vertices[1].y - 1));
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::white);
    painter.restore();
    return true;
}

void InitGradientFill() {
    // A 1×1 raster image's paint engine is probed, and its answer fixes GradientFillProc for every
    // later call.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    const bool drawsGradients = painter.paintEngine()->hasFeature(QPaintEngine::LinearGradientFill);
    GradientFillProc = drawsGradients ? GradientFill : FillGradientFallback;
}
