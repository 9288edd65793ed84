#include "views/grid_view.h"

namespace {

void DrawXTick(platform::Canvas& canvas, const TLineitem& item, int iyr) {
    canvas.MoveTo(item.ix1, iyr);
    canvas.LineTo(item.ix1, iyr + 4);
}

}  // namespace

void TGridView::Achsenbeschriftung(platform::Canvas& canvas) {
    canvas.Pen.Mode = platform::pmCopy;
    canvas.Brush.Style = platform::bsClear;
    canvas.Font = GridtextFont;
    const TLineitem* previousX = nullptr;
    const TLineitem* previousY = nullptr;

    for (TLineitem& item : Gitterliste) {
        TLinieTextExt& label = item.LinieTextExt;
        if (!Grid_Visible || label.Text.empty() || !label.TT || !ItemInside(item)) continue;
        const int w = canvas.TextWidth(label.Text);
        const int h = canvas.TextHeight(label.Text);

        if (label.axis == ta_x) {
            // Below the plot, centred on the line, unless it would run into the last one. Two
            // labels keep a blank apart, or they read as one number ("1E-91E-7"); the line of
            // a label left out still gets its tick.
            const int p = previousX
                              ? previousX->LinieTextExt.textix +
                                    canvas.TextWidth(previousX->LinieTextExt.Text) + canvas.TextWidth(" ")
                              : 0;
            if (p > label.textix) {
                if (previousX) DrawXTick(canvas, item, iyr);
                continue;
            }
            label.textix = item.ix1 - w / 2;
            label.textiy = 0;
            if (label.textix < ixpxl) {
                canvas.TextOut(label.textix, iyr + 3, label.Text);
                previousX = &item;
                DrawXTick(canvas, item, iyr);
            }
        } else {
            // Right of the plot, centred on the line, unless it would run into the last one
            // or below the plot.
            int t = iyoff + iypxl;
            int g = h;
            if (previousY) {
                t = previousY->LinieTextExt.textiy;
                g = canvas.TextHeight(previousY->LinieTextExt.Text);
            }
            if (label.textiy + h / 2 > t - g / 2) continue;
            label.textix = 4;
            if (label.textiy >= iyoff + iypxl) continue;
            label.textiy = item.iy1 - 7;
            canvas.TextOut(label.textix + ixr + 3, item.iy2 - h / 2, label.Text);
            previousY = &item;
            canvas.MoveTo(item.ix2, item.iy2);
            canvas.LineTo(item.ix2 + 4, item.iy2);
        }
    }
}
