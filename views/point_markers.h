#pragma once

#include "model/function_kinds.h"

namespace platform {
class Canvas;
}

// Point markers of the curves, in the canvas's current pen and brush.
void DrawTriangleMarker(platform::Canvas& canvas, int x, int y);
void DrawCrossMarker(platform::Canvas& canvas, int x, int y);
// One marker of a shape (circle, triangle, square, cross, square with a cross) centred on x, y,
// alike in the plot and in the curve-style dialog; false for a marker that is no shape.
bool DrawShapeMarker(platform::Canvas& canvas, TPunkteModus marker, int x, int y);
