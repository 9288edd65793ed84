#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int kScreenDpi = 96;

__extension__ using Int128 = __int128;

QVector<qreal> DashPattern(TPenStyle style) {
    switch (style) {
        case psDash:
            return {18, 6};
        case psDot:
            return {3, 3};
        case psDashDot:
            return {9, 6, 3, 6};
        case psDashDotDot:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

QPainter::CompositionMode CompositionFor(TPenMode mode) {
    switch (mode) {
        case pmNotXor:
            return QPainter::RasterOp_NotSourceXorDestination;
        case pmXor:
            return QPainter::RasterOp_SourceXorDestination;
        case pmNot:
            return QPainter::RasterOp_NotDestination;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The angle of the ray from the centre through p, counter-clockwise from three o'clock,
// on the ellipse's own scale.
qreal RayAngle(const QRectF& box, int x, int y) {
    const QPointF c = box.center();
    const qreal dx = (x - c.x()) / (box.width() / 2.0);
    const qreal dy = (c.y() - y) / (box.height() / 2.0);
    return std::atan2(dy, dx) * 180.0 / M_PI;
}

// The minor coordinate at step i of a line with `steps` steps and `delta` pixels across,
// on the exact line, rounded half away from the start. Wide must hold 2 * i * delta.
template <class Wide>
std::int64_t RoundedOffset(std::int64_t i, std::int64_t delta, std::int64_t steps) {
    const Wide twice = Wide{2} * i * delta;
    return static_cast<std::int64_t>((twice >= 0 ? twice + steps : twice - steps) / (Wide{2} * steps));
}

// The raster engine loses steep parts of ellipses past a radius of about 65,000 pixels
// and all of one wider than 2^31; beyond this size the visible arc is drawn as chords.
constexpr std::int64_t kLargestRasterEllipse = 32768;

// Lines up to this many pixels along and across need no more than 64 bits.
constexpr std::int64_t kNarrowLine = std::int64_t{1} << 30;

// Whether b lies one pixel from a along a row or a column, in the direction (dx, dy).
bool NextInRun(QPoint a, QPoint b, int dx, int dy) {
    return std::int64_t{b.x()} - a.x() == dx && std::int64_t{b.y()} - a.y() == dy;
}

// The pixels from a to b inclusive, whichever way the run goes.
QRect RunRect(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// One past the last pixel of the run from `first` on that steps by one pixel along a row
// or a column, always the same way.
std::size_t StraightRunEnd(const std::vector<QPoint>& pixels, std::size_t first) {
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        std::size_t end = first + 1;
        while (end < pixels.size() && NextInRun(pixels[end - 1], pixels[end], dx, dy)) ++end;
        if (end > first + 1) return end;
    }
    return first + 1;
}

}  // namespace

int FontPixelSize(int points) {
    return static_cast<int>(std::lround(static_cast<double>(points) * kScreenDpi / 72.0));
}

QFont ToQFont(const TFont& font) {
    QFont q(ToQString(font.Name));
    q.setPixelSize(std::max(1, FontPixelSize(font.Size)));
    q.setBold(font.Bold);
    q.setItalic(font.Italic);
    q.setUnderline(font.Underline);
    q.setStrikeOut(font.StrikeOut);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

Canvas::Canvas(QImage& image) : image_(&image), painter_(&image) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

Canvas::Canvas(QPaintDevice& device) : painter_(&device) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void Canvas::ApplyMode() { painter_.setCompositionMode(CompositionFor(Pen.Mode)); }

void Canvas::ApplyPen() {
    if (!PenVisible()) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    // Only thin pens keep their dashes; wider ones draw solid.
    const auto pattern = Pen.Width <= 1 ? DashPattern(Pen.Style) : QVector<qreal>();
    QPen pen(ToQColor(Pen.Color));
    if (Pen.Width <= 1) {
        pen.setWidth(1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (!pattern.isEmpty()) pen.setDashPattern(pattern);
    } else {
        pen.setWidth(Pen.Width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter_.setPen(pen);
    const bool opaqueGaps = Brush.Style == bsSolid && !pattern.isEmpty();
    painter_.setBackgroundMode(opaqueGaps ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(QBrush(ToQColor(Brush.Color)));
    ApplyMode();
}

void Canvas::ApplyBrush(bool fill) {
    if (fill && Brush.Style == bsSolid) {
        painter_.setBrush(QBrush(ToQColor(Brush.Color)));
    } else {
        painter_.setBrush(Qt::NoBrush);
    }
}

void Canvas::ApplyFont() { painter_.setFont(ToQFont(Font)); }

void Canvas::LineTo(int x, int y) {
    if (PenVisible()) {
        ApplyPen();
        if (Pen.Width <= 1 && FinePixels()) {
            const QPoint line[] = {penPos_, QPoint(x, y)};
            DrawFineLines(line);
        } else if (ThinSolidPen()) {
            AddThinLine(penPos_, QPoint(x, y));
            DrawThinPixels();
        } else if (Pen.Width <= 1) {
            // Qt's thin flat-capped line stops before its end pixel when the line runs
            // rightwards or downwards; backwards it leaves out the start pixel instead.
            painter_.drawLine(penPos_, QPoint(x, y));
        } else {
            painter_.drawLine(QPointF(penPos_) + QPointF(0.5, 0.5), QPointF(x + 0.5, y + 0.5));
        }
    }
    penPos_ = QPoint(x, y);
}

bool Canvas::ThinSolidPen() const { return Pen.Width <= 1 && DashPattern(Pen.Style).isEmpty(); }

// One pixel per step along the longer axis, from the start pixel on, the end pixel left
// out whichever way the line runs; only the steps inside the device are made.
void Canvas::AddThinLine(QPoint from, QPoint to) {
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0) return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t majorStart = xMajor ? from.x() : from.y();
    const std::int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t extent = xMajor ? painter_.device()->width() : painter_.device()->height();
    // Steps i whose major coordinate lies in [0, extent).
    std::int64_t first = majorStep > 0 ? -majorStart : majorStart - extent + 1;
    std::int64_t last = majorStep > 0 ? extent - 1 - majorStart : majorStart;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, steps - 1);
    if (first > last) return;
    thinPixels_.reserve(thinPixels_.size() + static_cast<std::size_t>(last - first + 1));
    const bool narrow = steps <= kNarrowLine && std::llabs(minorDelta) <= kNarrowLine;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = majorStart + majorStep * i;
        // 128 bits only for lines far off the device, which may span more than 2^31 pixels.
        const std::int64_t offset = narrow ? RoundedOffset<std::int64_t>(i, minorDelta, steps)
                                           : RoundedOffset<Int128>(i, minorDelta, steps);
        const std::int64_t minor = (xMajor ? from.y() : from.x()) + offset;
        if (minor < INT_MIN || minor > INT_MAX) continue;
        thinPixels_.push_back(xMajor ? QPoint(static_cast<int>(major), static_cast<int>(minor))
                                     : QPoint(static_cast<int>(minor), static_cast<int>(major)));
    }
}

void Canvas::DrawThinPixels() {
    // Straight runs (grid lines, flat stretches of curves) fill as rectangles, all in one
    // call, which the raster engine does many times faster than the same pixels as points.
    // Each pixel is still drawn exactly once, so the mix modes give the same picture.
    thinRuns_.clear();
    std::size_t kept = 0;
    for (std::size_t first = 0; first < thinPixels_.size();) {
        const std::size_t end = StraightRunEnd(thinPixels_, first);
        if (end - first > 1) {
            thinRuns_.push_back(RunRect(thinPixels_[first], thinPixels_[end - 1]));
        } else {
            thinPixels_[kept++] = thinPixels_[first];
        }
        first = end;
    }
    thinPixels_.resize(kept);
    const QPen pen = painter_.pen();
    if (!thinRuns_.empty()) {
        const QBrush brush = painter_.brush();
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(pen.color());
        painter_.drawRects(thinRuns_.data(), static_cast<int>(thinRuns_.size()));
        painter_.setBrush(brush);
    }
    if (!thinPixels_.empty()) {
        QPen square = pen;
        square.setCapStyle(Qt::SquareCap);
        painter_.setPen(square);
        painter_.drawPoints(thinPixels_.data(), static_cast<int>(thinPixels_.size()));
    }
    painter_.setPen(pen);
    thinPixels_.clear();
}

// Centred on the pixels the line passes, as the desktop's pixel lines are.
void Canvas::DrawFineLines(std::span<const QPoint> points) {
    painter_.translate(0.5, 0.5);
    painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
    painter_.translate(-0.5, -0.5);
}

void Canvas::Polyline(std::span<const QPoint> points) {
    if (points.size() < 2) return;
    MoveTo(points[0].x(), points[0].y());
    if (PenVisible() && Pen.Width <= 1 && FinePixels()) {
        ApplyPen();
        DrawFineLines(points);
        penPos_ = points.back();
        return;
    }
    if (PenVisible() && Pen.Width > 1) {
        // One stroke, as LineTo places a wide line: line by line the joints would be drawn
        // twice, and a not-xor pen would take them out again, leaving gaps like dashes.
        ApplyPen();
        ApplyBrush(false);
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(points.size()));
        for (const QPoint& p : points) line << QPointF(p) + QPointF(0.5, 0.5);
        painter_.drawPolyline(line);
        penPos_ = points.back();
        return;
    }
    if (!PenVisible()) {
        penPos_ = points.back();
        return;
    }
    if (!ThinSolidPen()) {
        // One path, so the dash pattern runs on across the joints instead of starting anew
        // at every sample; short segments would otherwise all begin with a dash.
        ApplyPen();
        ApplyBrush(false);
        painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
        penPos_ = points.back();
        return;
    }
    // The same pixels as a chain of LineTo, set up and drawn once.
    ApplyPen();
    for (std::size_t i = 1; i < points.size(); ++i) AddThinLine(points[i - 1], points[i]);
    DrawThinPixels();
    penPos_ = points.back();
}

void Canvas::Polygon(std::span<const QPoint> points) {
    if (points.empty()) return;
    ApplyPen();
    ApplyBrush(true);
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!PenVisible()) {
        // Without a pen the desktop fills one pixel less on the right and at the bottom.
        if (Brush.Style == bsSolid) FillRect({x1, y1, x2 - 1, y2 - 1});
        return;
    }
    if (Brush.Style == bsSolid) FillRect({x1, y1, x2, y2});
    ApplyPen();
    ApplyBrush(false);
    painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void Canvas::FillRect(const TRect& rect) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
                      ToQColor(Brush.Color));
}

void Canvas::FrameRect(const TRect& rect) {
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QPen(ToQColor(Brush.Color), 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 2, rect.Bottom - 2)));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    // Corners may come in any order; the box is normalised before its edges are left out.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const std::int64_t width = std::int64_t{x2} - x1;
    const std::int64_t height = std::int64_t{y2} - y1;
    if (Brush.Style != bsSolid && std::max(width, height) > kLargestRasterEllipse) {
        if (!PenVisible()) return;
        // The box's right and bottom edge stay out, as for a small ellipse.
        DrawVisibleArcs((x1 + x2 - 1) / 2.0, (y1 + y2 - 1) / 2.0, (width - 1) / 2.0, (height - 1) / 2.0);
        return;
    }
    ApplyPen();
    ApplyBrush(true);
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void Canvas::DrawVisibleArcs(double cx, double cy, double a, double b) {
    if (!(a > 0 && b > 0)) return;
    // The device, with a margin for wide pens, on the scale where the ellipse is the unit circle.
    const double margin = Pen.Width + 2.0;
    const double left = (-margin - cx) / a, right = (painter_.device()->width() + margin - cx) / a;
    const double top = (-margin - cy) / b, bottom = (painter_.device()->height() + margin - cy) / b;
    const double nearU = std::clamp(0.0, left, right), nearV = std::clamp(0.0, top, bottom);
    const double farU = std::max(std::fabs(left), std::fabs(right));
    const double farV = std::max(std::fabs(top), std::fabs(bottom));
    if (std::hypot(nearU, nearV) > 1 || std::hypot(farU, farV) < 1) return;

    // So large an ellipse that crosses the device has its centre far outside it: the device
    // is seen from the centre under less than half a turn, which bounds the arc to draw.
    double towards = std::atan2((top + bottom) / 2, (left + right) / 2);
    double from = M_PI, to = -M_PI;
    for (const double u : {left, right}) {
        for (const double v : {top, bottom}) {
            const double angle = std::remainder(std::atan2(v, u) - towards, 2 * M_PI);
            from = std::min(from, angle);
            to = std::max(to, angle);
        }
    }
    if (nearU == 0 && nearV == 0) {
        towards = 0;
        from = -M_PI;
        to = M_PI;
    }
    // Seen through the device the arc turns by less than a degree: one pixel per step along
    // its major axis, the other coordinate taken from the exact ellipse, in 80 bits since a
    // billion-pixel radius leaves doubles too few digits below the pixel.
    const double middle = towards + (from + to) / 2;
    const bool xMajor = std::fabs(a * std::sin(middle)) >= std::fabs(b * std::cos(middle));
    const long double side = xMajor ? std::sin(middle) : std::cos(middle);
    const long double centre = xMajor ? cx : cy, across = xMajor ? cy : cx;
    const long double along = xMajor ? a : b, other = xMajor ? b : a;
    const double ends[] = {(xMajor ? a * std::cos(towards + from) : b * std::sin(towards + from)),
                           (xMajor ? a * std::cos(towards + to) : b * std::sin(towards + to))};
    const double extent = xMajor ? painter_.device()->width() : painter_.device()->height();
    const double first =
        std::max(std::floor(static_cast<double>(centre) + std::min(ends[0], ends[1])), -margin);
    const double last =
        std::min(std::ceil(static_cast<double>(centre) + std::max(ends[0], ends[1])), extent + margin);
    std::vector<QPoint> points;
    for (double m = first; m <= last; ++m) {
        const long double u = (m - centre) / along;
        if (std::fabs(u) > 1) continue;
        const long double v = std::round(across + std::copysign(other * std::sqrt(1 - u * u), side));
        if (v < INT_MIN || v > INT_MAX) continue;
        const int n = static_cast<int>(m), w = static_cast<int>(v);
        points.push_back(xMajor ? QPoint(n, w) : QPoint(w, n));
    }
    if (points.size() < 2) return;
    const QPoint penPos = penPos_;
    if (ThinSolidPen()) {
        Polyline(points);
    } else {
        // One polyline, so a dash pattern runs on across the chords.
        ApplyPen();
        ApplyBrush(false);
        painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    penPos_ = penPos;
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!PenVisible()) return;
    ApplyPen();
    ApplyBrush(false);
    const QRectF box(QPointF(x1, y1), QPointF(x2 - 1, y2 - 1));
    const qreal start = RayAngle(box, x3, y3);
    qreal span = RayAngle(box, x4, y4) - start;
    if (span <= 0) span += 360.0;
    painter_.drawArc(box, static_cast<int>(std::lround(start * 16)),
                     static_cast<int>(std::lround(span * 16)));
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    ApplyFont();
    const QString q = ToQString(text);
    const QFontMetrics metrics(painter_.font(), painter_.device());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (Brush.Style == bsSolid) {
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(q), metrics.height()), ToQColor(Brush.Color));
    }
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(ToQColor(Font.Color));
    painter_.drawText(QPoint(x, y + metrics.ascent()), q);
    penPos_ = QPoint(x + metrics.horizontalAdvance(q), y);
}

