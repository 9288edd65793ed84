#pragma once

class PointList;
class TFktItem;
namespace platform {
class Canvas;
}

// Draws one point list of the item in its colour, pen style and width so that every pixel
// becomes the inverse of pen colour xor screen: drawing it twice restores the picture.
void DrawItemXor(TFktItem& item, platform::Canvas& canvas, PointList& points);
