#include "views/point_markers.h"

#include <array>

#include "platform/canvas.h"

void DrawTriangleMarker(platform::Canvas& canvas, int x, int y) {
    const std::array<QPoint, 3> corners = {QPoint(x - 4, y + 4), QPoint(x, y - 4), QPoint(x + 4, y + 4)};
    canvas.Polygon(corners);
}

void DrawCrossMarker(platform::Canvas& canvas, int x, int y) {
    // One pixel beyond the symmetric 4, because a line leaves out its last pixel.
    canvas.MoveTo(x - 4, y - 4);
    canvas.LineTo(x + 4, y + 5);
    canvas.MoveTo(x - 4, y + 4);
    canvas.LineTo(x + 4, y - 5);
}
