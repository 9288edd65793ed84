// One recalculation of a 1200 x 800 main plot window against its limit: the same number of
// evaluations alone plus one polyline per point list into an image of the same size. Also
// the memory the samples take.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/support/widget_benchmarks.h"
#include "engine/definition_parser.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/parameter_item.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/arrow_button.h"
#include "views/plot_image.h"
#include "views/slider.h"

namespace {

// Any thread that allocates updates these counters, which is why they are atomic.
std::atomic<long> Allocations{0};
// Holds the sum of malloc_usable_size over blocks not yet freed, so it counts what the allocator
// handed out rather than what was requested.
std::atomic<long> LiveBytes{0};
// The highest value LiveBytes has reached since it was last reset.
std::atomic<long> PeakBytes{0};

}  // namespace

// Counts allocations and live bytes, so that the figures show what storing samples costs.
void* operator new(std::size_t size) {
    // A zero-size request asks for one byte, because malloc(0) may return null.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    ++Allocations;
    // The usable size can exceed the request. operator delete subtracts the usable size of the
    // same pointer, so the two always balance.
    const long live = LiveBytes += static_cast<long>(malloc_usable_size(p));
    long peak = PeakBytes;
    // Raises the peak to live unless another thread has already stored a higher value. On failure,
    // compare_exchange_weak reloads peak, so the loop ends once peak is at least live or the store
    // succeeds.
    while (live > peak && !PeakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    // A null pointer has no usable size to subtract.
    if (p) LiveBytes -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}
// The sized form goes through the unsized one, so live bytes are subtracted in one place only.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The window's pixel size, the samples per curve and the number of curves.
constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr int kSamples = 1000;
constexpr int kCurves = 10;

// Either ten functions each drawn by an item of its own, or one function with a parameter A drawn
// for ten values by a single item.
enum Shape { TenItems, TenParameterValues };

// The program's document with a main plot window over it, sampled through the real engine.
class Plot {
public:
    // Points the program's global form pointers at objects this Plot owns, so engine code that
    // reads those globals works on this window. Functions, parsers, items and the parameter go
    // into the program's global lists. The destructor's ClearDocument empties them again between
    // benchmarks.
    Plot(TGridtype grid, Shape shape, int samples = kSamples) {
        SettingsForm = &settings;
        PreviewForm = &preview;
        MainForm = &form;
        MainView = &form;
        CurrentViewState().gridId = grid;
        CurrentViewState().scalemode = stglobal;
        SetUpWindow();
        // The global view reads no range edits: the curve variable's range is the window's.
        const bool logX = grid == gtloglog;
        // A log-log grid cannot start at zero, so its range is 0.1 to 100. The other grids use 0
        // to 12.5.
        form.phimin = logX ? 0.1L : 0;
        form.phimax = logX ? 100 : 12.5L;
        if (shape == TenItems) {
            for (int i = 1; i <= kCurves; ++i) {
                const std::string name = "F" + std::to_string(i);
                // For i = 3 this gives "F3(X)=SIN(X)*X+23", so each of the ten curves has its own
                // offset.
                AddItem(AddFunction(name, name + "(X)=SIN(X)*X+" + std::to_string(i + 20), {}), samples);
            }
        } else {
            // One parameter A whose values 1 to 10 come from a list. ptfromList selects the list
            // as the source of the values.
            auto a = std::make_unique<TParameterItem>();
            a->init("A");
            platform::StringList values;
            for (int i = 1; i <= kCurves; ++i) values.Add(std::to_string(i));
            a->SetWerteList(values);
            a->SetParameterVorzugstype(ptfromList);
            ParameterList.Add(std::move(a));
            AddItem(AddFunction("F", "F(X)=SIN(X)*X+A+20", {"A"}), samples);
        }
        form.Ready = form.Valid = true;
    }
    // Clears the document before nulling the globals, so nothing that the clearing reaches finds a
    // form pointer already gone.
    ~Plot() {
        ClearDocument();
        MainView = nullptr;
        MainForm = nullptr;
        SettingsForm = nullptr;
        PreviewForm = nullptr;
    }

    TMainForm form;
    // Each parser is given a raw pointer to its parameter list, so the lists live here as long as
    // the Plot. Holding them through unique_ptr keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<platform::StringList>> parameterLists;

private:
    void SetUpWindow() {
        form.backgroundcolor = platform::clWhite;
        form.GridColor1 = platform::clBlack;
        form.GridColor2 = platform::clGray;
        form.GridColor3 = platform::clSilver;
        form.lb_xaxis = form.lb_yaxis = form.lb_MainGrid = form.lb_HelpGrid = 1;
        form.Grid_Visible = true;
        form.init();
        // Margins and axis offsets in pixels, so the plot area is the panel minus these.
        form.ixoff = form.iyoff = form.MarginRight = form.MarginBottom = 10;
        form.heightX = 16;
        // The main window has neither sliders nor arrow buttons.
        form.Slider3->resize(0, form.Slider3->height());
        form.Slider4->resize(form.Slider4->width(), 0);
        // The panel sets the plot area to kWidth by kHeight, the same size as the image BM_Limit
        // draws into.
        form.Panel1->resize(kWidth, kHeight);
    }
    std::shared_ptr<TFunktion> AddFunction(const std::string& name, const std::string& definition,
                                           const platform::StringList& params) {
        auto f = std::make_shared<TFunktion>();
        f->SetFunktionsname(name);
        f->SetVariable("X");
        f->SetUserParameters(params);
        f->SetFunktion_Valid(true);
        // The parser goes into the global ParserList. Its index is stored in the function, which
        // is how BM_Limit finds each item's parser.
        auto parser = MakeOwnedParser<TFFormulaKit>();
        parameterLists.push_back(std::make_unique<platform::StringList>(params));
        // Every parser of this Plot shares the one declarations member.
        parser->SetDeclarations(&declarations);
        parser->SetParameters(parameterLists.back().get());
        parser->SetTerm(definition);
        f->Parser_Index = ParserList.Add(std::move(parser));
        FunctionList.Add(f);
        return f;
    }
    static void AddItem(std::shared_ptr<TFunktion> f, int samples) {
        auto item = std::make_unique<TFktItem>();
        item->SetFkttyp(fty);
        item->Funktion1 = std::move(f);
        item->Darstellung = item->Item_Valid = true;
        item->Color = platform::clRed;
        item->Breite = 1;
        // One list each in the main window's and the overview's lists of point lists.
        // BM_StoreSamples later widens both to kCurves.
        item->FeldlistenListeanpassen(item->FeldListenListem, 1);
        item->FeldlistenListeanpassen(item->FeldListenListep, 1);
        item->SetN(samples);
        // After construction, CurrentItem is the last item added.
        CurrentItem = item.get();
        ItemList.Add(std::move(item));
    }

    TParserDeclarations declarations;
    TSettingsForm settings;
    TPreviewForm preview;
};

// Sums the points in every item's main-window lists, across all items in the global ItemList.
int SampleCount() {
    int count = 0;
    for (const auto& item : ItemList)
        for (const PointList& list : item->FeldListenListem) count += list.Count();
    return count;
}

void BM_FormReCalc(benchmark::State& state) {
    // range(0) is the grid type and range(1) the shape, taken from kCases.
    Plot plot(static_cast<TGridtype>(state.range(0)), static_cast<Shape>(state.range(1)));
    // Runs once outside the timed loop, so every timed call finds the lists as an earlier
    // recalculation left them.
    plot.form.FormReCalc();
    for (auto _ : state) plot.form.FormReCalc();
    state.counters["samples"] = SampleCount();
    state.counters["ixpxl"] = plot.form.ixpxl;
    // The pixels the first curve spans across and up: a curve squeezed to a point would
    // time no drawing at all.
    const PointList& first = ItemList[0]->FeldListenListem[0];
    // Reads first[0], so the first list must hold at least one point.
    int top = first[0].iy;
    int bottom = first[0].iy;
    for (int i = 0; i < first.Count(); ++i) {
        top = std::min(top, first[i].iy);
        bottom = std::max(bottom, first[i].iy);
    }
    // The horizontal span in pixels, from the first point to the last.
    state.counters["curve_width"] = first[first.Count() - 1].ix - first[0].ix;
    state.counters["curve_height"] = bottom - top;
}

// The same evaluations through the same parsers over the same variable range, each list then
// drawn as one polyline through the pixels the window mapped it to.
void BM_Limit(benchmark::State& state) {
    const auto grid = static_cast<TGridtype>(state.range(0));
    Plot plot(grid, static_cast<Shape>(state.range(1)));
    plot.form.FormReCalc();  // sizes and maps the lists as the window does
    const Extended lo = plot.form.phimin;
    const Extended hi = plot.form.phimax;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Sized to kSamples once and resized to each list's count, so the drawing reuses one buffer.
    QPolygon points(kSamples);
    const std::string x = "X";
    const std::string a = "A";
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::red);
        for (const auto& item : ItemList) {
            TFFormulaKit& parser = *ParserList[item->Funktion1->Parser_Index];
            for (int p = 0; p < item->FeldListenListem.Count(); ++p) {
                const PointList& list = item->FeldListenListem[p];
                // In the parameter shape, list p is drawn for the value p + 1, matching the values
                // 1 to 10 in the list of A.
                if (ParameterList.Count() > 0) parser.SetVarValues(a, p + 1);
                const int n = list.Count();
                points.resize(n);
                for (int i = 0; i < n; ++i) {
                    // t runs from 0 to 1 across the list. On log-log, t = 0.5 gives
                    // 0.1·(100/0.1)^0.5 ≈ 3.16, the geometric middle. Otherwise it gives 0 +
                    // 12.5·0.5 = 6.25.
                    const Extended t = static_cast<Extended>(i) / (n - 1);
                    parser.SetVarValues(x, grid == gtloglog ? lo * std::pow(hi / lo, t) : lo + (hi - lo) * t);
                    benchmark::DoNotOptimize(parser.Result());
                    // Pixels come from the list the window already mapped, so the loop times only
                    // evaluation and drawing.
                    points[i] = QPoint(list[i].ix, list[i].iy);
                }
                painter.drawPolyline(points);
            }
        }
    }
    state.counters["samples"] = SampleCount();
}

