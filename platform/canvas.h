#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/drawing_types.h"
#include "platform/qt_colors.h"

namespace platform {

// The pixel size of a font at 96 pixels per inch, rounded as the desktop rounds it.
int FontPixelSize(int points);
QFont ToQFont(const TFont& font);

// Drawing with the desktop's pixel rules on top of QPainter: a line leaves out its end
// pixel; rectangles, ellipses and fills leave out their right and bottom edge; pens wider
// than one pixel draw solid; dashed pens fill their gaps with a solid brush's colour; text
// is placed by its top-left corner. Pen, brush and font are read at every drawing call.
class Canvas {
public:
    explicit Canvas(QImage& image);
    explicit Canvas(QPaintDevice& device);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }
    void Polyline(std::span<const QPoint> points);
    void Polygon(std::span<const QPoint> points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Counter-clockwise along the ellipse in the box, from the ray through (x3, y3) to the
    // ray through (x4, y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Text is drawn over the picture whatever the pen's mode, as on the desktop.
    void TextOut(int x, int y, const std::string& text);
    // The text's outline filled in the font colour and the pen's mode, so that a not-xor pen
    // drawing it twice leaves the picture as it was.
    void TextOutInPenMode(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    void SetClipRegion(const QRegion& region);
    void ClearClip();
    void Draw(int x, int y, const QImage& image);

    QPainter& Painter() { return painter_; }

private:
    void ApplyPen();
    void ApplyBrush(bool fill);
    void ApplyFont();
    void ApplyMode();
    // The pixels of a thin solid line, appended to thinPixels_; DrawThinPixels draws them.
    void AddThinLine(QPoint from, QPoint to);
    void DrawThinPixels();
    bool ThinSolidPen() const;
    // On an image with more device pixels to each of its own, thin lines are left to the
    // painter, which draws them in the finer pixels; the desktop's pixel rules hold at 1.
    bool FinePixels() const { return painter_.device()->devicePixelRatio() > 1; }
    void DrawFineLines(std::span<const QPoint> points);
    bool PenVisible() const { return Pen.Style != psClear; }
    // The part of a large unfilled ellipse that crosses the device, as short chords.
    void DrawVisibleArcs(double cx, double cy, double a, double b);

    QImage* image_ = nullptr;
    QPainter painter_;
    QPoint penPos_;
    std::vector<QPoint> thinPixels_;  // kept between lines so drawing does not allocate
    std::vector<QRect> thinRuns_;
};

}  // namespace platform
