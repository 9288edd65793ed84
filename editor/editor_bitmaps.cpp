/*
 * Paints the editor's small pictures in code and keeps them by name in a global map.
 * LoadEditorBitmaps fills it, FreeEditorBitmaps empties it, and EditorBitmap looks names up, so
 * lookups give pictures only between the two. Each picture is a white image whose drawing function
 * gets its full rectangle.
 */
#include "editor/editor_bitmaps.h"

#include <QFont>
#include <QPainter>
#include <functional>

std::map<std::string, QImage> EditorBitmaps;

namespace {

constexpr int kStateWidth = 20;
constexpr int kArrowWidth = 30;
constexpr int kKindWidth = 70;
constexpr int kPictureHeight = 18;
constexpr int kRotateSize = 40;

// The rectangle is one pixel smaller so its right and bottom are the image's last pixels, as QRect
// counts them.
QImage Picture(int width, int height, const std::function<void(QPainter&, QRect)>& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// A 12 by 12 square centred in r, whatever r's size.
void Box(QPainter& p, QRect r) {
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRect(r.center() - QPoint(6, 6), QSize(12, 12)));
}

void Check(QPainter& p, QRect r) {
    Box(p, r);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    const QPoint c = r.center();
    p.drawPolyline(QPolygon({c + QPoint(-4, 0), c + QPoint(-1, 3), c + QPoint(4, -4)}));
}

// Two diagonals reaching size pixels each way from c: size 5 gives a 10 by 10 cross.
void Cross(QPainter& p, QPoint c, int size) {
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(c + QPoint(-size, -size), c + QPoint(size, size));
    p.drawLine(c + QPoint(-size, size), c + QPoint(size, -size));
}

void Forbidden(QPainter& p, QRect r) {
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    const QPoint c = r.center();
    p.drawEllipse(c, 6, 6);
    p.drawLine(c + QPoint(-4, 4), c + QPoint(4, -4));
}

void Reference(QPainter& p, QRect r) {
    p.setPen(QPen(QColor(0, 128, 0), 1));
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, "R");
}

// The x coordinates are fixed, 4 to 25, so the arrow fits the 30 pixel wide picture; only y
// follows r.
void Arrow(QPainter& p, QRect r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    const int y = r.center().y();
    p.drawPolygon(QPolygon({QPoint(4, y - 2), QPoint(16, y - 2), QPoint(16, y - 6), QPoint(25, y),
                            QPoint(16, y + 6), QPoint(16, y + 2), QPoint(4, y + 2)}));
}

void Caption(QPainter& p, QRect r, const QString& text) {
    p.setPen(Qt::black);
    QFont font("Arial");
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// Qt counts arcs in sixteenths of a degree from three o'clock: starting at 90 is twelve o'clock,
// and a negative span runs clockwise, so 300 leaves a 60 degree gap.
void Rotation(QPainter& p, QRect r, int spanDegrees) {
    p.setPen(QPen(QColor(0, 0, 160), 3));
    const QRect ring = r.adjusted(6, 6, -6, -6);
    p.drawArc(ring, 90 * 16, -spanDegrees * 16);
}

}  // namespace

// The check box pictures keep height 18; the others take rowHeight. Assigning by name replaces
// earlier pictures, so calling again with a new row height renews them.
void LoadEditorBitmaps(int rowHeight) {
    const int h = rowHeight;
    auto& b = EditorBitmaps;
    b["CHECKED"] = Picture(kStateWidth, kPictureHeight, Check);
    b["NOCHECKED"] = Picture(kStateWidth, kPictureHeight, Box);
    b["FORBIDDEN"] = Picture(kStateWidth, h, Forbidden);
    b["REF"] = Picture(kStateWidth, h, Reference);
    b["REF_X"] = Picture(kStateWidth, h, [](QPainter& p, QRect r) {
        Reference(p, r);
        Cross(p, r.center(), 5);
    });
    b["BLANK"] = Picture(kStateWidth, h, [](QPainter&, QRect) {});
    b["PFEIL"] = Picture(kArrowWidth, h, Arrow);
    b["PFEIL_X"] = Picture(kArrowWidth, h, [](QPainter& p, QRect r) {
        Arrow(p, r);
        Cross(p, r.center(), 5);
    });
    // Decoded with fromUtf8, so the phi escapes come out right when narrow literals are UTF-8.
    const std::pair<const char*, const char*> kinds[] = {
        {"Y", "y = f(x)"},          {"XTYT", "x(t), y(t)"},        {"FXY", "f(x,y) = 0"},
        {"R_PHI", "r = f(\u03C6)"}, {"RTPHIT", "\u03C6(t), r(t)"}, {"FPHIR", "f(r,\u03C6) = 0"},
    };
    for (const auto& [name, text] : kinds)
        b[name] = Picture(kKindWidth, h, [caption = text](QPainter& p, QRect r) {
            Caption(p, r, QString::fromUtf8(caption));
        });
    b["ROTATE"] = Picture(kRotateSize, kRotateSize, [](QPainter& p, QRect r) { Rotation(p, r, 300); });
    b["ROTATE90"] = Picture(kRotateSize, kRotateSize, [](QPainter& p, QRect r) { Rotation(p, r, 90); });
}

// Afterwards every name gives the empty image.
void FreeEditorBitmaps() { EditorBitmaps.clear(); }

// The static empty image keeps the reference valid for unknown names; a reference into the map
// lasts until FreeEditorBitmaps erases the entry.
const QImage& EditorBitmap(const std::string& name) {
    static const QImage none;
    const auto it = EditorBitmaps.find(name);
    return it == EditorBitmaps.end() ? none : it->second;
}