// The product makes 3 grids by 2 shapes, which is 6 runs for each benchmark that uses it.
const std::vector<std::vector<int64_t>> kCases = {{gtlinlin, gtloglog, gtpolar},
                                                  {TenItems, TenParameterValues}};
BENCHMARK(BM_FormReCalc)
    ->ArgsProduct(kCases)
    ->ArgNames({"grid", "tenParameterValues"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Limit)
    ->ArgsProduct(kCases)
    ->ArgNames({"grid", "tenParameterValues"})
    ->Unit(benchmark::kMillisecond);

// 100,000 samples for each of 10 parameter values, in the main window's and the overview's
// lists: bytes and allocations per stored sample, and the peak the program reaches.
void BM_StoreSamples(benchmark::State& state) {
    constexpr int kMany = 100000;
    long allocations = 0;
    long bytes = 0;
    long peak = 0;
    for (auto _ : state) {
        // Built with 200 samples per curve, so the counts below measure the growth from that small
        // start.
        Plot plot(gtlinlin, TenParameterValues, 200);
        const long allocationsBefore = Allocations;
        const long bytesBefore = LiveBytes;
        // Resets the peak to the current live bytes, so the peak measures only what the growth
        // below adds.
        PeakBytes = LiveBytes.load();
        TFktItem& item = *ItemList[0];
        item.FeldlistenListeanpassen(item.FeldListenListem, kCurves);
        item.FeldlistenListeanpassen(item.FeldListenListep, kCurves);
        item.SetN(kMany);
        allocations = Allocations - allocationsBefore;
        bytes = LiveBytes - bytesBefore;
        peak = PeakBytes - bytesBefore;
    }
    // 2 lists of point lists times 10 curves times 100,000 samples makes 2,000,000 stored samples.
    const double stored = 2.0 * kCurves * kMany;
    state.counters["bytes_per_sample"] = bytes / stored;
    state.counters["allocations_per_sample"] = allocations / stored;
    // Megabytes here are 10^6 bytes.
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["sizeof_TFeldfty"] = sizeof(TFeldfty);
}
BENCHMARK(BM_StoreSamples)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// RunWidgetBenchmarks runs the registered benchmarks.
int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
