/*
 * Builds a plot window's panel, image, arrow buttons and sliders and routes their events to its
 * handlers, then runs its recalculation and layout. FormReCalc samples the curves, draws the grid
 * once so AreaToLayOut can measure the y labels, and hands over to ResizeHandler, which is
 * FormResize unless a window overrides it. FormResize stores the plot area, sizes the image and
 * redraws everything, then rebuilds the plot rectangle's screen region. KeepsItsLayout repeats the
 * same sizing without changing anything. Wheel input is collected into whole notches before it
 * becomes FormMouseWheelUp or FormMouseWheelDown calls.
 */
#include "views/plot_window.h"

#include <QMoveEvent>
#include <QWheelEvent>
#include <algorithm>
#include <string>

#include "model/catalogue_numbers.h"
#include "model/message_catalog.h"
#include "platform/progress.h"
#include "platform/qt_colors.h"
#include "views/animation_resume_hook.h"
#include "views/arrow_button.h"
#include "views/main_window_requests.h"
#include "views/plot_area.h"
#include "views/plot_image.h"
#include "views/slider.h"
#include "views/view_requests.h"
#include "views/view_state.h"

namespace {

TArrowButton* NewArrowButton(QWidget* parent, TButtonDirection direction) {
    auto* button = new TArrowButton(parent);
    button->resize(26, 25);
    button->SetDirection(direction);
    button->SetButtonColor(platform::clBtnFace);
    return button;
}

// The value runs from 0 to 10000, and the thumb starts in the middle at 5000.
TSlider* NewSlider(QWidget* parent, TSliderOrientation orientation) {
    auto* slider = new TSlider(parent);
    slider->SetOrientation(orientation);
    slider->resize(orientation == slVertical ? QSize(15, 150) : QSize(150, 15));
    slider->SetTrackWidth(3);
    slider->SetTrackColor(platform::clWhite);
    slider->SetThumbHeight(15);
    slider->SetThumbColor(platform::clBlack);
    slider->SetMaximum(10000);
    slider->SetValue(5000);
    return slider;
}

}  // namespace

// Null when no main view is registered, or when the registered view is not a TGenericForm.
TGenericForm* MainWindow() { return dynamic_cast<TGenericForm*>(MainView); }

TGenericForm* OverviewWindow() {
    return InstalledViewRequests().overviewWindow.AskOr(nullptr);
}

// Panel1 is built first so that the other controls can take it as parent; members are initialised
// in declaration order, so Panel1 must stay declared before them.
TGenericForm::TGenericForm(QWidget* parent)
    : QMainWindow(parent),
      Panel1(new QWidget(this)),
      Image1(new TImage(Panel1)),
      ArrowButtonup(NewArrowButton(Panel1, arwUP)),
      ArrowButtonRight(NewArrowButton(Panel1, arwRIGHT)),
      ArrowButtonDown(NewArrowButton(Panel1, arwDOWN)),
      ArrowButtonleft(NewArrowButton(Panel1, arwLEFT)),
      Slider3(NewSlider(Panel1, slVertical)),
      Slider4(NewSlider(Panel1, slHoriz)) {
    setCentralWidget(Panel1);
    setFont(platform::ToQFont({.Name = "Arial", .Size = 10}));  // 13 pixels high

    // The handlers are virtual, so these lambdas reach the overrides of the main and overview
    // windows.
    Image1->OnDblClick = [this] { Image1DblClick(); };
    Image1->OnMouseDown = [this](QMouseEvent& e) { Image1MouseDown(e); };
    Image1->OnMouseMove = [this](QMouseEvent& e) { Image1MouseMove(e); };
    Image1->OnMouseUp = [this](QMouseEvent& e) { Image1MouseUp(e); };
    Image1->OnMouseLeave = [this] { Image1MouseLeave(); };
    ArrowButtonup->OnClick = [this] { ArrowButtonupClick(); };
    ArrowButtonRight->OnClick = [this] { ArrowButtonRightClick(); };
    ArrowButtonDown->OnClick = [this] { ArrowButtonDownClick(); };
    ArrowButtonleft->OnClick = [this] { ArrowButtonleftClick(); };
    Slider3->OnValueChange = [this] { Slider3ValueChange(); };
    Slider4->OnValueChange = [this] { Slider4ValueChange(); };
    Slider3->OnMouseUp = [this] { Slider3MouseUp(); };
    Slider4->OnMouseUp = [this] { Slider4MouseUp(); };
}

TGenericForm::~TGenericForm() { FormDestroy(); }

void TGenericForm::init() {
    // While Ready is false, FormReCalc returns at once, so a window that has just been set up
    // stays idle until it is marked ready.
    Ready = false;
    Gitterliste.clear();
    weiss0 = 255;
    weiss1 = 0;
    weiss2 = 5592405;
    weiss3 = 8947848;
    weiss4 = 12303291;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(backgroundcolor));
    setPalette(palette);
    WindowCanvasFont = platform::ToQFont(GridtextFont);
}

QString DrawingCaption() {
    std::string text = "Drawing the curves";
    CatalogText(kDrawingTheCurves, text);
    return QString::fromStdString(text);
}

// The progress indicator lives until the method returns, including the early return after a
// refused range input.
void TGenericForm::FormReCalc() {
    if (!Ready) return;
    const platform::Progress progress(DrawingCaption(), QString());
    ArmAnimationResumeHook();
    uebersicht();
    WipeImages();
    // A refused range input stops here: the images are already wiped and the layout is not redone.
    if (!RecalcCurves()) return;
    // On the polar grid the ranges and plot square are made isotropic before the grid is drawn, so
    // the measured labels match the final picture.
    if (GridTypeRow(CurrentGridId()).polar) MakeIsotropic();
    // The layout step below wipes the image and draws it whole again; of this drawing it
    // needs only the grid's labels, whose widths it measures: the curves are drawn there.
    if (Valid) {
        if (GridTypeRow(CurrentGridId()).polar) BeginClip();
        GitterPaint(Image1->Canvas());
        if (GridTypeRow(CurrentGridId()).polar) EndClip();
    }
    WriteRangeEdits();
    ResizeHandler();
    if (!IsOverview()) NoteViewShown();
}

