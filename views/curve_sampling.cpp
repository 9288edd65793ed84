// Sampling of the plot items through their compiled parsers, and the view ranges that
// follow from the samples by the view mode.
#include "views/curve_sampling.h"

#include <QCoreApplication>
#include <QCursor>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/definition_parser.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/parser_list.h"
#include "model/plot_item.h"
#include "model/range_sentinels.h"
#include "platform/digest.h"
#include "platform/hooks.h"
#include "platform/work_steps.h"
#include "views/plot_view.h"
#include "views/view_requests.h"
#include "views/view_state.h"

Extended PrevYmin = 0;
Extended PrevYmax = 0;

namespace {

bool IsShown(const TFktItem& item) { return item.Darstellung && item.Item_Valid; }

TFFormulaKit& ParserAt(int index) {
    ForgetReusableParsers();
    return *ParserList[index];
}

void SetParameter(int parser, const std::string& name, int valueIndex) {
    ParserAt(parser).SetVarValues(name, ParameterList.getParameterWert(name, valueIndex));
}

// c1 x c2 held at the int range: counts of many parameters multiply fast.
int CountProduct(int c1, int c2) {
    return static_cast<int>(std::clamp<long long>(1LL * c1 * c2, INT_MIN, INT_MAX));
}

// A parameter missing from the document has no values to set.
int ValueCount(const std::string& name) {
    const TParameterItem* item = ParameterList.getParameterItem(name);
    return item ? item->Anzahl_ParameterWerte_for_specific_Parametername() : 0;
}

// One evaluation's outcome. An evaluation error keeps the value Result gave; a value that is
// not finite (an overflow, INFINITY) is no value at all.
struct Evaluation {
    Extended value;
    bool ok;      // error code 0
    bool failed;  // error code 0, yet no finite value
};

Evaluation Outcome(Extended value, std::uint8_t code) {
    return {value, code == 0, code == 0 && !std::isfinite(value)};
}

// The parser's results at a block of variable values, as SetVarValues and Result give them.
struct Block {
    std::array<Extended, BlockSize> at{};
    std::array<Extended, BlockSize> values{};
    std::array<std::uint8_t, BlockSize> codes{};
    std::size_t count = 0;

    void Evaluate(TFFormulaKit& parser, const std::string& name) {
        parser.ResultBlock(name, std::span(at.data(), count), std::span(values.data(), count),
                           std::span(codes.data(), count));
    }
    Evaluation operator[](std::size_t i) const { return Outcome(values[i], codes[i]); }
};

// An explicit sample: y of the function at p.x. A failed value takes the substitute; a
// variable value beyond the number range (a step that overflowed) makes no sample either.
void StoreExplicit(TFeldfty& p, const Evaluation& y, Extended substitute) {
    p.y = y.failed ? substitute : y.value;
    p.Point_valid = y.ok && !y.failed && std::isfinite(p.x);
    p.Point_far = false;
}

// A parametric sample: x and y of the two functions at the same t, which the value table
// lists with them. A failed value gives both coordinates the substitute.
void StoreParametric(TFeldftxtyt& p, Extended t, const Evaluation& x, const Evaluation& y,
                     Extended substitute) {
    p.t = t;
    p.Point_far = false;
    if (x.failed || y.failed) {
        p.x = substitute;
        p.y = substitute;
        p.Point_valid = false;
        return;
    }
    p.x = x.value;
    p.y = y.value;
    p.Point_valid = x.ok && y.ok;
}

// The variable of each function of the item: both of a parametric item take t, each under its own name.
struct Variables {
    std::string first;
    std::string second;
};

Variables VariablesOf(const TFktItem& item) {
    const std::string& first = item.Funktion1->Variable();
    return {first, item.Funktion2 ? item.Funktion2->Variable() : first};
}

// Where the k-th sample of a list lies: origin + k x step, or 10 to that power on a
// logarithmic x axis, where a failed value takes 1 instead of 0.
struct Spacing {
    Extended origin;
    Extended step;
    bool logarithmic;

