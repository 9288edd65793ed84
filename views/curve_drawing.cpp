// Drawing of the curves of a plot window: every shown, valid item's point lists, each by
// its marker mode, inside the clip of the plot rectangle.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "model/document.h"
#include "model/globals.h"
#include "platform/progress.h"
#include "platform/work_steps.h"
#include "views/pixel_math.h"
#include "views/plot_area.h"
#include "views/plot_image.h"
#include "views/plot_text_requests.h"
#include "views/plot_window.h"
#include "views/point_markers.h"
#include "views/view_state.h"

using platform::Canvas;

platform::Canvas* PrinterCanvas = nullptr;

namespace {

// Samples between consecutive markers; the markers themselves are the 1st to 19th steps.
constexpr int kMarkerSlots = 20;

}  // namespace

bool TGenericForm::zeichne_alles(TAusgabe ausgabe) {
    if (!Valid) return false;
    const platform::Progress progress(DrawingCaption(), QString());
    const bool polar = GridTypeRow(CurrentGridId()).polar;
    if (polar) MakeIsotropic();
    DrawAllCurves(ausgabe);

    Canvas& canvas = Image1->Canvas();
    if (polar) BeginClip();
    GitterPaint(canvas);
    if (polar) EndClip();

    if (IsOverview()) drawRedRect();
    return true;
}

namespace {

std::unordered_map<const TGenericForm*, long>& Drawings() {
    static std::unordered_map<const TGenericForm*, long> drawings;
    return drawings;
}

}  // namespace

long CurveDrawings(const TGenericForm& window) {
    const auto found = Drawings().find(&window);
    return found == Drawings().end() ? 0 : found->second;
}

void TGenericForm::DrawAllCurves(TAusgabe ausgabe) {
    if (ausgabe == ta_draw) ++Drawings()[this];
    BeginClip();
    const bool mainWindow = MainView == this;
    platform::WorkSteps(static_cast<std::uint64_t>(ItemList.Count()));
    for (auto& item : ItemList) {
        platform::StepDone();
        if (!item->Darstellung || !item->Item_Valid) continue;
        PointLists& lists = mainWindow ? item->FeldListenListem : item->FeldListenListep;
        for (PointList& list : lists) {
            MapToPixels(list);
            switch (ausgabe) {
                case ta_draw:
                    drawgraph(*item, &Image1->Canvas(), ta_draw, list);
                    break;
                case ta_print:
                    drawgraph(*item, PrinterCanvas, ta_print, list);
                    break;
                case ta_plot:
                    drawgraph(*item, nullptr, ta_plot, list);
                    break;
            }
        }
    }
    EndClip();
}

namespace {

bool DrawsBlackAndWhite(const Canvas* canvas) {
    const ViewState& state = CurrentViewState();
    const TGenericForm* main = MainWindow();
    const TGenericForm* overview = OverviewWindow();
    return (state.mainBlackWhite && main && canvas == &main->Image1->Canvas()) ||
           (state.previewBlackWhite && overview && canvas == &overview->Image1->Canvas());
}

}  // namespace

void TGenericForm::drawgraph(TFktItem& helpItem, Canvas* DrawCanvas, TAusgabe ausgabe, PointList& FeldListe) {
    if (ausgabe == ta_plot) {
        AppendCurveToPlotText(FeldListe, *this);
        return;
    }
    if (DrawCanvas == nullptr) return;
    DrawCanvas->Pen.Color = helpItem.Color;
    DrawCanvas->Brush.Color = helpItem.Color;
    // The preferences' black-and-white boxes draw a window's curves black at once, before
    // OK sets the window's own flag; the histogram bars keep their colour and paper is never
    // affected.
    if (DrawsBlackAndWhite(DrawCanvas)) DrawCanvas->Pen.Color = platform::clBlack;
    DrawCanvas->Pen.Mode = platform::pmCopy;
    DrawCanvas->Pen.Style = helpItem.PenTyp;
    DrawCanvas->Pen.Width = helpItem.Breite;
    kurvenausgabe(*DrawCanvas, helpItem, FeldListe);
}

void TGenericForm::kurvenausgabe(Canvas& DrawCanvas, TFktItem& helpItem, PointList& FeldListe) {
    const int n = FeldListe.Count();
    switch (helpItem.Punktemarkierung) {
        case bmverbunden:
            verbinden(FeldListe, DrawCanvas);
            return;
        case bmallePunkte:
            for (int i = 0; i < n; ++i) {
                const TFeldfty& p = FeldListe[i];
                DrawCanvas.Ellipse(p.ix - 2, p.iy - 2, p.ix + 2, p.iy + 2);
            }
            return;
        case bmhisto:
            if (GridTypeRow(CurrentGridId()).polar)
                verbinden(FeldListe, DrawCanvas);
            else
                histo(FeldListe, DrawCanvas);
            return;
        default:
            break;
    }
    verbinden(FeldListe, DrawCanvas);
    DrawCanvas.Brush.Style = platform::bsClear;
    DrawCanvas.Font.Color = helpItem.Color;
    const TGenericForm* main = MainWindow();
    if (main == nullptr || &DrawCanvas != &main->Image1->Canvas() || n == 0) return;
    const int step = n / kMarkerSlots;
    for (int i = 1; i < kMarkerSlots; ++i) {
        const TFeldfty& p = FeldListe[i * step];
        DrawMarker(DrawCanvas, helpItem, p.ix, p.iy);
    }
}

