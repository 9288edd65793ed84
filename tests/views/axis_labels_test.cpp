#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid_fixture.h"

namespace {

using platform::clBlack;
using platform::clWhite;

// Labels placed on hand-made lines, measured in the label font on the image.
class AxisLabels : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        Use(gtlinlin, 0, 1, 0, 1);
        canvas.Font = view.GridtextFont;
        w = canvas.TextWidth(kText);
        h = canvas.TextHeight(kText);
    }
    // A vertical line with its label anchor where the x builders put it.
    void AddX(int ix) {
        TLineitem item;
        item.ix1 = item.ix2 = ix;
        item.iy1 = view.iyoff;
        item.iy2 = view.iyoff + view.iypxl;
        item.LinieTextExt = {kText, true, ix - w / 2, 4, ta_x, 3};
        view.Gitterliste.push_back(item);
    }
    // A horizontal line with its label anchor where the y builders put it.
    void AddY(int iy) {
        TLineitem item;
        item.ix1 = view.ixoff;
        item.ix2 = view.ixoff + view.ixpxl;
        item.iy1 = item.iy2 = iy;
        item.LinieTextExt = {kText, true, 4, iy - 3, ta_y, 3};
        view.Gitterliste.push_back(item);
    }
    bool XTick(int ix) const { return At(ix, view.iyr + 2) == clBlack; }
    bool YTick(int iy) const { return At(view.ixr + 2, iy) == clBlack; }

    static constexpr const char* kText = "8888";
    platform::Canvas canvas{image};
    int w = 0;
    int h = 0;
};

TEST_F(AxisLabels, XLabelCloserThanABlankToThePreviousIsLeftOutButKeepsItsTick) {
    const int blank = canvas.TextWidth(" ");
    AddX(100);
    AddX(100 + w + blank - 1);  // would stand closer than a blank to the first
    AddX(100 + w + blank);      // measured against the first, which it just clears
    view.Achsenbeschriftung(canvas);
    const auto& list = view.Gitterliste;
    EXPECT_EQ(list[0].LinieTextExt.textix, 100 - w / 2);
    EXPECT_EQ(list[0].LinieTextExt.textiy, 0);
    EXPECT_EQ(list[1].LinieTextExt.textiy, 4);  // left out: the builder's anchor stays
    EXPECT_EQ(list[2].LinieTextExt.textiy, 0);
    // Between the first label and the third the text stays white.
    for (int x = 100 + w - w / 2; x < 100 + w + blank - w / 2; ++x)
        for (int y = view.iyr + 4; y < view.iyr + 3 + h; ++y) EXPECT_NE(At(x, y), clBlack) << x << "," << y;
    for (const int ix : {100, 100 + w + blank - 1, 100 + w + blank}) EXPECT_TRUE(XTick(ix)) << ix;
}

TEST_F(AxisLabels, XLabelFromPlotWidthOnIsNotDrawn) {
    const int ix = view.ixpxl + w / 2;  // left edge exactly at ixpxl
    AddX(ix);
    view.Achsenbeschriftung(canvas);
    EXPECT_FALSE(XTick(ix));
    EXPECT_EQ(view.Gitterliste[0].LinieTextExt.textix, view.ixpxl);
    EXPECT_EQ(view.Gitterliste[0].LinieTextExt.textiy, 0);

    view.Gitterliste.clear();
    AddX(ix - 1);
    view.Achsenbeschriftung(canvas);
    EXPECT_TRUE(XTick(ix - 1));
}

TEST_F(AxisLabels, FirstYLabelReachingBelowThePlotIsLeftOut) {
    const int lowest = view.iyoff + view.iypxl + 3 - 2 * (h / 2);
    AddY(lowest + 1);
    view.Achsenbeschriftung(canvas);
    EXPECT_FALSE(YTick(lowest + 1));
    EXPECT_EQ(view.Gitterliste[0].LinieTextExt.textix, 4);

    view.Gitterliste.clear();
    AddY(lowest);
    view.Achsenbeschriftung(canvas);
    EXPECT_TRUE(YTick(lowest));
    EXPECT_EQ(view.Gitterliste[0].LinieTextExt.textiy, lowest - 7);
}

// Centred on its line, the label of a line near the picture's top would be cut in half.
TEST_F(AxisLabels, YLabelReachingAboveThePictureIsLeftOut) {
    view.iyoff = 3;
    const int highest = h / 2;  // its text's top on the picture's first row
    for (const int row : {highest - 1, highest}) {
        view.Gitterliste.clear();
        AddY(150);
        AddY(row);
        view.Achsenbeschriftung(canvas);
        EXPECT_TRUE(YTick(150)) << row;
        EXPECT_EQ(YTick(row), row == highest) << row;
    }
}