// Example: a panel 600 wide, a slider 15 wide, a widest y label of 40, ixoff 50 and MarginRight 10
// give widthY 48 and ixpxl 600-15-48-50-10-2 = 475; an overview window uses 15+40 = 55 instead.
PlotArea AreaToLayOut(TGenericForm& window, bool overview) {
    platform::Canvas& canvas = window.Image1->Canvas();
    int labelWidth = 0;
    for (const TLineitem& line : window.Gitterliste) {
        const TLinieTextExt& label = line.LinieTextExt;
        // Only non-empty y-axis labels with TT set count towards the label band.
        if (label.TT && label.axis == ta_y && !label.Text.empty())
            labelWidth = std::max(labelWidth, canvas.TextWidth(label.Text));
    }
    PlotArea area{};
    area.widthY = overview ? window.Slider3->width() + labelWidth : labelWidth + 8;
    area.ixpxl = window.Panel1->width() - window.Slider3->width() - area.widthY - window.ixoff -
                 window.MarginRight - 2;
    area.iypxl = window.Panel1->height() - window.Slider4->height() - window.heightX - window.iyoff -
                 window.MarginBottom - 2;
    // The polar plot is square, so both sides take the smaller size.
    if (GridTypeRow(CurrentGridId()).polar) area.ixpxl = area.iypxl = std::min(area.ixpxl, area.iypxl);
    return area;
}

bool KeepsItsLayout(TGenericForm& window) {
    // IsOverview is protected, so this free function tells the overview window by comparing
    // identity with OverviewWindow.
    const PlotArea area = AreaToLayOut(window, &window == OverviewWindow());
    const int width = window.ixoff + area.ixpxl + area.widthY + window.MarginRight;
    const int height = window.iyoff + area.iypxl + window.heightX + window.MarginBottom;
    return area == PlotArea{window.widthY, window.ixpxl, window.iypxl} &&
           window.Image1->width() == std::max(width, 0) && window.Image1->height() == std::max(height, 0);
}

void TGenericForm::FormResize() {
    const PlotArea area = AreaToLayOut(*this, IsOverview());
    widthY = area.widthY;
    ixpxl = area.ixpxl;
    iypxl = area.iypxl;
    ixr = ixoff + ixpxl;
    iyr = iyoff + iypxl;

    const int width = ixr + widthY + MarginRight;
    const int height = iyr + heightX + MarginBottom;
    // The picture is clamped to at least one pixel and the widget to zero, because the computed
    // size turns negative when the panel is smaller than the margins.
    Image1->SetPictureSize(width, height, devicePixelRatio());
    Image1->resize(std::max(width, 0), std::max(height, 0));

    ArmAnimationResumeHook();
    WipeImages();
    if (GridTypeRow(CurrentGridId()).polar) MakeIsotropic();
    // The ranges must already be settled here: zeichne_alles draws the curves into the fresh
    // image.
    zeichne_alles(ta_draw);
    RebuildPlotRegion();
}

// The rectangle spans ixoff..ixr-1, so with ixoff 50 and ixr 525 it is 475 pixels wide, matching
// ixpxl.
void TGenericForm::RebuildPlotRegion() {
    aRegion = QRegion(QRect(Panel1->mapToGlobal(QPoint(ixoff, iyoff)), Panel1->mapToGlobal(QPoint(ixr, iyr)))
                          .adjusted(0, 0, -1, -1));
}

void TGenericForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The region is kept in screen coordinates, so it must follow every move of the window.
    RebuildPlotRegion();
}

// Only the widget is resized; the picture keeps its size until FormResize sets it.
void TGenericForm::ResizeImage(int width, int height) {
    Image1->resize(std::max(width, 0), std::max(height, 0));
}

void TGenericForm::SetPlotCursor(Qt::CursorShape shape) { Image1->setCursor(shape); }

void TGenericForm::WipeImages() {
    // The animation timer is stopped first so that it does not draw into the image while it is
    // being cleared.
    StopAnimationTimer();
    platform::Canvas& canvas = Image1->Canvas();
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = backgroundcolor;
    canvas.FillRect({0, 0, Image1->width(), Image1->height()});
}

void TGenericForm::FormDestroy() { Gitterliste.clear(); }

int TGenericForm::TakeWheelSteps(const QWheelEvent& event) {
    constexpr int Notch = 120;
    // Example: two partial deltas of 60 give 0 steps and then 1; a delta of -130 gives -1 step and
    // leaves -10 to carry over.
    wheelDelta_ += event.angleDelta().y();
    const int steps = wheelDelta_ / Notch;
    wheelDelta_ -= steps * Notch;
    return steps;
}

void TGenericForm::wheelEvent(QWheelEvent* event) {
    const int steps = TakeWheelSteps(*event);
    for (int i = 0; i < steps; ++i) FormMouseWheelUp();
    // Negative steps become down notches; the event is accepted so that no parent widget scrolls
    // as well.
    for (int i = 0; i > steps; --i) FormMouseWheelDown();
    event->accept();
}

void RecalcBothWindows() {
    // The main window is recalculated first, so the overview window sees the main window's new
    // ranges.
    if (TGenericForm* main = MainWindow()) main->FormReCalc();
    if (TGenericForm* overview = OverviewWindow()) overview->FormReCalc();
}