    Extended operator()(std::size_t k) const {
        return logarithmic ? std::pow(10.0L, origin + k * step) : origin + k * step;
    }
    Extended Substitute() const { return logarithmic ? 1 : 0; }
};

// Walks the samples of one list through the item's parser (or both parsers of a parametric
// item), a block of samples at a time.
void SampleAlong(TFktType kind, TFFormulaKit& first, TFFormulaKit* second, PointList& list,
                 const Variables& names, const Spacing& position) {
    const std::string& name = names.first;
    const Extended substitute = position.Substitute();
    Block xs;
    if (kind == fty) {
        const std::span<TFeldfty> samples = list.ExplicitSamples();
        for (std::size_t start = 0; start < samples.size(); start += BlockSize) {
            xs.count = std::min(BlockSize, samples.size() - start);
            for (std::size_t i = 0; i < xs.count; ++i) samples[start + i].x = xs.at[i] = position(start + i);
            xs.Evaluate(first, name);
            for (std::size_t i = 0; i < xs.count; ++i) StoreExplicit(samples[start + i], xs[i], substitute);
        }
        return;
    }
    const std::span<TFeldftxtyt> samples = list.ParametricSamples();
    // Random draws of both functions come in the order of one point after the other.
    if (!first.EvaluatesInBlocks() && !second->EvaluatesInBlocks()) {
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const Extended t = position(k);
            first.SetVarValues(name, t);
            second->SetVarValues(names.second, t);
            const Evaluation x = Outcome(first.Result(), first.ErrorCode());
            const Evaluation y = Outcome(second->Result(), second->ErrorCode());
            StoreParametric(samples[k], t, x, y, substitute);
        }
        return;
    }
    Block ys;
    for (std::size_t start = 0; start < samples.size(); start += BlockSize) {
        xs.count = ys.count = std::min(BlockSize, samples.size() - start);
        for (std::size_t i = 0; i < xs.count; ++i) xs.at[i] = ys.at[i] = position(start + i);
        xs.Evaluate(first, name);
        ys.Evaluate(*second, names.second);
        for (std::size_t i = 0; i < xs.count; ++i)
            StoreParametric(samples[start + i], xs.at[i], xs[i], ys[i], substitute);
    }
}

// Everything the samples of a list are made from: the code of the item's parsers with the
// values it reads, where the samples lie, and whether they were turned from polar into
// cartesian. 0 when sampling again may give other values.
std::uint64_t SamplingDigest(const TFktItem& item, TFFormulaKit& first, TFFormulaKit* second,
                             const PointList& list, const Spacing& position, bool polar) {
    const Variables names = VariablesOf(item);
    const std::uint64_t code1 = first.ResultDigest(names.first);
    const std::uint64_t code2 = second ? second->ResultDigest(names.second) : 1;
    if (code1 == 0 || code2 == 0) return 0;
    Digest digest;
    digest.Add(code1);
    digest.Add(code2);
    digest.Add(std::uint64_t{static_cast<std::uint8_t>(list.Kind())});
    digest.Add(static_cast<std::uint64_t>(list.Count()));
    digest.Add(position.origin);
    digest.Add(position.step);
    digest.Add(std::uint64_t{position.logarithmic});
    digest.Add(std::uint64_t{polar});
    return digest.Value() | 1;
}

// The spacing of an item's samples over [smin, smax].
Spacing LinearSpacing(const TFktItem& item, Extended smin, Extended smax) {
    return {smin, LinearSampleStep(item.n(), smin, smax), false};
}

Spacing LogSpacing(const TFktItem& item, Extended smin, Extended smax) {
    // The first sample lies at smin itself when it is positive, even below 1e-18.
    return {std::log10(smin > 0 ? smin : kLogFloor), LogSampleStep(item.n(), smin, smax), true};
}

// Samples kept from an earlier sampling, as that sampling left them: the last mapping took
// the valid mark off the good values that found no pixel.
void KeepSamples(PointList& list) {
    const auto unmap = [](TFeldfty& p) {
        p.Point_valid = p.HasValue();
        p.Point_far = false;
    };
    for (TFeldfty& p : list.ExplicitSamples()) unmap(p);
    for (TFeldftxtyt& p : list.ParametricSamples()) unmap(p);
}

}  // namespace