namespace {

// Pixels within this square go to the canvas as they are; a segment reaching beyond it is
// cut to it first, in floating point, so a curve crosses the view whatever the distance of
// its samples.
constexpr int kDirectPixels = 30000;

bool Direct(const TFeldfty& p) {
    return p.Point_valid && std::abs(p.ix) <= kDirectPixels && std::abs(p.iy) <= kDirectPixels;
}

QPoint Truncated(const TPixelPosition& p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

}  // namespace

void TGenericForm::verbinden(PointList& FeldListe, Canvas& DrawCanvas) {
    const int n = FeldListe.Count();
    if (n == 0) return;
    DrawCanvas.MoveTo(FeldListe[0].ix, FeldListe[0].iy);
    // A lone sample only moves the pen; a run of more is one polyline.
    CurveRuns(FeldListe, run_, [&DrawCanvas](const std::vector<QPoint>& run) {
        if (run.size() == 1) DrawCanvas.MoveTo(run[0].x(), run[0].y());
        if (run.size() > 1) DrawCanvas.Polyline(run);
    });
}

void TGenericForm::CurveRuns(const PointList& list, std::vector<QPoint>& run,
                             const std::function<void(const std::vector<QPoint>&)>& finish) const {
    run.clear();
    auto finishRun = [&] {
        if (!run.empty()) finish(run);
        run.clear();
    };
    auto position = [this](const TFeldfty& p) {
        return p.Point_valid ? TPixelPosition{static_cast<Extended>(p.ix), static_cast<Extended>(p.iy)}
                             : PixelPosition(p);
    };
    // A sample without a value, or one the view has no place for, ends the run: a gap.
    auto placed = [&](const TFeldfty& p) {
        if (p.Point_valid) return true;
        const TPixelPosition at = position(p);
        return p.Point_far && std::isfinite(at.x) && std::isfinite(at.y);
    };
    const TFeldfty* previous = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        const TFeldfty& p = list[i];
        if (!placed(p)) {
            finishRun();
            previous = nullptr;
            continue;
        }
        if (previous == nullptr) {
            if (Direct(p)) run.emplace_back(p.ix, p.iy);
        } else if (Direct(*previous) && Direct(p)) {
            run.emplace_back(p.ix, p.iy);
        } else {
            TPixelPosition a = position(*previous);
            TPixelPosition b = position(p);
            if (ClipToSquare(a, b, -kDirectPixels, kDirectPixels)) {
                if (run.empty() || run.back() != Truncated(a)) {
                    finishRun();
                    run.push_back(Truncated(a));
                }
                run.push_back(Truncated(b));
            }
            if (!Direct(p)) finishRun();
        }
        previous = &p;
    }
    finishRun();
}

void TGenericForm::histo(PointList& FeldListe, Canvas& DrawCanvas) {
    const int n = FeldListe.Count();
    if (n == 0) return;
    int base = iypxl + iyoff;
    if (HasLinearY(CurrentGridId())) {
        // The row of y = 0, clamped like a sample when it lies far outside.
        int zeroRow = 0;
        if (TruncClampedPixel(-ymax * iypxl / (ymin - ymax), zeroRow)) base = zeroRow + iyoff;
    }
    int hw = ixpxl / n;
    if (hw == 0) hw = 1;
    for (int i = 0; i < n; ++i) {
        const TFeldfty& p = FeldListe[i];
        DrawCanvas.Brush.Style = platform::bsSolid;
        if (!p.Point_valid) continue;
        // A bar is filled from its base row to the sample's row: the base row is in, the
        // sample's row out, whichever way the bar points.
        const int top = p.iy < base ? p.iy + 1 : base;
        const int bottom = p.iy < base ? base + 1 : p.iy;
        DrawCanvas.FillRect({p.ix - hw, top, p.ix + hw, bottom});
    }
}

void TGenericForm::DrawMarker(Canvas& canvas, const TFktItem& item, int x, int y) {
    const platform::TPenStyle savedStyle = canvas.Pen.Style;
    if (savedStyle == platform::psClear) canvas.Pen.Style = platform::psSolid;
    if (!DrawShapeMarker(canvas, item.Punktemarkierung, x, y) && item.Punktemarkierung >= bm1) {
        const std::string digit = std::to_string(item.Punktemarkierung - bmQuadratKreuz);
        const platform::TColor savedColor = canvas.Font.Color;
        // The animation draws in not-xor to take each frame away again; text ignores the
        // pen, so there the digit goes down in the pen's mode.
        const auto textOut = [&canvas](int at, int row, const std::string& text) {
            if (canvas.Pen.Mode == platform::pmCopy)
                canvas.TextOut(at, row, text);
            else
                canvas.TextOutInPenMode(at, row, text);
        };
        canvas.Font.Color = platform::clBlack;
        textOut(x - 4, y - 4, digit);
        canvas.Font.Color = platform::clWhite;
        textOut(x - 3, y - 3, digit);
        canvas.Font.Color = savedColor;
    }
    canvas.Pen.Style = savedStyle;
}

void TGenericForm::BeginClip() {
    aDC = &Image1->Canvas();
    region1 = QRegion(ixoff, iyoff, ixpxl, iypxl);
    aDC->SetClipRegion(region1);
}

void TGenericForm::EndClip() {
    if (aDC) aDC->ClearClip();
    aDC = nullptr;
    region1 = QRegion();
}
