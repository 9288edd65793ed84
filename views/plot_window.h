#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "views/grid_view.h"
#include "views/view_types.h"

class PointList;
class TArrowButton;
class TFktItem;
class TImage;
class TSlider;
class QMouseEvent;

// The printer's page while a print job draws on it.
extern platform::Canvas* PrinterCanvas;

// A plot window: the view state with its image, the navigation controls around it, the
// recalculation and layout, and the drawing of the curves. The main window and the overview
// window derive from it.
class TGenericForm : public QMainWindow, public TGridView {
    Q_OBJECT

public:
    explicit TGenericForm(QWidget* parent = nullptr);
    ~TGenericForm() override;

    QWidget* Panel1;  // the plot's area
    TImage* Image1;   // the plot picture
    TArrowButton* ArrowButtonup;
    TArrowButton* ArrowButtonRight;
    TArrowButton* ArrowButtonDown;
    TArrowButton* ArrowButtonleft;
    TSlider* Slider3;  // vertical, beside the plot: the y axis
    TSlider* Slider4;  // horizontal, below the plot: the x axis
    // The font the window itself measures text in, a copy of GridtextFont made by init. The
    // window's own font stays, so its other controls keep theirs.
    QFont WindowCanvasFont;

    QRegion aRegion;                  // the plot rectangle on the screen
    platform::Canvas* aDC = nullptr;  // the image canvas while the clip is set
    QRegion region1;                  // the clip of the plot rectangle

    void init();
    void FormReCalc();
    void FormResize();
    void WipeImages();
    void FormDestroy();

    // Curves, grid and labels; false when the window may not draw yet.
    bool zeichne_alles(TAusgabe ausgabe);
    void DrawAllCurves(TAusgabe ausgabe);
    void drawgraph(TFktItem& helpItem, platform::Canvas* DrawCanvas, TAusgabe ausgabe, PointList& FeldListe);
    void kurvenausgabe(platform::Canvas& DrawCanvas, TFktItem& helpItem, PointList& FeldListe);
    void verbinden(PointList& FeldListe, platform::Canvas& DrawCanvas);
    // The polylines the screen draws of the samples, in pixels: each run of consecutive
    // samples with a finite position, a segment that reaches beyond +-30000 pixels cut there.
    // `finish` receives each run (a single point for a lone sample), kept in `run`.
    void CurveRuns(const PointList& list, std::vector<QPoint>& run,
                   const std::function<void(const std::vector<QPoint>&)>& finish) const;
    void histo(PointList& FeldListe, platform::Canvas& DrawCanvas);
    void DrawMarker(platform::Canvas& canvas, const TFktItem& item, int x, int y);
    void BeginClip();
    void EndClip();

    void ArrowButtonupClick();
    void ArrowButtonDownClick();
    void ArrowButtonleftClick();
    void ArrowButtonRightClick();
    void Slider3ValueChange();
    void Slider4ValueChange();
    void Slider3MouseUp();
    void Slider4MouseUp();
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void WheelZoom();
    void WheelUnZoom();

    // Image events: only the main window and the overview window answer them.
    virtual void Image1DblClick() {}
    virtual void Image1MouseDown(QMouseEvent&) {}
    virtual void Image1MouseMove(QMouseEvent&) {}
    virtual void Image1MouseUp(QMouseEvent&) {}
    virtual void Image1MouseLeave() {}

protected:
    // The overview window's own steps around the frame's; other windows have none.
    virtual bool IsOverview() const { return false; }
    virtual void uebersicht() {}
    virtual void drawRedRect() {}
    // The window's own resize handler, which ends in FormResize.
    virtual void ResizeHandler() { FormResize(); }

    void ResizeImage(int width, int height) override;
    void SetPlotCursor(Qt::CursorShape shape) override;
    void moveEvent(QMoveEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The whole wheel notches the event completes, up positive: a notch is 120 units, and
    // touchpads and smooth wheels send it in parts.
    int TakeWheelSteps(const QWheelEvent& event);

private:
    void RebuildPlotRegion();

    std::vector<QPoint> run_;  // the samples of one connected run, kept to save allocations
    int wheelDelta_ = 0;       // wheel units not yet given as a step
    // The up (+1) and down (-1) steps of the y range, the right and left steps of the
    // variable range.
    void ArrowStepY(int direction);
    void ArrowStepX(int direction);
    // WipeImages here, the ranges into the grid-settings edits, both windows recalculated.
    void FinishNavigationStep();
};

// A linear y axis with a zero row: not the polar grid, whose y axis carries no row of its own.
constexpr bool HasLinearY(TGridtype grid) {
    return GridTypeRow(grid).y == TAxisScale::linear && !GridTypeRow(grid).polar;
}

// The main window's frame, which every navigation step changes and recalculates first.
TGenericForm* MainWindow();
// The overview window's frame, when it has one.
TGenericForm* OverviewWindow();
// FormReCalc of the main window, then of the overview window.
void RecalcBothWindows();
// What the indicator of a long sampling and drawing says, in the interface's language.
QString DrawingCaption();
