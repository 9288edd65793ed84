#pragma once

class QPainter;
class QRect;

// The desktop's focus frame around rect's edge: every other pixel inverted, so it shows on
// any background and drawing it twice takes it away.
void DrawFocusFrame(QPainter& painter, const QRect& rect);
