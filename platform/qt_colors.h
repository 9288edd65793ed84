/*
 * Declares the two conversions between the program's TColor and Qt's QColor.
 */
#pragma once

#include <QColor>

#include "platform/colors.h"

namespace platform {

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

}  // namespace platform