void Canvas::TextOutInPenMode(int x, int y, const std::string& text) {
    ApplyFont();
    const QFontMetrics metrics(painter_.font(), painter_.device());
    QPainterPath outline;
    outline.addText(QPointF(x, y + metrics.ascent()), painter_.font(), ToQString(text));
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(Font.Color));
    ApplyMode();
    painter_.drawPath(outline);
    painter_.restore();
    penPos_ = QPoint(x + metrics.horizontalAdvance(ToQString(text)), y);
}

int Canvas::TextWidth(const std::string& text) {
    ApplyFont();
    return QFontMetrics(painter_.font(), painter_.device()).horizontalAdvance(ToQString(text));
}

int Canvas::TextHeight(const std::string& text) {
    (void)text;
    ApplyFont();
    return QFontMetrics(painter_.font(), painter_.device()).height();
}

TColor Canvas::Pixel(int x, int y) const {
    if (image_ == nullptr) return -1;
    // The device pixel at the pixel's top-left corner.
    const QPoint device = (QPointF(x, y) * image_->devicePixelRatio()).toPoint();
    if (!image_->valid(device)) return -1;
    return FromQColor(QColor::fromRgb(image_->pixel(device)));
}

void Canvas::SetPixel(int x, int y, TColor color) {
    if (image_ == nullptr || Pixel(x, y) == -1) return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QPen(ToQColor(color), 1));
    painter_.drawPoint(x, y);
}

void Canvas::SetClipRegion(const QRegion& region) { painter_.setClipRegion(region); }

// Not setClipping(false): Qt then ignores a later clip of the same complex region.
void Canvas::ClearClip() { painter_.setClipRegion(QRegion(), Qt::NoClip); }

void Canvas::Draw(int x, int y, const QImage& image) {
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(QPoint(x, y), image);
}

}  // namespace platform
