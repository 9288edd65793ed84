#include "views/point_markers.h"

#include <array>

#include "platform/canvas.h"

void DrawTriangleMarker(platform::Canvas& canvas, int x, int y) {
    const QPoint penPos = canvas.PenPos();
    // Filled without the pen first, so the outline below decides every edge pixel.
    const platform::TPen pen = canvas.Pen;
    canvas.Pen.Style = platform::psClear;
    const std::array<QPoint, 3> corners = {QPoint(x - 4, y + 4), QPoint(x, y - 4), QPoint(x + 4, y + 4)};
    canvas.Polygon(corners);
    canvas.Pen = pen;
    // Both sides run down from the apex, so they round alike and mirror each other; the base
    // reaches one past its right corner, since a line leaves out its end pixel.
    canvas.MoveTo(x, y - 4);
    canvas.LineTo(x - 4, y + 4);
    canvas.MoveTo(x, y - 4);
    canvas.LineTo(x + 4, y + 4);
    canvas.MoveTo(x - 4, y + 4);
    canvas.LineTo(x + 5, y + 4);
    canvas.MoveTo(penPos.x(), penPos.y());
}

void DrawCrossMarker(platform::Canvas& canvas, int x, int y) {
    // One pixel beyond the symmetric 4, because a line leaves out its last pixel.
    canvas.MoveTo(x - 4, y - 4);
    canvas.LineTo(x + 4, y + 5);
    canvas.MoveTo(x - 4, y + 4);
    canvas.LineTo(x + 4, y - 5);
}

bool DrawShapeMarker(platform::Canvas& canvas, TPunkteModus marker, int x, int y) {
    switch (marker) {
        case bmKreise:
            canvas.Ellipse(x - 4, y - 4, x + 4, y + 4);
            return true;
        case bmDreiecke:
            DrawTriangleMarker(canvas, x, y);
            return true;
        case bmQuadrate:
            canvas.Rectangle(x - 4, y - 4, x + 4, y + 4);
            return true;
        case bmKreuz:
            DrawCrossMarker(canvas, x, y);
            return true;
        case bmQuadratKreuz:
            // One row lower than the square, down to the cross's last row.
            canvas.Rectangle(x - 4, y - 4, x + 4, y + 5);
            DrawCrossMarker(canvas, x, y);
            return true;
        default:
            return false;
    }
}