bool TPlotView::RecalcCurves() {
    // The curves set the view whichever item is current, or none: an item released with its
    // function leaves the others to be scaled to, as they are when the document is opened.
    if (ItemList.Empty()) return true;
    MainView->SetPlotCursor(Qt::WaitCursor);
    // The cursor shows now; keys and clicks wait for the recalculation's end, as a command
    // they start would change the lists it walks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (CurrentScaleMode() == stuser && !ReadRangeEdits()) {
        // Both windows refuse the same ranges in one redraw; the user hears of it once.
        if (this == MainView || !MainView->rangesRefused_)
            platform::ShowMessage("Error in Input Data. Please correct");
        if (this == MainView) rangesRefused_ = true;
        MainView->SetPlotCursor(Qt::ArrowCursor);
        return false;
    }
    if (this == MainView) rangesRefused_ = false;
    // Outside the user's mode the range of the curve variable is not read from the edits: a
    // zoom may have left more digits than the file keeps, and curves sampled over those
    // would set other bounds than the document opened again.
    if (this == MainView && CurrentScaleMode() != stuser) {
        phimin = AsWritten(phimin);
        phimax = AsWritten(phimax);
    }
    int shown = 0;
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TFktItem& item = *ItemList[i];
        if (!IsShown(item)) continue;
        ++shown;
        if (item.fkttyp() == ftfxy) platform::ShowMessage("todo fxy");
    }
    if (shown == 0) {
        MainView->SetPlotCursor(Qt::ArrowCursor);
        return true;
    }
    SampleAllItems();
    ApplyScaleMode();
    MainView->SetPlotCursor(Qt::ArrowCursor);
    // The new cursor shape shows without waiting for the mouse to move.
    QCursor::setPos(QCursor::pos());
    return true;
}

void TPlotView::SampleAllItems() {
    if (!GridSettingsExist()) return;
    // Each item sampled sizes the lists of every item drawing its function.
    const IndexedItemFunctions drawing;
    platform::WorkSteps(static_cast<std::uint64_t>(ItemList.Count()));
    for (int i = 0; i < ItemList.Count(); ++i) {
        platform::StepDone();
        if (IsShown(*ItemList[i])) SampleItem(i);
    }
}

void TPlotView::SampleItem(int index) {
    TFktItem& item = *ItemList[index];
    const TFunktion* F1 = item.Funktion1.get();
    const TFunktion* F2 = item.Funktion2.get();
    if (!F1) return;
    const int P1 = F1->Parser_Index;
    const int P2 = F2 ? F2->Parser_Index : 0;
    if (F1->Funktion_Valid() && (!F2 || F2->Funktion_Valid())) SampleParameterSets(item, P1, P2);
}

void TPlotView::SampleParameterSets(TFktItem& item, int P1, int P2) {
    PointLists& L = this == MainView ? item.FeldListenListem : item.FeldListenListep;
    TFunktion& F1 = *item.Funktion1;
    TFunktion* F2 = item.Funktion2.get();
    const int c1 = F1.Parametercount();
    const int c2 = F2 ? F2->Parametercount() : 1;
    F1.SetParametercount(CountProduct(c1, c2));
    // A copy: the next read of the dependence parameters overwrites the function's list.
    const platform::StringList D = F1.getDependenceParams();

    // Lists come in the order of their combinations; one that a parameter without values
    // left out is not there, and nothing after it is either.
    auto sample = [&](long long index) {
        if (index >= L.Count()) return false;
        SamplePointList(P1, P2, L[static_cast<int>(index)], item);
        return true;
    };

    if (D.Count() == 2) {
        // Both parameters of the first function: only its parser receives values.
        const std::string a = D[0];
        const std::string b = D[1];
        const int na = ValueCount(a);
        for (int i = 0; i < na; ++i) {
            const int nb = ValueCount(b);
            SetParameter(P1, a, i);
            for (int j = 0; j < nb; ++j) {
                SetParameter(P1, b, j);
                if (!sample(1LL * i * nb + j)) return;
            }
        }
        return;
    }

    const std::string a = D.Count() == 1 ? D[0] : std::string();
    // The second function's combinations in the same order as the first's: its first
    // parameter changes slowest. Each parameter counts as c2 counts it; a value the parameter
    // does not hold (one missing from the document) is not set.
    platform::StringList second;
    if (F2) second = F2->getDependenceParams();
    const auto setSecond = [&](int j) {
        for (int k = second.Count() - 1; k >= 0; --k) {
            const int count = std::max(1, ParameterCountOf(platform::StringList{second[k]}));
            if (j % count < ValueCount(second[k])) SetParameter(P2, second[k], j % count);
            j /= count;
        }
    };
    if (ParserList.Empty()) return;
    for (int i = 0; i < c1; ++i) {
        for (int j = 0; j < c2; ++j) {
            if (!a.empty()) SetParameter(P1, a, i);
            setSecond(j);
            if (!sample(1LL * i * c2 + j)) return;
        }
    }
}

