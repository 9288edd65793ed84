/*
 * Checks the logarithmic grid builders. Across many zooms, every visible label must parse back to
 * a value that maps onto its own line's pixel, and no two visible labels may read alike. A decade
 * gets lines at fixed mantissas, with a style and colour for each. Ranges of many decades keep
 * only some decades. Ranges under a tenth of a decade are ticked linearly. The tests also cover a
 * non-positive minimum and a tick table that would overflow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "grid_fixture.h"
#include "platform/number_text.h"
#include "views/log_ticks.h"

namespace {

using LogGrid = GridFixture;
using Texts_ = std::vector<std::string>;

// Over every zoom, each label shown names the value of its own line, and no two read alike.
TEST_F(LogGrid, LabelsNameTheirOwnTicks) {
    // The cases run from a hundredth of a decade up to 3000 decades, and down to 1e-300.
    struct Case {
        Extended min, max;
    };
    const Case cases[] = {{1, 100},   {1, 1000},        {0.001L, 20},       {3, 4},
                          {5, 5.4L},  {5.01L, 5.03L},   {5.0001L, 5.0002L}, {1e-6L, 1e6L},
                          {100, 120}, {2e-5L, 3e-3L},   {1, 1e12L},         {7e3L, 9e4L},
                          {1, 1e20L}, {1e20L, 1.2e20L}, {1e-300L, 1e-290L}};
    platform::Canvas canvas(image);
    for (const Case& c : cases) {
        for (const bool xAxis : {false, true}) {
            view.Gitterliste.clear();
            Use(gtloglog, c.min, c.max, c.min, c.max);
            if (xAxis)
                view.BuildXLogGrid(canvas);
            else
                view.BuildYLogGrid();
            const auto where = testing::Message() << (xAxis ? "x " : "y ") << static_cast<double>(c.min)
                                                  << ".." << static_cast<double>(c.max);
            std::set<std::string> seen;
            int shown = 0;
            for (const TLineitem& item : view.Gitterliste) {
                const std::string& text = item.LinieTextExt.Text;
                // Hidden labels are skipped; only visible ones must be distinct and lie at their
                // own value.
                if (!item.LinieTextExt.TT) continue;
                ++shown;
                EXPECT_TRUE(seen.insert(text).second) << where << ": twice " << text;
                Extended value = 0;
                ASSERT_TRUE(platform::ParseExtended(text, value)) << where << ": " << text;
                const Extended decades = std::log10(c.max / c.min);
                // The value's pixel on a log scale. For 1 to 100 on x, the value 10 gives 50 + 1 *
                // 400 / 2 = 250.
                const Extended at = xAxis ? 50 + std::log10(value / c.min) * 400 / decades
                                          : 20 + std::log10(c.max / value) * 300 / decades;
                // A difference of up to one pixel is allowed, which covers how the builder turns
                // positions into whole pixels.
                EXPECT_NEAR(static_cast<double>(at), xAxis ? item.ix1 : item.iy1, 1.0)
                    << where << ": " << text;
            }
            // Every range must show at least two labels.
            EXPECT_GE(shown, 2) << where;
        }
    }
}

// Each decade gets lines at mantissa 1 and at the 14 mantissas below, and the list ends with 1E2,
// giving 31 items. y is 320 - 150 * log10(v), so 2 at 274.9 lands on 274.
TEST_F(LogGrid, YAxisOneToHundred) {
    Use(gtlinlog, 0, 1, 1, 100);
    view.BuildYLogGrid();
    const std::vector<std::string> mantissas{"1.2", "1.4", "1.6", "1.8", "2", "2.5", "3",
                                             "3.5", "4",   "5",   "6",   "7", "8",   "9"};
    std::vector<std::string> expected{"1E0"};
    for (const std::string decade : {"E0", "E1"}) {
        for (const std::string& m : mantissas) expected.push_back(m + decade);
        expected.push_back(decade == "E0" ? "1E1" : "1E2");
    }
    EXPECT_EQ(Texts(), expected);

    const auto& list = view.Gitterliste;
    EXPECT_EQ(Summary(list[0]), "50,320 450,320 w0 1 solid '1E0'");
    EXPECT_EQ(Summary(list[1]), "50,308 450,308 w3 1 dot '1.2E0'");
    // 1.8 is kept as a line, but its label is hidden.
    EXPECT_EQ(Summary(list[4]), "50,281 450,281 w3 1 dot '1.8E0' hidden");
    // Mantissa 2 is dashed in w1, 2.5 is dotted in w2, and the remaining mantissas are dotted in
    // w3.
    EXPECT_EQ(Summary(list[5]), "50,274 450,274 w1 1 dash '2E0'");
    EXPECT_EQ(Summary(list[6]), "50,260 450,260 w2 1 dot '2.5E0'");
    EXPECT_EQ(Summary(list[15]), "50,170 450,170 w0 1 solid '1E1'");
    EXPECT_EQ(Summary(list[30]), "50,20 450,20 w0 1 solid '1E2'");
    for (const TLineitem& item : list) {
        const std::string& text = item.LinieTextExt.Text;
        const std::string mantissa = text.substr(0, text.find('E'));
        // These labels lie too close to their neighbours and are hidden; the decade labels have
        // priority 1 and all the others priority 3.
        const bool hidden = mantissa == "1.8" || mantissa == "6" || mantissa == "8" || mantissa == "9";
        EXPECT_EQ(item.LinieTextExt.TT, !hidden) << text;
        EXPECT_EQ(item.LinieTextExt.prio, mantissa == "1" ? 1 : 3) << text;
        EXPECT_EQ(item.LinieTextExt.axis, ta_y) << text;
    }
}

// With 400 pixels for two decades, 1E1 lies at x 250 and its label is centred on it.
TEST_F(LogGrid, XAxisLabelsInTheFormOfTheDecades) {
    Use(gtloglin, 1, 100, 0, 1);
    platform::Canvas canvas(image);
    view.BuildXLogGrid(canvas);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 31U);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 8),
              (std::vector<std::string>{"1E0", "1.2E0", "1.4E0", "1.6E0", "1.8E0", "2E0", "2.5E0", "3E0"}));
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 15, texts.begin() + 18),
              (std::vector<std::string>{"1E1", "1.2E1", "1.4E1"}));
    EXPECT_EQ(texts[20], "2E1");
    const TLineitem& ten = view.Gitterliste[15];
    EXPECT_EQ(Summary(ten), "250,20 250,320 w0 1 solid '1E1'");
    canvas.Font = view.GridtextFont;
    EXPECT_EQ(ten.LinieTextExt.textix, 250 - canvas.TextWidth("1E1") / 2);
    EXPECT_EQ(ten.LinieTextExt.textiy, 4);
}

TEST_F(LogGrid, TickTablesByDecades) {
    struct Case {
        Extended min, max;
        std::size_t count;
        std::string first, last;
    };
    const Case cases[] = {
        // Every fifth decade: each line holds the last of five decade ticks.
        {1, 1e100L, 21, "1E4", "1E100"},
        // The tolerance of the last tick is absolute: ticks run on past the maximum to 1e-7.
        {1e-12L, 1e-10L, 76, "1E-12", "1E-7"},
        {1, 1e10L, 21, "1E0", "1E10"},
        {1, 1e20L, 41, "1E0", "1E20"},
        {1, 1e50L, 51, "1E0", "1E50"},
        {1, 1e500L, 51, "1E9", "1E500"},
        {1, 1e3000L, 61, "1E49", "1E3000"},
    };
    for (const Case& c : cases) {
        Use(gtlinlog, 0, 1, c.min, c.max);
        view.Gitterliste.clear();
        view.BuildYLogGrid();
        const auto where = testing::Message()
                           << static_cast<double>(c.min) << ".." << static_cast<double>(c.max);
        // The count is asserted first, so a case with an empty list stops before front() and
        // back() are read.
        ASSERT_EQ(view.Gitterliste.size(), c.count) << where;
        EXPECT_EQ(view.Gitterliste.front().LinieTextExt.Text, c.first) << where;
        EXPECT_EQ(view.Gitterliste.back().LinieTextExt.Text, c.last) << where;
    }
}

// 100 to 120 is about 0.08 decades, so the builder uses linear steps of 5 from 95 to 125 and adds
// lines halfway, at the .5 values.
TEST_F(LogGrid, UnderATenthOfADecadeTicksLinearly) {
    Use(gtloglog, 100, 120, 100, 120);
    view.BuildYLogGrid();
    EXPECT_EQ(Texts(), (Texts_{"95", "100", "105", "110", "115", "120", "125", "92.5", "97.5", "102.5",
                               "107.5", "112.5", "117.5", "122.5", "127.5"}));
    // In this mode the label 100 sits on a solid help line, while the halfway lines are dotted
    // with hidden labels.
    EXPECT_EQ(Summary(view.Gitterliste[1]), "50,320 450,320 help 1 solid '100'");
    EXPECT_EQ(Summary(view.Gitterliste[9]), "50,279 450,279 help 1 dot '102.5' hidden");

    view.Gitterliste.clear();
    platform::Canvas canvas(image);
    view.BuildXLogGrid(canvas);
    // The x builder ticks linearly too, starting at the same 95 below the minimum.
    EXPECT_EQ(Texts()[0], "95");
    EXPECT_EQ(Texts()[1], "100");
}

TEST_F(LogGrid, NonPositiveMinimum) {
    // y takes the substitute.
    Use(gtlinlog, 0, 1, 0, 10);
    // yminpos stands in for the zero minimum and is written back into ymin.
    view.yminpos = 0.5L;
    view.BuildYLogGrid();
    EXPECT_EQ(view.ymin, 0.5L);
    EXPECT_EQ(Texts()[0], "5E-1");
    EXPECT_EQ(CurrentViewState().gridStatus, 0);

    // x has none: status 1 and no x lines; the linear y axis is still built.
    platform::Canvas canvas(image);
    Use(gtloglin, 0, 10, 0, 1);
    view.BuildGridList(canvas);
    // Without a substitute for x, gridStatus is set to 1 and no x lines are built.
    EXPECT_EQ(CurrentViewState().gridStatus, 1);
    // Every item is horizontal, so only the linear y axis was built.
    for (const TLineitem& item : view.Gitterliste) EXPECT_EQ(item.iy1, item.iy2);
    EXPECT_FALSE(view.Gitterliste.empty());
}

TEST_F(LogGrid, TickTableNeverOverflows) {
    // Five lines a decade from 1e-4900 up to the absolute tolerance would need far more
    // entries than the table holds.
    Use(gtlinlog, 0, 1, 1e-4900L, 1e-4895L);
    // Five lines a decade starting at 1e-4900 would need more entries than the table has.
    view.BuildYLogGrid();
    // The last slot stays zero while the one before it is used, and each used slot becomes one
    // line.
    EXPECT_EQ(LogTickTable[kTickTableSize - 1].value, 0);
    EXPECT_NE(LogTickTable[kTickTableSize - 2].value, 0);
    EXPECT_EQ(view.Gitterliste.size(), kTickTableSize - 1);
}

}  // namespace
