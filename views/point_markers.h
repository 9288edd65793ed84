#pragma once

namespace platform {
class Canvas;
}

// Point markers of the curves, in the canvas's current pen and brush.
void DrawTriangleMarker(platform::Canvas& canvas, int x, int y);
void DrawCrossMarker(platform::Canvas& canvas, int x, int y);
