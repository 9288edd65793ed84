/*
 * Dispatches grid building by grid type and supplies the helpers the builders share. A builder
 * maps values to pixels, filters them with RowInside or ColumnInside, builds lines across the plot
 * rectangle, places labels, and appends to Gitterliste through KeepMainLine or the help-line
 * adders.
 */
#include "views/grid_view.h"

#include "model/range_sentinels.h"
#include "views/nice_steps.h"
#include "views/pixel_math.h"
#include "views/view_state.h"

void TGridView::BuildGridList(platform::Canvas& canvas) {
    // Every builder appends, so without clearing, a second build would double the lines.
    Gitterliste.clear();
    const TGridTypeRow& type = GridTypeRow(CurrentGridId());
    // A polar grid ignores the x and y scales.
    if (type.polar) return BuildPolarGrid();
    // A y scale of none builds no grid at all, whatever x is.
    if (type.y == TAxisScale::none) return;
    // Two axes of one kind other than linear build x first: the grid picture is painted and
    // plotted in the order it is built.
    const bool xFirst = type.x == type.y && type.x != TAxisScale::linear;
    // For example, with log–log the x lines come before the y lines; with lin–lin or mixed scales
    // the y lines come first.
    if (xFirst) BuildXGrid(type.x, canvas);
    BuildYGrid(type.y);
    if (!xFirst) BuildXGrid(type.x, canvas);
}

void TGridView::BuildXGrid(TAxisScale scale, platform::Canvas& canvas) {
    switch (scale) {
        case TAxisScale::linear:
            return BuildXLinGrid(canvas);
        case TAxisScale::logarithmic:
            return BuildXLogGrid(canvas);
        case TAxisScale::decibel:
            return BuildXdBGrid(canvas);
        case TAxisScale::none:
            return;
    }
}

void TGridView::BuildYGrid(TAxisScale scale) {
    switch (scale) {
        case TAxisScale::linear:
            return BuildYLinGrid();
        case TAxisScale::logarithmic:
            return BuildYLogGrid();
        case TAxisScale::decibel:
            return BuildYdBGrid();
        case TAxisScale::none:
            return;
    }
}

bool TGridView::RowInside(Extended row, int& iy) const {
    // TruncPixel must succeed before the range test; the edge rows iyoff and iyoff + iypxl count
    // as inside.
    return TruncPixel(row, iy) && iy >= iyoff && iy <= iyoff + iypxl;
}

bool TGridView::ColumnInside(Extended column, int& ix) const {
    return TruncPixel(column, ix) && ix >= ixoff && ix <= ixoff + ixpxl;
}

TLineitem TGridView::HorizontalLine(int iy, platform::TColor color, int width,
                                    platform::TPenStyle style) const {
    TLineitem item;
    item.ix1 = ixoff;
    item.iy1 = iy;
    // The line runs from ixoff to ixoff + ixpxl, the same right edge as the frame.
    item.ix2 = ixoff + ixpxl;
    item.iy2 = iy;
    item.color = color;
    item.breite = width;
    item.Muster = style;
    return item;
}

TLineitem TGridView::VerticalLine(int ix, platform::TColor color, int width,
                                  platform::TPenStyle style) const {
    TLineitem item;
    item.ix1 = ix;
    item.iy1 = iyoff;
    item.ix2 = ix;
    item.iy2 = iyoff + iypxl;
    item.color = color;
    item.breite = width;
    item.Muster = style;
    return item;
}

void TGridView::SetYLabel(TLineitem& item, const std::string& text) {
    item.LinieTextExt.Text = text;
    item.LinieTextExt.axis = ta_y;
    // Y labels sit at a fixed textix of 4 and 3 rows above their line; x labels sit at a fixed
    // textiy of 4.
    item.LinieTextExt.textix = 4;
    item.LinieTextExt.textiy = item.iy1 - 3;
}

void TGridView::SetXLabel(platform::Canvas& canvas, TLineitem& item, const std::string& text) const {
    item.LinieTextExt.Text = text;
    item.LinieTextExt.axis = ta_x;
    // Centres the label on the column. For example, a 40-pixel label at ix 200 starts at 180.
    item.LinieTextExt.textix = item.ix1 - LabelWidth(canvas, text) / 2;
    item.LinieTextExt.textiy = 4;
}

int TGridView::LabelWidth(platform::Canvas& canvas, const std::string& text) const {
    // Measured in the label font, as the placer measures it, whatever font the curves left.
    const platform::TFont current = canvas.Font;
    canvas.Font = GridtextFont;
    const int width = canvas.TextWidth(text);
    // Restores whatever font the caller had set.
    canvas.Font = current;
    return width;
}

void TGridView::KeepMainLine(const TLineitem& item) {
    // Lines in GridColor1 are kept even when the grid is hidden or their width is 0; other main
    // lines need both a visible grid and a width.
    if ((Grid_Visible && item.breite != 0) || item.color == GridColor1) Gitterliste.push_back(item);
}

void TGridView::AddHelpRows(Extended first, Extended last, const std::function<Extended(Extended)>& row) {
    // No help lines are drawn when the grid is hidden or the help width is 0.
    if (!Grid_Visible || lb_HelpGrid == 0) return;
    for (const Extended v :
         GridSteps(first - GridStep / 2, last + GridStep / 2, GridStep, StepEnd::Inclusive)) {
        int iy = 0;
        if (RowInside(row(v), iy))
            Gitterliste.push_back(HorizontalLine(iy, GridColor3, lb_HelpGrid, platform::psDot));
    }
}

void TGridView::AddHelpColumns(Extended first, Extended last,
                               const std::function<Extended(Extended)>& column) {
    if (!Grid_Visible || lb_HelpGrid == 0) return;
    for (const Extended v :
         GridSteps(first - GridStep / 2, last + GridStep / 2, GridStep, StepEnd::Inclusive)) {
        int ix = 0;
        if (ColumnInside(column(v), ix))
            Gitterliste.push_back(VerticalLine(ix, GridColor3, lb_HelpGrid, platform::psDot));
    }
}

bool TGridView::ItemInside(const TLineitem& item) const {
    // Checks the first corner against the low edges and the second against the high edges, which
    // suffices when ix1 ≤ ix2 and iy1 ≤ iy2.
    return ixoff <= item.ix1 && item.ix2 <= ixoff + ixpxl && iyoff <= item.iy1 && item.iy2 <= iyoff + iypxl;
}
