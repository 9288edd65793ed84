#pragma once

#include <QImage>

#include "platform/qt_colors.h"
#include "views/plot_image.h"
#include "views/plot_window.h"

// Whether the window's picture holds the colour within two pixels of where world (x, y) maps.
inline bool ShowsColorNear(const TGenericForm& window, platform::TColor color, Extended x, Extended y) {
    const TPixelPoint p = TPlotView::WorldToPixel(window, x, y);
    if (!p.valid) return false;
    const QImage& picture = window.Image1->Picture();
    const QColor wanted = platform::ToQColor(color);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (picture.valid(p.ix + dx, p.iy + dy) && picture.pixelColor(p.ix + dx, p.iy + dy) == wanted)
                return true;
    return false;
}
