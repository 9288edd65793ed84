#pragma once

#include <QFont>

#include "platform/drawing_types.h"

namespace platform {

// The font dialog lists only the families installed. A name the desktop stands in for, as
// Liberation Sans draws Arial, would open it on its own default family: it opens on the
// family that draws the font here, in points.
QFont FontDialogStart(const TFont& font);

// The font chosen in the dialog, with the colour of the one it opened on. A family that
// only stands in for that font keeps the font's own name, so files keep naming Arial.
TFont FontFromDialog(const QFont& chosen, const TFont& opened);

}  // namespace platform
