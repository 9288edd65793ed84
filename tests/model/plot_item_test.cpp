/*
 * Tests TFktItem, which keeps two parallel lists of point lists, FeldListenListem and
 * FeldListenListep, one point list per combination of parameter values. The item's sample count n
 * and its function kind decide how long each point list is and which sample class fills it;
 * implicit kinds keep their lists empty. LinearSampleStep and LogSampleStep give the spacing
 * between samples. Writing a function's parameter count through SetParametercount resizes the
 * valid items that use that function. The last test checks, over many documents, that this
 * resizing matches recomputing every item's size from scratch.
 */
#include "model/plot_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document_fixture.h"

namespace {

using FktItemTest = DocumentTest;

// The number of samples of each point list of both lists, which always agree.
std::vector<int> SampleCounts(const TFktItem& item) {
    std::vector<int> counts;
    // EXPECT rather than ASSERT, so a mismatch is reported and the counting goes on.
    EXPECT_EQ(item.FeldListenListem.Count(), item.FeldListenListep.Count());
    for (const PointList& points : item.FeldListenListem) counts.push_back(points.Count());
    for (int i = 0; i < item.FeldListenListep.Count(); ++i)
        EXPECT_EQ(item.FeldListenListep[i].Count(), counts[static_cast<std::size_t>(i)]);
    return counts;
}

// Both lists are always sized together, because SampleCounts requires them to match.
void SizeBoth(TFktItem& item, int lists) {
    item.FeldlistenListeanpassen(item.FeldListenListem, lists);
    item.FeldlistenListeanpassen(item.FeldListenListep, lists);
}

// The first sizing sets n to 200 and fills every point list with samples whose x is 0 and that are
// not valid. An out-of-range sample or list throws EListError, and so does asking the default
// explicit samples for a parametric one.
TEST_F(FktItemTest, FirstSizingGivesTwoHundredZeroFilledSamples) {
    TFktItem item;
    SizeBoth(item, 2);
    EXPECT_EQ(item.n(), 200);
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{200, 200}));
    const TFeldfty& sample = item.FeldListenListem[1][199];
    EXPECT_EQ(sample.x, 0);
    EXPECT_FALSE(sample.Point_valid);
    EXPECT_THROW(item.FeldListenListem[1][200], EListError);
    EXPECT_THROW(item.FeldListenListem[2], EListError);
    EXPECT_THROW(item.FeldListenListem[0].Parametric(0), EListError);
}

// Shrinking keeps the point lists at the front, with their samples, and growing adds fresh lists
// of 200 samples. A count of -1 empties both lists.
TEST_F(FktItemTest, ListsShrinkFromTheEndAndGrowWithNewSamples) {
    TFktItem item;
    SizeBoth(item, 3);
    item.FeldListenListem[0][0].x = 5;
    SizeBoth(item, 1);
    EXPECT_EQ(item.FeldListenListem[0][0].x, 5);
    SizeBoth(item, 2);
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{200, 200}));
    SizeBoth(item, -1);
    EXPECT_EQ(SampleCounts(item), std::vector<int>{});
}

// SetN resizes every point list, keeping the samples that still fit and zero-filling new ones.
// Calling SetN again with the same value changes nothing.
TEST_F(FktItemTest, WritingNResizesEveryPointList) {
    TFktItem item;
    SizeBoth(item, 2);
    item.FeldListenListem[0][9].y = 3;
    item.SetN(10);
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{10, 10}));
    EXPECT_EQ(item.FeldListenListem[0][9].y, 3);
    item.SetN(10);
    item.SetN(12);
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{12, 12}));
    EXPECT_EQ(item.FeldListenListem[0][11].y, 0);
}

