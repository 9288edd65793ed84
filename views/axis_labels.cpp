#include <algorithm>
#include <set>
#include <vector>

#include "views/grid_view.h"

namespace {

// The decades of a logarithmic axis.
constexpr int kFirstRank = 1;

// Where a label's text stands along its axis: its first and its last pixel.
struct Span {
    int from, to;
    bool Meets(const Span& other) const { return from <= other.to && other.from <= to; }
};

Span SpanAlongAxis(platform::Canvas& canvas, const TLineitem& item) {
    const std::string& text = item.LinieTextExt.Text;
    if (item.LinieTextExt.axis == ta_x) {
        const int w = canvas.TextWidth(text);
        // A blank apart, as the placement keeps them.
        return {item.ix1 - w / 2, item.ix1 - w / 2 + w + canvas.TextWidth(" ") - 1};
    }
    // Four rows apart, as the placement keeps them.
    const int h = canvas.TextHeight(text);
    return {item.iy2 - h / 2, item.iy2 + h / 2 + 4};
}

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
    const auto placeable = [this](const TLineitem& item) {
        const TLinieTextExt& label = item.LinieTextExt;
        return Grid_Visible && !label.Text.empty() && label.TT && ItemInside(item);
    };
    // Where labels crowd, those of the decades stay and the ones between give way: read in
    // order, the 2, 3 and 4 before a decade would leave out the decade itself.
    std::vector<const TLineitem*> decades;
    for (const TLineitem& item : Gitterliste)
        if (placeable(item) && item.LinieTextExt.prio == kFirstRank) decades.push_back(&item);
    std::set<const TLineitem*> yielding;
    for (const TLineitem& item : Gitterliste) {
        if (!placeable(item) || item.LinieTextExt.prio == kFirstRank) continue;
        const Span span = SpanAlongAxis(canvas, item);
        if (std::any_of(decades.begin(), decades.end(), [&](const TLineitem* decade) {
                return decade->LinieTextExt.axis == item.LinieTextExt.axis &&
                       SpanAlongAxis(canvas, *decade).Meets(span);
            }))
            yielding.insert(&item);
    }

    for (TLineitem& item : Gitterliste) {
        TLinieTextExt& label = item.LinieTextExt;
        if (!placeable(item)) continue;
        if (yielding.count(&item) != 0) {
            if (label.axis == ta_x) DrawXTick(canvas, item, iyr);
            continue;
        }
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
            // Right of the plot, centred on the line, unless it would run into the last one,
            // below the plot or above the picture, where it would be cut in half.
            int t = iyoff + iypxl;
            int g = h;
            if (previousY) {
                t = previousY->LinieTextExt.textiy;
                g = canvas.TextHeight(previousY->LinieTextExt.Text);
            }
            if (label.textiy + h / 2 > t - g / 2) continue;
            label.textix = 4;
            if (label.textiy >= iyoff + iypxl || item.iy2 - h / 2 < 0) continue;
            label.textiy = item.iy1 - 7;
            canvas.TextOut(label.textix + ixr + 3, item.iy2 - h / 2, label.Text);
            previousY = &item;
            canvas.MoveTo(item.ix2, item.iy2);
            canvas.LineTo(item.ix2 + 4, item.iy2);
        }
    }
}
