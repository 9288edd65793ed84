/*
 * Converts fonts between the program's TFont and the QFont a font dialog opens on and returns,
 * comparing families with the one that actually draws the font here.
 */
#include "platform/font_dialog.h"

#include <QFontInfo>
#include <algorithm>

#include "platform/canvas.h"

namespace platform {
namespace {

QString DrawingFamily(const TFont& font) { return QFontInfo(ToQFont(font)).family(); }

}  // namespace

QFont FontDialogStart(const TFont& font) {
    QFont start = ToQFont(font);
    start.setFamily(DrawingFamily(font));
    // A size of zero or less would give the dialog no usable point size, so at least 1 point.
    start.setPointSize(std::max(1, font.Size));
    return start;
}

TFont FontFromDialog(const QFont& chosen, const TFont& opened) {
    TFont font = opened;
    if (chosen.family() != DrawingFamily(opened)) font.Name = chosen.family().toStdString();
    // A font sized in pixels has no point size; its pixels count at 96 per inch, truncated: 16 px
    // gives 12 points.
    font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : chosen.pixelSize() * 72 / 96;
    font.Bold = chosen.bold();
    font.Italic = chosen.italic();
    font.Underline = chosen.underline();
    font.StrikeOut = chosen.strikeOut();
    return font;
}

}  // namespace platform
