/*
 * Converts colours both ways between TColor and QColor.
 */
#include "platform/qt_colors.h"

#include <cstdint>

namespace platform {

QColor ToQColor(TColor color) {
    const auto word = static_cast<std::uint32_t>(ColorToRGB(color));
    // Red sits in the low byte: word 0x336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                  static_cast<int>((word >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace platform