void TPlotView::SamplePointList(int P1, int P2, PointList& list, TFktItem& item) {
    Checkborder();
    const TGridtype grid = CurrentGridId();
    if (GridTypeRow(grid).y == TAxisScale::none) return;
    const bool logarithmic = HasLogX(grid);
    const Spacing position =
        logarithmic ? LogSpacing(item, phimin, phimax) : LinearSpacing(item, phimin, phimax);
    if (item.fkttyp() == ftfxy) {
        if (logarithmic) platform::ShowMessage("todo");
        return;
    }
    CurrentParser = &ParserAt(P1);
    if (item.fkttyp() != fty) CurrentParser2 = &ParserAt(P2);
    TFFormulaKit* second = item.fkttyp() == fty ? nullptr : CurrentParser2;
    const bool polar = GridTypeRow(grid).polar;
    // An item whose inputs stayed as they were keeps its samples: a large document redrawn
    // for one changed function samples only that function's items.
    const std::uint64_t digest = SamplingDigest(item, *CurrentParser, second, list, position, polar);
    if (digest != 0 && digest == list.SampledWith()) {
        KeepSamples(list);
        return;
    }
    SampleAlong(item.fkttyp(), *CurrentParser, second, list, VariablesOf(item), position);
    if (polar) PolarToCartesian(list, polarAngles_);
    list.SetSampledWith(digest);
}

void TPlotView::PointListExtents(const PointList& list) {
    auto widen = [this](const TFeldfty& p) {
        if (!p.Point_valid) return;
        if (!(p.x <= xmax)) xmax = p.x;
        if (!(xmin <= p.x)) xmin = p.x;
        if (p.x > 0 && xminpos > p.x) xminpos = p.x;
        if (!(ymax >= p.y)) ymax = p.y;
        if (!(ymin <= p.y)) ymin = p.y;
        if (p.y > 0 && yminpos > p.y) yminpos = p.y;
    };
    for (const TFeldfty& p : list.ExplicitSamples()) widen(p);
    for (const TFeldftxtyt& p : list.ParametricSamples()) widen(p);
    if (yminpos == kNoMinimum) {
        yminpos = PrevYmin;
        if (!(yminpos >= 1e-18L)) yminpos = 1e-5L;
    }
}

void TPlotView::ItemExtents(TFktItem& item) {
    PointLists& lists = this == MainView ? item.FeldListenListem : item.FeldListenListep;
    for (const PointList& list : lists) PointListExtents(list);
}

void TPlotView::ResetExtents() {
    ymin = yminpos = xmin = xminpos = kNoMinimum;
    ymax = xmax = kNoMaximum;
}

void TPlotView::sucheglobal() {
    ResetExtents();
    for (int i = 0; i < ItemList.Count(); ++i)
        if (IsShown(*ItemList[i])) ItemExtents(*ItemList[i]);
}

void TPlotView::ApplyScaleMode() {
    PrevYmin = ymin;
    PrevYmax = ymax;
    const Extended oldXmin = xmin;
    const Extended oldXmax = xmax;
    if (!GridSettingsExist()) return;
    switch (CurrentScaleMode()) {
        case stuser:
            // The main window keeps the ranges as entered; the overview shows everything.
            if (this != MainView) sucheglobal();
            break;
        case streference:
            ResetExtents();
            for (int i = 0; i < ItemList.Count(); ++i) {
                TFktItem& item = *ItemList[i];
                if (IsShown(item) && item.Referenz) ItemExtents(item);
            }
            break;
        case stglobal:
            sucheglobal();
            break;
        default:
            platform::ShowMessage("invalid scalemode");
            return;
    }
    // No valid sample at all: the ranges from before stay.
    if (ymin == kNoMinimum && ymax == kNoMaximum && xmin == kNoMinimum && xmax == kNoMaximum) {
        xmin = oldXmin;
        xmax = oldXmax;
        ymin = PrevYmin;
        ymax = PrevYmax;
    }
}