TEST_F(AxisLabels, YLabelsUpwardsKeepClearOfTheLastDrawn) {
    const int first = 250;
    // The next row whose label clears the first: its top edge row - 3 + h div 2 must not pass
    // the first's stored row (first - 7) less half a text height.
    const int clear = first - 4 - 2 * (h / 2);
    AddY(first);
    AddY(clear + 1);
    AddY(clear);
    view.Achsenbeschriftung(canvas);
    EXPECT_TRUE(YTick(first));
    EXPECT_FALSE(YTick(clear + 1));
    EXPECT_TRUE(YTick(clear));
}

TEST_F(AxisLabels, NoLabelsWhenHiddenOrTheGridIsOff) {
    AddX(100);
    AddY(200);
    view.Gitterliste[0].LinieTextExt.TT = false;
    view.Achsenbeschriftung(canvas);
    EXPECT_FALSE(XTick(100));
    EXPECT_TRUE(YTick(200));

    image.fill(Qt::white);
    view.Grid_Visible = false;
    view.Achsenbeschriftung(canvas);
    EXPECT_FALSE(YTick(200));
}

// In a small plot the labels between the decades give way to the decades: those are the
// ones a reader needs to read a logarithmic axis.
TEST_F(AxisLabels, CrowdedLogarithmicLabelsKeepTheDecades) {
    // A window of 200 x 200 pixels, its plot at the margins a configuration gives.
    view.ixoff = view.iyoff = 3;
    view.ixpxl = view.iypxl = 150;
    view.ixr = view.ixoff + view.ixpxl;
    view.iyr = view.iyoff + view.iypxl;
    const struct {
        TGridtype grid;
        Extended from, to;
        std::vector<std::string> decades;
    } cases[] = {{gtloglog, 0.05L, 20, {"1E-1", "1E0", "1E1"}},
                 {gtloglog, 5e-3L, 20, {"1E-2", "1E-1", "1E0", "1E1"}}};
    for (const auto& c : cases) {
        image.fill(Qt::white);
        Use(c.grid, c.from, c.to, c.from, c.to);
        view.GitterPaint(canvas);
        for (const TAxis axis : {ta_x, ta_y}) {
            std::vector<std::string> drawn;
            for (const TLineitem& item : view.Gitterliste) {
                const TLinieTextExt& label = item.LinieTextExt;
                const bool shown = axis == ta_x ? label.textiy == 0 && label.textix < view.ixpxl
                                                : label.textiy == item.iy1 - 7;
                if (label.axis == axis && shown && !label.Text.empty()) drawn.push_back(label.Text);
            }
            for (const std::string& decade : c.decades)
                EXPECT_NE(std::find(drawn.begin(), drawn.end(), decade), drawn.end())
                    << decade << " on the " << (axis == ta_x ? "x" : "y") << " axis from " << double(c.from);
        }
    }
}

// On logarithmic axes the labels crowd: each one drawn stands at least a white column
// apart from the one before it.
TEST_F(AxisLabels, LogarithmicXLabelsDrawnNeverTouch) {
    const struct {
        Extended xmin, xmax;
    } cases[] = {{1e-12L, 1e-7L}, {1e-9L, 1e-8L}, {1e-12L, 1e-3L}, {1, 1e5L}};
    for (const auto& c : cases) {
        image.fill(Qt::white);
        Use(gtloglin, c.xmin, c.xmax, 0, 1);
        view.GitterPaint(canvas);
        const TLineitem* previous = nullptr;
        int drawn = 0;
        for (const TLineitem& item : view.Gitterliste) {
            const TLinieTextExt& label = item.LinieTextExt;
            if (label.axis != ta_x || label.textiy != 0 || label.textix >= view.ixpxl || label.Text.empty())
                continue;
            ++drawn;
            if (previous) {
                const int gapStart =
                    previous->LinieTextExt.textix + canvas.TextWidth(previous->LinieTextExt.Text);
                bool whiteColumn = false;
                for (int x = gapStart; x < label.textix && !whiteColumn; ++x) {
                    whiteColumn = true;
                    for (int y = view.iyr + 5; y < view.iyr + 3 + h; ++y)
                        if (At(x, y) != clWhite) whiteColumn = false;
                }
                EXPECT_TRUE(whiteColumn)
                    << previous->LinieTextExt.Text << " runs into " << label.Text << " on "
                    << static_cast<double>(c.xmin) << ".." << static_cast<double>(c.xmax);
            }
            previous = &item;
        }
        EXPECT_GE(drawn, 2) << static_cast<double>(c.xmin);
    }
}

}  // namespace
