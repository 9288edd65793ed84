/*
 * Tests how a plot view's RecalcCurves fills each item's point lists. It covers linear, decade and
 * polar sampling of the variable range, failed evaluations marked invalid, one list per
 * combination of parameter values, and extents chosen by the view's scale mode. The fixture
 * empties the global item, function, parameter and parser lists around every test. It compiles
 * each function definition into a parser owned by ParserList and records message boxes through
 * scoped hooks. Tests build parameters, then functions, then items, set grid and ranges, and call
 * RecalcCurves. The last tests check that a list is resampled exactly when one of its inputs
 * changed.
 */
#include "views/curve_sampling.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"
#include "model/document.h"
#include "model/parameter_item.h"
#include "platform/hooks.h"
#include "view_fixture.h"

namespace {

class SamplingTest : public ViewFixture {
protected:
    // Every test starts on a lin-lin grid in global scale mode with the variable running from 0 to
    // 10, which tests that set no range rely on.
    void SetUp() override {
        ViewFixture::SetUp();
        ClearDocument();
        CurrentViewState().gridId = gtlinlin;
        CurrentViewState().scalemode = stglobal;
        main.phimin = 0;
        main.phimax = 10;
    }
    void TearDown() override {
        ClearDocument();
        ViewFixture::TearDown();
    }
    // The current item and parsers are nulled before the lists that own them are cleared, so no
    // global is left pointing into a cleared list.
    static void ClearDocument() {
        CurrentItem = nullptr;
        CurrentParser = CurrentParser2 = nullptr;
        ItemList.Clear();
        FunctionList.Clear();
        ParameterList.Clear();
        ParserList.Clear();
    }

    // A valid function of variable X, compiled from its definition with the parameters given.
    std::shared_ptr<TFunktion> Function(const std::string& definition, platform::StringList params = {}) {
        // A deque keeps earlier elements at their addresses when it grows, so the reference handed
        // to the function and parser stays valid while later functions add their own lists.
        const auto& names = parameterLists.emplace_back(std::move(params));
        auto f = std::make_shared<TFunktion>();
        f->SetFunktionsname(definition.substr(0, definition.find('(')));
        f->SetVariable("X");
        f->SetUserParameters(names);
        f->SetFunktion_Valid(true);
        // Parser_Index is how the tests reach this parser later to redefine it or change its angle
        // mode.
        f->Parser_Index = ParserList.Add(MakeOwnedParser<TFFormulaKit>());
        TFFormulaKit& parser = *ParserList[f->Parser_Index];
        parser.SetDeclarations(&declarations);
        parser.SetParameters(&names);
        parser.SetTerm(definition);
        EXPECT_EQ(parser.ErrorCode(), 0) << definition;
        FunctionList.Add(f);
        return f;
    }

    // Values are given as strings. An empty list makes a parameter with no values, which leaves no
    // list to sample.
    static void Parameter(const std::string& name, platform::StringList values) {
        auto item = std::make_unique<TParameterItem>();
        item->init(name);
        item->SetWerteList(values);
        item->SetParameterVorzugstype(ptfromList);
        ParameterList.Add(std::move(item));
    }

    // A shown, valid item with n samples per point list; it becomes the current item.
    TFktItem& Item(TFktType kind, std::shared_ptr<TFunktion> f1, std::shared_ptr<TFunktion> f2, int n) {
        auto item = std::make_unique<TFktItem>();
        item->SetFkttyp(kind);
        item->Funktion1 = std::move(f1);
        item->Funktion2 = std::move(f2);
        item->Darstellung = true;
        item->Item_Valid = true;
        // Both families start with one list; parameter combinations later change how many there
        // are.
        item->FeldlistenListeanpassen(item->FeldListenListem, 1);
        item->FeldlistenListeanpassen(item->FeldListenListep, 1);
        item->SetN(n);
        // The reference is taken before ownership moves into ItemList; the object behind the
        // unique_ptr keeps its address.
        TFktItem& added = *item;
        ItemList.Add(std::move(item));
        CurrentItem = &added;
        return added;
    }

