/*
 * Draws the dotted focus frame by XOR-ing white onto the edge pixels whose x + y is even. The
 * painter state is saved and restored around the drawing, so the caller's pen and mode survive.
 */
#include "views/focus_frame.h"

#include <QPainter>
#include <QRect>

namespace {

// The parity of x + y gives a checkerboard, so every other pixel along each edge is drawn.
void InvertIfDotted(QPainter& painter, int x, int y) {
    if (((x + y) & 1) == 0) painter.drawPoint(x, y);
}

}  // namespace

void DrawFocusFrame(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white inverts the pixel, and with antialiasing off each point touches exactly one
    // pixel.
    painter.setPen(QPen(Qt::white, 0));
    // Each pixel of the edge once: a pixel inverted twice would not show.
    for (int x = rect.left(); x <= rect.right(); ++x) {
        InvertIfDotted(painter, x, rect.top());
        // A one-row rectangle has top equal to bottom; drawing that row twice would invert it
        // back.
        if (rect.bottom() != rect.top()) InvertIfDotted(painter, x, rect.bottom());
    }
    // Side rows skip the top and bottom, which the first loop already drew.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        InvertIfDotted(painter, rect.left(), y);
        if (rect.right() != rect.left()) InvertIfDotted(painter, rect.right(), y);
    }
    painter.restore();
}