// A change of kind rebuilds the samples in the new class at the same length: parametric for ftxtyt
// and explicit for fty. ftfxy empties the lists, and they then stay empty through SetN, through
// resizing and through a switch back to fty.
TEST_F(FktItemTest, KindChangeReplacesSamplesByTheNewClass) {
    TFktItem item;
    item.SetFkttyp(ftxtyt);
    SizeBoth(item, 2);
    item.FeldListenListem[0].Parametric(3).t = 2;
    EXPECT_EQ(item.FeldListenListem[0].ParametricSamples().size(), 200u);

    item.SetFkttyp(fty);
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{200, 200}));
    EXPECT_EQ(item.FeldListenListem[0].ExplicitSamples().size(), 200u);
    EXPECT_THROW(item.FeldListenListem[0].Parametric(3), EListError);

    item.SetFkttyp(ftfxy);
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{0, 0}));
    item.SetN(300);  // implicit lists stay empty
    SizeBoth(item, 4);
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{0, 0, 0, 0}));
    item.SetFkttyp(fty);  // empty lists stay empty
    EXPECT_EQ(SampleCounts(item), (std::vector<int>{0, 0, 0, 0}));
}

// Linear step: (smax - smin) / (n - 1), so 10 / 10 = 1 for 11 samples over -5..5. Log step over
// decades: 1..100 in 3 samples gives (2 - 0) / 2 = 1, and 1e-18..1e-17 in 2 samples gives 1. Per
// the case comments, the cases with limits 0..0 and 1e-19..-1 span 1e-20..10, that is 21 decades
// over 21 steps, so the step is 1.
TEST_F(FktItemTest, LinearAndLogarithmicSteps) {
    struct Case {
        int n;
        bool log;
        Extended smin, smax, expected;
    };
    const Case cases[] = {
        {11, false, -5, 5, 1},
        {1, false, -5, 5, 0},  // one sample: no step rather than a division by
                               // zero
        {0, false, -5, 5, 0},
        {3, true, 1, 100, 1},
        {22, true, 0, 0, 1},        // 1e-20 .. 10
        {22, true, 1e-19L, -1, 1},  // the same limits
        {2, true, 1e-18L, 1e-17L, 1},
        {1, true, 1, 100, 0},
    };
    for (const Case& c : cases) {
        // The log flag picks the helper, so one table covers both.
        const Extended step = c.log ? LogSampleStep(c.n, c.smin, c.smax) : LinearSampleStep(c.n, c.smin, c.smax);
        // Compared as double within 1e-15, because long double results need not be bit-exact.
        EXPECT_NEAR(static_cast<double>(step), static_cast<double>(c.expected), 1e-15)
            << "n " << c.n << (c.log ? " log " : " lin ") << static_cast<double>(c.smin) << ".."
            << static_cast<double>(c.smax);
    }
}

// A has the default 5 values and B has 2, so the item drawing X1 against Y1 needs 5 × 2 = 10 point
// lists. The invalid item and the item that does not use Y1 are left at 0.
TEST_F(FktItemTest, WritingParametercountResizesTheValidItemsThatUseTheFunction) {
    ParameterList.update({"A", "B"});
    ParameterList.setParameterAnzahlbetweenStartStop("B", 2);
    const auto x = Define("X1", {}, {"A"});
    const auto y = Define("Y1", {}, {"B"});
    // Add returns the new index, which is used to hand back a reference to the item now owned by
    // ItemList.
    auto add = [](std::shared_ptr<TFunktion> f1, std::shared_ptr<TFunktion> f2, bool valid) -> TFktItem& {
        auto item = std::make_unique<TFktItem>();
        item->Funktion1 = std::move(f1);
        item->Funktion2 = std::move(f2);
        item->Item_Valid = valid;
        return *ItemList[ItemList.Add(std::move(item))];
    };
    TFktItem& parametric = add(x, y, true);
    TFktItem& invalid = add(y, nullptr, false);
    TFktItem& other = add(x, nullptr, true);

    y->SetParametercount(1);
    EXPECT_EQ(parametric.FeldListenListem.Count(), 10);
    EXPECT_EQ(parametric.FeldListenListep.Count(), 10);
    EXPECT_EQ(invalid.FeldListenListem.Count(), 0);
    EXPECT_EQ(other.FeldListenListem.Count(), 0);
}