    // Records the plain message boxes instead of showing them.
    std::vector<std::string> messages;
    // Each request's text is kept for exact comparison, and 1 goes back to the caller as the box's
    // result.
    platform::ScopedHooks hooks{platform::Hooks{.message = [this](const platform::MessageRequest& request) {
        messages.push_back(request.text);
        return 1;
    }}};
    TParserDeclarations declarations;
    std::deque<platform::StringList> parameterLists;
};

// Neither a missing current item nor a current item that isn't shown makes RecalcCurves fail. The
// ranges set before stay, nothing is sampled and no message appears.
TEST_F(SamplingTest, NothingToSampleLeavesSamplesAndRangesAlone) {
    SetRanges(main, -1, 2, -3, 4);
    EXPECT_TRUE(main.RecalcCurves());  // no current item
    TFktItem& item = Item(fty, Function("F(X)=X"), nullptr, 3);
    item.Darstellung = false;
    EXPECT_TRUE(main.RecalcCurves());
    EXPECT_EQ(main.xmin, -1);
    EXPECT_EQ(main.ymax, 4);
    EXPECT_FALSE(item.FeldListenListem[0][2].Point_valid);
    EXPECT_TRUE(messages.empty());
}

// In user mode the ranges are read from the settings edits. "1..5" is not a number, so the main
// view fails with a message. The preview, in the same redraw, fails without another one.
TEST_F(SamplingTest, UserModeRefusesRangesThatAreNoNumbers) {
    CurrentViewState().scalemode = stuser;
    TFktItem& item = Item(fty, Function("F(X)=X"), nullptr, 3);
    settings->Edit4->setText("1..5");
    EXPECT_FALSE(main.RecalcCurves());
    EXPECT_FALSE(preview->RecalcCurves());  // the same redraw: the user is told once
    EXPECT_EQ(messages, std::vector<std::string>{"Error in Input Data. Please correct"});
    EXPECT_FALSE(item.FeldListenListem[0][0].Point_valid);
    EXPECT_FALSE(main.RecalcCurves());  // and again at the next one
    EXPECT_EQ(messages.size(), 2U);
}

// With 201 samples on 0 to 10 the step is 10 / 200 = 0.05, so x_k = 0.05k and the last sample
// lands exactly on 10. y = x² − 1 runs from −1 at x = 0 to 99 at x = 10. The smallest positive y
// is at x = 1.05: 1.1025 − 1 = 0.1025.
TEST_F(SamplingTest, LinearSamplingCoversTheVariableRangeAndGlobalModeTakesTheExtents) {
    TFktItem& item = Item(fty, Function("F(X)=X*X-1"), nullptr, 201);
    ASSERT_TRUE(main.RecalcCurves());
    const PointList& list = item.FeldListenListem[0];
    for (int k = 0; k < 201; ++k) {
        ASSERT_NEAR(list[k].x, k * 0.05L, 1e-15L) << k;
        ASSERT_TRUE(list[k].Point_valid) << k;
    }
    EXPECT_EQ(list[200].x, 10);
    EXPECT_EQ(main.xmin, 0);
    EXPECT_EQ(main.xmax, 10);
    EXPECT_EQ(main.ymin, -1);
    EXPECT_EQ(main.ymax, 99);
    EXPECT_NEAR(main.yminpos, 0.05L * 0.05L * 441 - 1, 1e-15L);  // smallest positive: x = 1.05
    EXPECT_NEAR(main.xminpos, 0.05L, 1e-18L);
    // Main fills only FeldListenListem; its FeldListenListep stays as Item left it.
    EXPECT_EQ(item.FeldListenListep[0][5].x, 0);  // the overview's lists are its own
}

// Four samples are spaced evenly in log10 between the first and last place, three steps in all: 1
// to 1000 gives 1, 10, 100, 1000. A start at or below zero begins at 1e-20, and in the fourth case
// an end below the start ends at 10.
TEST_F(SamplingTest, LogarithmicSamplingStepsInDecades) {
    struct Case {
        Extended phimin, phimax;
        Extended first, last;
    } cases[] = {
        {1, 1000, 1, 1000},
        {0, 1000, 1e-20L, 1000},
        {-5, 1e-10L, 1e-20L, 1e-10L},
        {1e-3L, -1, 1e-3L, 10},
    };
    for (const auto& c : cases) {
        CurrentViewState().gridId = gtloglin;
        ClearDocument();
        TFktItem& item = Item(fty, Function("F(X)=X"), nullptr, 4);
        main.phimin = c.phimin;
        main.phimax = c.phimax;
        ASSERT_TRUE(main.RecalcCurves());
        const PointList& list = item.FeldListenListem[0];
        EXPECT_NEAR(list[0].x / c.first, 1, 1e-15L) << double(c.phimin);
        EXPECT_NEAR(list[3].x / c.last, 1, 1e-15L) << double(c.phimin);
        // Neighbouring samples differ by a third of the whole log range, so the decade spacing is
        // constant.
        EXPECT_NEAR(std::log10(list[2].x / list[1].x), std::log10(c.last / c.first) / 3, 1e-15L) << double(c.phimin);
        if (c.phimin == 1) {  // one decade per step
            EXPECT_NEAR(list[1].x, 10, 1e-16L);
            EXPECT_NEAR(list[2].x, 100, 1e-15L);
        }
    }
}

// The linear case samples 0, 1, 2, 3, 4. The logarithmic case samples 0.5 to 8 in ratio 2, since 8
// / 0.5 = 2⁴. Only x = 3 (1/2 + artanh(2/3) ≈ 1.31) and x = 4 (1/3 + artanh(1/2) ≈ 0.88) are
// valid, so the extents come from those two.
TEST_F(SamplingTest, FailedEvaluationsMakeInvalidSamplesWithTheirOwnValues) {
    // An error code at 0 and 1 (division by zero) and 0.5 (ARTANH(4)), infinity at 2.
    const std::string definition = "F(X)=1/(X-1)+ARTANH(2/X)";
    struct Case {
        TGridtype grid;
        Extended phimin, phimax;
        // The y an invalid, non-finite value is replaced with on this grid.
        Extended substitute;
    } cases[] = {{gtlinlin, 0, 4, 0}, {gtloglog, 0.5L, 8, 1}};
    for (const auto& c : cases) {
        CurrentViewState().gridId = c.grid;
        ClearDocument();
        TFktItem& item = Item(fty, Function(definition), nullptr, 5);
        main.phimin = c.phimin;
        main.phimax = c.phimax;
        ASSERT_TRUE(main.RecalcCurves());
        // Samples at 0, 1, 2, 3, 4 (linear) and 0.5, 1, 2, 4, 8 (logarithmic).
        const PointList& list = item.FeldListenListem[0];
        EXPECT_FALSE(list[1].Point_valid) << int(c.grid);
        EXPECT_EQ(list[1].y, 0) << int(c.grid);  // what the parser gave
        EXPECT_FALSE(list[2].Point_valid) << int(c.grid);
        EXPECT_EQ(list[2].y, c.substitute) << int(c.grid);
        EXPECT_TRUE(list[3].Point_valid) << int(c.grid);
        EXPECT_TRUE(list[4].Point_valid) << int(c.grid);
        EXPECT_EQ(main.ymax, list[3].y) << int(c.grid);
        EXPECT_EQ(main.ymin, list[4].y) << int(c.grid);
    }
}

// With no valid sample, global mode keeps the ranges set just before.
TEST_F(SamplingTest, AVariableBeyondTheNumberRangeMakesNoSample) {
    TFktItem& item = Item(fty, Function("F(X)=1"), nullptr, 3);
    main.phimin = -1e4932L;  // the step overflows
    main.phimax = 1e4932L;
    SetRanges(main, -3, 3, -4, 4);
    ASSERT_TRUE(main.RecalcCurves());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(item.FeldListenListem[0][k].Point_valid) << k;
    EXPECT_EQ(main.xmax, 3);
    EXPECT_EQ(main.ymax, 4);
}

// x comes from Funktion1 and y from Funktion2 at the same t = 0 to 4. At t = 2, x = artanh(2/3)
// and y = 1/(2 − 1) = 1.
TEST_F(SamplingTest, ParametricSamplesTakeBothFunctionsAndFailTogether) {
    // x(t) has no finite value at 3, y(t) an error code at 1.
    auto fx = Function("FX(X)=ARTANH(X/3)");
    auto fy = Function("FY(X)=1/(X-1)");
    TFktItem& item = Item(ftxtyt, fx, fy, 5);
    main.phimin = 0;
    main.phimax = 4;
    ASSERT_TRUE(main.RecalcCurves());
    const PointList& list = item.FeldListenListem[0];
    EXPECT_NEAR(list[2].x, std::atanh(2.0L / 3), 1e-18L);
    EXPECT_EQ(list[2].y, 1);
    EXPECT_TRUE(list[2].Point_valid);
    EXPECT_NEAR(list[1].x, std::atanh(1.0L / 3), 1e-18L);  // the second parser's error keeps both values
    EXPECT_FALSE(list[1].Point_valid);
    EXPECT_EQ(list[3].x, 0);  // a failed value takes the substitute for both
    EXPECT_EQ(list[3].y, 0);
    EXPECT_FALSE(list[3].Point_valid);
    // Each sample keeps its t, failed or not, for the value table.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(list.Parametric(k).t, k) << k;
    // After sampling a parametric item, the two current-parser globals point at the parsers of its
    // first and second function.
    EXPECT_EQ(CurrentParser, ParserList[fx->Parser_Index].get());
    EXPECT_EQ(CurrentParser2, ParserList[fy->Parser_Index].get());
}

// The product of the value counts gives the number of lists, with the first parameter changing
// slowest. For example, list 4 of two has i = 1, j = 1, so B = 20 and C = 200, giving y = 220.
TEST_F(SamplingTest, ParameterCombinationsFillTheirListsInOrder) {
    Parameter("A", {"1", "2", "3"});
    Parameter("B", {"10", "20"});
    Parameter("C", {"100", "200", "300"});

    // One parameter: list k with value k.
    TFktItem& one = Item(fty, Function("F(X)=A", {"A"}), nullptr, 2);
    // Two parameters of one function: list i * 3 + j, both in the first parser.
    TFktItem& two = Item(fty, Function("G(X)=B+C", {"B", "C"}), nullptr, 2);
    // A parametric item: A of the first function (list i * 2 + j), B of the second (j).
    // The first parser knows no B: setting it there would be refused.
    auto fx = Function("FX(X)=A", {"A"});
    auto fy = Function("FY(X)=B", {"B"});
    TFktItem& pair = Item(ftxtyt, fx, fy, 2);
    // Two parameters of the second function: list j = b * 3 + c, both in the second parser.
    auto gx = Function("GX(X)=X", {});
    auto gy = Function("GY(X)=B+C", {"B", "C"});
    TFktItem& second = Item(ftxtyt, gx, gy, 2);
    ASSERT_TRUE(main.RecalcCurves());

    ASSERT_EQ(one.FeldListenListem.Count(), 3);
    // The overview's family gets the same count, though only main sampled.
    ASSERT_EQ(one.FeldListenListep.Count(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(one.FeldListenListem[k][1].y, k + 1) << k;

    ASSERT_EQ(two.FeldListenListem.Count(), 6);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(two.FeldListenListem[i * 3 + j][0].y, 10 * (i + 1) + 100 * (j + 1)) << i << j;

    ASSERT_EQ(pair.FeldListenListem.Count(), 6);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(pair.FeldListenListem[i * 2 + j][0].x, i + 1) << i << j;
            EXPECT_EQ(pair.FeldListenListem[i * 2 + j][0].y, 10 * (j + 1)) << i << j;
        }
    }

    ASSERT_EQ(second.FeldListenListem.Count(), 6);
    for (int b = 0; b < 2; ++b)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(second.FeldListenListem[b * 3 + c][0].y, 10 * (b + 1) + 100 * (c + 1)) << b << c;
}

// However many parameters the second function has, each list of a parametric item is one of
// its combinations, the first parameter slowest; none is asked for a value it does not hold.
TEST_F(SamplingTest, EveryCombinationOfTheSecondFunctionsParametersIsSampledOnce) {
    Parameter("A", {"1", "2"});
    Parameter("B", {"10", "20"});
    Parameter("C", {"100", "200", "300"});
    TFktItem& item = Item(ftxtyt, Function("GX(X)=X", {}), Function("GY(X)=A+B+C", {"A", "B", "C"}), 2);
    ASSERT_TRUE(main.RecalcCurves());
    // The streamed front() is evaluated only when the expectation fails, that is when messages
    // holds something.
    EXPECT_TRUE(messages.empty()) << messages.front();
    // 2 · 2 · 3 = 12 lists. For example, a = 1, b = 0, c = 2 is list 8 with y = 2 + 10 + 300 =
    // 312.
    ASSERT_EQ(item.FeldListenListem.Count(), 12);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(item.FeldListenListem[a * 6 + b * 3 + c][0].y, (a + 1) + 10 * (b + 1) + 100 * (c + 1))
                    << a << b << c;
}

TEST_F(SamplingTest, AParameterWithoutValuesLeavesNoListToSample) {
    Parameter("A", {"1", "2"});
    Parameter("B", {"1", "2"});
    Parameter("E", {});
    // Two parameters in x(t) would fill four lists, but E of y(t) has no value: none exist.
    TFktItem& item = Item(ftxtyt, Function("FX(X)=A+B", {"A", "B"}), Function("FY(X)=E", {"E"}), 2);
    ASSERT_TRUE(main.RecalcCurves());
    // 2 · 2 · 0 = 0: a parameter with no values empties the whole family.
    EXPECT_EQ(item.FeldListenListem.Count(), 0);
}

TEST_F(SamplingTest, ThreeParametersSampleEveryListWithTheValuesTheParserHolds) {
    Parameter("A", {"1", "2"});
    Parameter("B", {"1", "2"});
    Parameter("C", {"1", "2"});
    auto f = Function("F(X)=A+7", {"A", "B", "C"});
    TFktItem& item = Item(fty, f, nullptr, 2);
    ASSERT_TRUE(main.RecalcCurves());
    // Three parameters of two values each give 2 · 2 · 2 = 8 lists.
    ASSERT_EQ(item.FeldListenListem.Count(), 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(item.FeldListenListem[k][0].y, 7) << k;
}

// The curve 2x on 0 to 10 spans x 0..10 and y 0..20. When its extents are taken, ymax becomes 20;
// otherwise the preset −3..3 and −4..4 stay. Reference mode takes the extents only from an item
// marked Referenz. User mode keeps them only in the main view.
TEST_F(SamplingTest, RangesFollowTheViewModeAndStayWhenNothingIsFound) {
    struct Case {
        TScale mode;
        bool reference;
        bool allInvalid;
        bool main;
        Extended wantYmax;
    } cases[] = {
        {stglobal, false, false, true, 20},
        {stglobal, false, true, true, 4},      // every sample invalid: the old ranges stay
        {streference, false, false, true, 4},  // no reference curve
        {streference, true, false, true, 20},
        {stuser, false, false, true, 4},    // the main window keeps what was entered
        {stuser, false, false, false, 20},  // the overview shows everything
    };
    for (const auto& c : cases) {
        ClearDocument();
        CurrentViewState().scalemode = c.mode;
        TFktItem& item = Item(fty, Function(c.allInvalid ? "F(X)=1/(X-X)" : "F(X)=2*X"), nullptr, 11);
        item.Referenz = c.reference;
        // A separate TPlotView stands for the overview in the last case.
        TPlotView overview;
        TPlotView& view = c.main ? main : overview;
        SetRanges(view, -3, 3, -4, 4);
        settings->setphiminphimax();  // user mode reads the ranges back from the edits
        view.phimin = 0;
        view.phimax = 10;
        // The edits carry the same 0 to 10 as phimin and phimax, so user mode reads back an
        // unchanged variable range.
        settings->editphimin->setText("0");
        settings->editphimax->setText("10");
        ASSERT_TRUE(view.RecalcCurves()) << int(c.mode);
        EXPECT_EQ(view.ymax, c.wantYmax) << int(c.mode) << c.reference << c.allInvalid << c.main;
        // xmax follows ymax: 10 when extents were taken, 3 when the old ranges stayed.
        EXPECT_EQ(view.xmax, c.wantYmax == 20 ? 10 : 3)
            << int(c.mode) << c.reference << c.allInvalid << c.main;
    }
}

// A scale mode cast from a number that none of the handled modes matches.
TEST_F(SamplingTest, AnUnknownViewModeIsReportedAndKeepsTheRanges) {
    CurrentViewState().scalemode = static_cast<TScale>(3);
    Item(fty, Function("F(X)=X"), nullptr, 5);
    SetRanges(main, -3, 3, -4, 4);
    ASSERT_TRUE(main.RecalcCurves());
    EXPECT_EQ(messages, std::vector<std::string>{"invalid scalemode"});
    EXPECT_EQ(main.xmax, 3);
    EXPECT_EQ(main.ymin, -4);
}

// −x sampled five times on 0 to 10 gives 0, −2.5, … −10, so there is no positive y. The previous
// ymin 0.25 is kept as yminpos, while 0, −3 and 1e-19 all give 1e-5.
TEST_F(SamplingTest, WithoutPositiveYTheSmallestPositiveFallsBack) {
    struct Case {
        Extended previousYmin;
        Extended wantYminpos;
    } cases[] = {{0.25L, 0.25L}, {0, 1e-5L}, {-3, 1e-5L}, {1e-19L, 1e-5L}};
    for (const auto& c : cases) {
        ClearDocument();
        Item(fty, Function("F(X)=-X"), nullptr, 5);
        SetRanges(main, 0, 1, c.previousYmin, 1);
        ASSERT_TRUE(main.RecalcCurves());
        EXPECT_EQ(PrevYmin, c.previousYmin);
        EXPECT_EQ(main.yminpos, c.wantYminpos) << double(c.previousYmin);
        EXPECT_EQ(main.ymin, -10);
    }
}

// A radius of 2 at angles 0, π/2 and π gives (2, 0), (≈0, 2) and (−2, 0).
TEST_F(SamplingTest, PolarSamplesAreCartesianAndNoTransformSamplesNothing) {
    CurrentViewState().gridId = gtpolar;
    TFktItem& item = Item(fty, Function("R(X)=2"), nullptr, 3);
    main.phimax = std::acos(-1.0L);
    ASSERT_TRUE(main.RecalcCurves());
    // Outside the user's view the curve variable runs to pi as the file keeps it, 15 digits.
    EXPECT_EQ(main.phimax, 3.14159265358979L);
    const PointList& list = item.FeldListenListem[0];
    EXPECT_EQ(list[0].x, 2);
    EXPECT_NEAR(list[1].x, 2 * std::cos(3.14159265358979L / 2), 1e-18L);
    EXPECT_NEAR(list[1].y, 2, 1e-18L);
    EXPECT_EQ(list[2].x, -2);

    // On this grid nothing is sampled, so the list still holds the polar samples despite phimax
    // 100.
    CurrentViewState().gridId = gtlinpro;
    main.phimax = 100;
    ASSERT_TRUE(main.RecalcCurves());
    EXPECT_EQ(list[2].x, -2);
}

// A list keeps its samples while everything they were made from stays; any change of an
// input samples it again. A sample moved by a hair shows which lists were kept.
TEST_F(SamplingTest, ListsAreSampledAgainExactlyWhenTheirInputsChanged) {
    struct Case {
        const char* change;
        std::function<void(TFktItem&)> act;
        bool again[2];  // each list of the family A = 1, 2
    };
    const auto redefine = [](const std::string& definition, TFktItem& item) {
        ParserList[item.Funktion1->Parser_Index]->SetTerm(definition);
    };
    const Case cases[] = {
        {"nothing", [](TFktItem&) {}, {false, false}},
        {"the range's end", [&](TFktItem&) { main.phimax = 20; }, {true, true}},
        {"the range's start", [&](TFktItem&) { main.phimin = -2; }, {true, true}},
        {"a logarithmic x axis", [](TFktItem&) { CurrentViewState().gridId = gtloglin; }, {true, true}},
        {"the polar grid", [](TFktItem&) { CurrentViewState().gridId = gtpolar; }, {true, true}},
        {"a logarithmic y axis: the same places",
         [](TFktItem&) { CurrentViewState().gridId = gtlinlog; },
         {false, false}},
        {"the sample count", [](TFktItem& item) { item.SetN(6); }, {true, true}},
        {"one parameter value",
         [](TFktItem&) {
             // Only the second value changes, so only list 1 (A = 2 before, 3 now) has a changed
             // input.
             ParameterList.getParameterItem("A")->SetWerteList({"1", "3"});
         },
         {false, true}},
        {"the function's definition", [&](TFktItem& item) { redefine("F(X)=A*X+2", item); }, {true, true}},
        {"the same definition compiled again",
         [&](TFktItem& item) { redefine("F(X)=A*X+1", item); },
         {false, false}},
        {"the angle mode",
         [](TFktItem& item) { ParserList[item.Funktion1->Parser_Index]->SetAnglemode(TAngleMode::DEG); },
         {true, true}},
        {"another function drawn",
         [&](TFktItem& item) { item.Funktion1 = Function("G(X)=A*X-1", {"A"}); },
         {true, true}},
    };
    for (const Case& c : cases) {
        ClearDocument();
        CurrentViewState().gridId = gtlinlin;
        main.phimin = 0;
        main.phimax = 10;
        Parameter("A", {"1", "2"});
        TFktItem& item = Item(fty, Function("F(X)=A*X+1", {"A"}), nullptr, 5);
        ASSERT_TRUE(main.RecalcCurves());
        ASSERT_EQ(item.FeldListenListem.Count(), 2);
        std::vector<Extended> moved;
        // Each nudged value is kept to tell afterwards whether the list was sampled again.
        for (PointList& list : item.FeldListenListem) moved.push_back(list[2].y += 1e-9L);
        c.act(item);
        ASSERT_TRUE(main.RecalcCurves()) << c.change;
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(item.FeldListenListem[k][2].y != moved[k], c.again[k]) << c.change << ", list " << k;
    }
}

// F = √(x − 6) − 1 is sampled at x = 0 to 10. At x = 6, y = −1 has no place on the log axis, so
// MapToPixels marks it far. The next recalculation, with no input changed, must leave the flags as
// a fresh sampling would: valid from 6 on, and none far.
TEST_F(SamplingTest, KeptSamplesAreTheSamplesAgainAndRandomDrawsAreNeverKept) {
    // Values up to 0 have no place on a logarithmic y axis: the mapping takes their mark off.
    CurrentViewState().gridId = gtlinlog;
    TFktItem& item = Item(fty, Function("F(X)=SQRT(X-6)-1"), nullptr, 11);
    ASSERT_TRUE(main.RecalcCurves());
    PointList& list = item.FeldListenListem[0];
    main.MapToPixels(list);
    ASSERT_TRUE(list[6].Point_far);
    ASSERT_TRUE(main.RecalcCurves());
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(list[k].Point_valid, k >= 6) << k;  // no root below 6
        EXPECT_FALSE(list[k].Point_far) << k;
    }

    // RAND makes every recalculation draw anew, so two consecutive samplings of this list differ.
    TFktItem& random = Item(fty, Function("R(X)=RAND(0;1000000)"), nullptr, 20);
    ASSERT_TRUE(main.RecalcCurves());
    std::vector<Extended> first;
    for (const TFeldfty& p : random.FeldListenListem[0].ExplicitSamples()) first.push_back(p.y);
    ASSERT_TRUE(main.RecalcCurves());
    std::vector<Extended> second;
    for (const TFeldfty& p : random.FeldListenListem[0].ExplicitSamples()) second.push_back(p.y);
    EXPECT_NE(first, second);
}

// Random changes of every input, each followed by a recalculation: the samples kept or made
// are those of a sampling from scratch. CW_SAMPLING_SEED and CW_SAMPLING_STEPS ask for other
// and longer runs.
TEST_F(SamplingTest, SamplesKeptAlongRandomChangesAreThoseOfASamplingFromScratch) {
    // Reads an environment variable as a decimal number; when it is unset, the fallback is used.
    const auto number = [](const char* name, unsigned fallback) {
        const char* text = std::getenv(name);
        return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
    };
    std::mt19937 random(number("CW_SAMPLING_SEED", 7));
    const unsigned steps = number("CW_SAMPLING_STEPS", 300);
    // The modulo puts the result in 0 to n − 1.
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Parameter("A", {"1", "2"});
    TFktItem& line = Item(fty, Function("F(X)=A*X+1", {"A"}), nullptr, 7);
    TFktItem& wave = Item(fty, Function("G(X)=SIN(A*X)-LN(X)", {"A"}), nullptr, 9);
    TFktItem& pair = Item(ftxtyt, Function("H(X)=COS(X)", {}), Function("K(X)=X/A", {"A"}), 5);
    TFktItem* items[] = {&line, &wave, &pair};
    // The first 10 bytes of x and y are copied as raw bytes with the two flags, so kept and fresh
    // samples must agree bit for bit in those bytes, not just compare equal as numbers.
    const auto snapshot = [&items] {
        std::vector<std::string> all;
        for (TFktItem* item : items)
            for (const PointList& list : item->FeldListenListem)
                for (int k = 0; k < list.Count(); ++k) {
                    const TFeldfty& p = list[k];
                    std::string bits(20, '\0');
                    std::memcpy(bits.data(), &p.x, 10);
                    std::memcpy(bits.data() + 10, &p.y, 10);
                    all.push_back(bits + (p.Point_valid ? "v" : "-") + (p.Point_far ? "f" : "-"));
                }
        return all;
    };
    for (unsigned step = 0; step < steps; ++step) {
        TFktItem& item = *items[pick(3)];
        // Seven kinds of change: a start from −2 to 2, an end from 3 to 7, any grid value from 0
        // to gtpolar, one to three values of A from −1 to 2, a redefinition as A*X + 0..2 under
        // the same name, a count from 2 to 7, or the angle mode.
        switch (pick(7)) {
            case 0:
                main.phimin = pick(5) - 2;
                break;
            case 1:
                main.phimax = pick(5) + 3;
                break;
            case 2:
                CurrentViewState().gridId = static_cast<TGridtype>(pick(gtpolar + 1));
                break;
            case 3: {
                platform::StringList values;
                for (int n = pick(3) + 1; n > 0; --n) values.Add(std::to_string(pick(4) - 1));
                ParameterList.getParameterItem("A")->SetWerteList(values);
                break;
            }
            case 4:
                // The term is replaced under the function's own name; for wave and for pair's x(t)
                // this changes the definition entirely.
                ParserList[item.Funktion1->Parser_Index]->SetTerm(item.Funktion1->Funktionsname() +
                                                                  "(X)=A*X+" + std::to_string(pick(3)));
                break;
            case 5:
                item.SetN(pick(6) + 2);
                break;
            case 6:
                ParserList[item.Funktion1->Parser_Index]->SetAnglemode(pick(2) ? TAngleMode::DEG
                                                                               : TAngleMode::RAD);
                break;
        }
        ASSERT_TRUE(main.RecalcCurves());
        const std::vector<std::string> kept = snapshot();
        // The lists are first mapped as a drawing would leave them, so any flags MapToPixels sets
        // are present. SetSampledWith(0) then makes the next recalculation sample every list from
        // scratch.
        for (TFktItem* each : items) {
            // As the drawing leaves them, then as a sampling from scratch makes them.
            for (PointList& list : each->FeldListenListem) main.MapToPixels(list);
            for (PointList& list : each->FeldListenListem) list.SetSampledWith(0);
        }
        ASSERT_TRUE(main.RecalcCurves());
        // What the recalculation kept or made after the random change must equal the fresh
        // sampling.
        ASSERT_EQ(kept, snapshot()) << "step " << step;
        // The lists are mapped again, so the next step starts from the state a drawing leaves.
        for (TFktItem* each : items)
            for (PointList& list : each->FeldListenListem) main.MapToPixels(list);
    }
}

// An implicit item is not sampled; each recalculation reports it with a message instead.
TEST_F(SamplingTest, ImplicitItemsAreAnnouncedNotSampled) {
    Item(ftfxy, Function("F(X)=X"), nullptr, 5);
    ASSERT_TRUE(main.RecalcCurves());
    EXPECT_EQ(messages, std::vector<std::string>{"todo fxy"});
    // Cleared so the next check sees only the second recalculation's messages.
    messages.clear();
    CurrentViewState().gridId = gtdblog;  // one (empty) point list, announced on logarithmic sampling
    ASSERT_TRUE(main.RecalcCurves());
    EXPECT_EQ(messages, (std::vector<std::string>{"todo fxy", "todo"}));
}

}  // namespace
