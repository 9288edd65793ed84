/*
 * Builds a 64-pixel white picture for each item kind: a gray frame (cartesian axes or a polar
 * grid) with a blue sample curve over it. KindPicture chooses the frame and the curve by name.
 * DrawCurve samples the curve, given in half-width units, and scales it onto the picture.
 */
#include "editor/kind_pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int kSize = 64;
// The picture's centre, 32 pixels, is the origin of every curve.
constexpr double kHalf = kSize / 2.0;

// A curve point in units of the picture's half width, y upwards.
using Curve = std::function<QPointF(double t)>;

void DrawAxes(QPainter& painter) {
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(QPointF(4, kHalf), QPointF(kSize - 4, kHalf));
    painter.drawLine(QPointF(kHalf, 4), QPointF(kHalf, kSize - 4));
}

void DrawPolarGrid(QPainter& painter) {
    painter.setPen(QPen(Qt::gray, 1));
    // Rings of 10, 20 and 28 pixels around the centre; 28 still fits inside the 4-pixel margin of
    // the axes.
    for (double r : {10.0, 20.0, 28.0}) painter.drawEllipse(QPointF(kHalf, kHalf), r, r);
    painter.drawLine(QPointF(4, kHalf), QPointF(kSize - 4, kHalf));
    painter.drawLine(QPointF(kHalf, 4), QPointF(kHalf, kSize - 4));
}

// Samples steps + 1 points, both ends included. Unit coordinates scale by kHalf - 6 = 26 pixels,
// with y flipped, so (1, 1) lands at pixel (58, 6).
void DrawCurve(QPainter& painter, const Curve& curve, double from, double to) {
    QPolygonF points;
    constexpr int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const QPointF p = curve(from + (to - from) * i / steps);
        points << QPointF(kHalf + p.x() * (kHalf - 6), kHalf - p.y() * (kHalf - 6));
    }
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawPolyline(points);
}

// Turns a radius and an angle in radians into a unit-space point for DrawCurve.
QPointF Polar(double r, double phi) { return {r * std::cos(phi), r * std::sin(phi)}; }

}  // namespace

QImage KindPicture(const std::string& name) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr double pi = std::numbers::pi;
    if (name == "Y") {
        DrawAxes(painter);
        DrawCurve(
            painter, [](double x) { return QPointF(x, 0.7 * std::sin(3 * x)); }, -1, 1);
    } else if (name == "XTYT") {
        DrawAxes(painter);
        DrawCurve(
            painter, [](double t) { return QPointF(std::sin(2 * t), std::sin(3 * t)); }, 0, 2 * pi);
    } else if (name == "FXY") {
        DrawAxes(painter);
        DrawCurve(
            painter, [](double t) { return QPointF(0.9 * std::cos(t), 0.5 * std::sin(t)); }, 0, 2 * pi);
    } else if (name == "R_PHI") {
        DrawPolarGrid(painter);
        // The radius grows from 0 to 1 over two turns, so the curve is a spiral that ends on the
        // outer edge.
        DrawCurve(
            painter, [](double phi) { return Polar(phi / (4 * pi), phi); }, 0, 4 * pi);
    } else if (name == "RTPHIT") {
        DrawPolarGrid(painter);
        DrawCurve(
            painter, [](double t) { return Polar(0.9 * std::cos(2 * t), t); }, 0, 2 * pi);
    } else if (name == "FPHIR") {
        DrawPolarGrid(painter);
        DrawCurve(
            painter, [](double phi) { return Polar(0.6 + 0.3 * std::cos(3 * phi), phi); }, 0, 2 * pi);
    } else {
        // An unknown name gives a null QImage, the empty image the header promises.
        painter.end();
        return {};
    }
    return image;
}
