#include "views/grid_view.h"
#include "views/view_state.h"

void TGridView::GitterPaint(platform::Canvas& canvas) {
    // A logarithmic axis without a positive lower bound: no grid until the number is reset.
    if (CurrentViewState().gridStatus == 1) return;
    BuildGridList(canvas);
    PaintGridList(canvas);
    Achsenbeschriftung(canvas);
}

void TGridView::PaintGridList(platform::Canvas& canvas) {
    canvas.Pen.Mode = platform::pmCopy;
    canvas.Brush.Style = platform::bsClear;
    canvas.Font = GridtextFont;
    const bool polar = GridTypeRow(CurrentGridId()).polar;

    for (const TLineitem& item : Gitterliste) {
        canvas.Pen.Color = black_white ? platform::clBlack : item.color;
        canvas.Pen.Width = item.breite;
        canvas.Pen.Style = item.Muster;
        if (item.Typ == tg_Linie) {
            // The polar rays run out of the plot; the caller's clip cuts them.
            if (item.Muster != platform::psClear && (polar || ItemInside(item))) {
                canvas.MoveTo(item.ix1, item.iy1);
                canvas.LineTo(item.ix2, item.iy2);
            }
        } else {
            canvas.Brush.Style = platform::bsClear;
            canvas.Ellipse(item.ix1, item.iy1, item.ix2, item.iy2);
        }
    }

    // Black in copy mode puts the same black pixels as a black mix mode would.
    canvas.Pen.Color = platform::clBlack;
    canvas.Pen.Mode = platform::pmCopy;
    canvas.Pen.Style = platform::psInsideFrame;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = platform::bsClear;
    canvas.Rectangle(ixoff, iyoff, ixoff + ixpxl, iyoff + iypxl);

    if (polar && !Gitterliste.empty()) {
        // The last item is the 270 degree axis ray, which starts at the origin.
        const TLineitem& origin = Gitterliste.back();
        canvas.Pen.Color = platform::clWhite;
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = platform::clWhite;
        canvas.Ellipse(origin.ix1 - 5, origin.iy1 - 5, origin.ix1 + 5, origin.iy1 + 5);
    }
}