// Many items over the same functions: the counts their sizes follow must be what reading
// every function's parameters afresh for each item gives, lists and messages alike, also
// through the item index, where a function written again changes no size.
TEST_F(FktItemTest, WritingParametercountSizesItemsAsReadingEachCountAfreshDoes) {
    // Reference behaviour: every valid item that uses the written function is sized to the
    // saturated product of both functions' parameter counts, with a missing function counting 1.
    const auto plainly = [](TFunktion& written) {
        for (const auto& item : ItemList) {
            if (!item->Item_Valid || (item->Funktion1.get() != &written && item->Funktion2.get() != &written))
                continue;
            const int first = item->Funktion1 ? item->Funktion1->getParameterCount() : 1;
            const int second = item->Funktion2 ? item->Funktion2->getParameterCount() : 1;
            SizeBoth(*item, SaturatedProduct(first, second));
        }
    };
    // Each document is run three ways: by the reference lambda, by SetParametercount, and by
    // SetParametercount while an IndexedItemFunctions is alive. All three traces must be
    // identical.
    for (const DependenceDocument& document : DependenceDocuments()) {
        enum Writing { Plainly, Shared, Indexed };
        std::string traces[3];
        for (const Writing writing : {Plainly, Shared, Indexed}) {
            // Reset and a cleared message list make every run start from the same state, so the
            // traces can be compared.
            Reset();
            messages.clear();
            ParameterList.update({"A", "B", "C"});
            ParameterList.setParameterAnzahlbetweenStartStop("B", 2);
            for (const auto& d : document.functions) Define(d.name, d.uses, d.params);
            // Each function drawn alone and paired with the next, by one valid and one invalid item.
            for (int i = 0; i < FunctionList.Count(); ++i)
                for (const bool valid : {true, false}) {
                    auto item = std::make_unique<TFktItem>();
                    item->Funktion1 = FunctionList[i];
                    // Odd-indexed functions are paired with the next one, and the last pairs with
                    // the first through the modulo.
                    if (i % 2 == 1) item->Funktion2 = FunctionList[(i + 1) % FunctionList.Count()];
                    item->Item_Valid = valid;
                    ItemList.Add(std::move(item));
                }
            const auto sizes = [] {
                std::string counts;
                for (const auto& item : ItemList) counts += std::to_string(item->FeldListenListem.Count()) + " ";
                return counts;
            };
            // After each write the trace records any exception text, every item's list count and
            // every function's fBenutzteFunktionenList. The messages and RecursionDepth are added
            // at the end.
            std::string& trace = traces[writing];
            std::optional<IndexedItemFunctions> index;
            // The index is built before any write and lives until the end of this run's loop body,
            // so every write in the Indexed run happens while it exists.
            if (writing == Indexed) index.emplace();
            for (const auto& f : FunctionList) {
                try {
                    if (writing == Plainly)
                        plainly(*f);
                    else
                        f->SetParametercount(7);
                } catch (const std::exception& error) {
                    trace += std::string("raised ") + error.what() + "\n";
                }
                trace += sizes();
                for (const auto& g : FunctionList) trace += g->fBenutzteFunktionenList.Text() + "\n";
            }
            // A second pass over the same index must leave every size as it was.
            if (index) {
                // Written again through the same index: nothing changes size.
                const std::string sized = sizes();
                const std::size_t said = messages.size();
                for (const auto& f : FunctionList) {
                    try {
                        f->SetParametercount(7);
                    } catch (const std::exception&) {
                    }
                }
                EXPECT_EQ(sizes(), sized) << document.title;
                // Messages from the second pass are dropped so the Indexed trace stays comparable
                // with the other two.
                messages.resize(said);
            }
            for (const std::string& message : messages) trace += message + "\n";
            // RecursionDepth closes the trace, so every run must also leave it at the same value.
            trace += std::to_string(RecursionDepth);
        }
        EXPECT_EQ(traces[Shared], traces[Plainly]) << document.title;
        EXPECT_EQ(traces[Indexed], traces[Plainly]) << document.title;
    }
}

}  // namespace
