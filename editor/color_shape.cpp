/*
 * Paints the stored colour as a rectangle with a black outline, repaints whenever SetBrushColor
 * changes the colour, and emits MouseDown on any mouse press.
 */
#include "editor/color_shape.h"

#include <QPainter>

#include "platform/qt_colors.h"

TColorShape::TColorShape(QWidget* parent) : QWidget(parent) {}

void TColorShape::SetBrushColor(platform::TColor color) {
    brushColor_ = color;
    update();
}

void TColorShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(platform::ToQColor(brushColor_));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorShape::mousePressEvent(QMouseEvent*) { emit MouseDown(); }
