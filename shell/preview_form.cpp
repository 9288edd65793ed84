/*
 * Builds the preview tool window. A top bar holds the stay-on-top, help and zoom/pan buttons and
 * the zoom text. A bottom bar holds three exclusive scale-mode buttons and three spin boxes for
 * the preview factors. The plot panel sits between the two bars. The window publishes itself to
 * the views through the global PreviewForm. init takes bounds, margins and visibility from the
 * preferences dialog. Resizes of the plot panel reposition the sliders and arrow buttons, and
 * resizes of the bottom bar move the spin boxes between one row and two.
 */
#include "shell/preview_form.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/catalogue_numbers.h"
#include "model/value_conversions.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/qt_colors.h"
#include "platform/window_frame.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/shell_helpers.h"
#include "views/arrow_button.h"
#include "views/pan_zoom.h"
#include "views/plot_image.h"
#include "views/slider.h"
#include "views/tool_window.h"
#include "views/view_requests.h"

TPreviewForm* PreviewForm = nullptr;
// Both factors start at 3. The constructor resets them, and the spin boxes change them before
// FormReCalc.
int PreviewFactorX = 3;
int PreviewFactorY = 3;

namespace {

// The spin box runs from 0 to maximum and starts at position.
QSpinBox* NewUpDown(QWidget* parent, const char* hint, int maximum, int position) {
    auto* upDown = new QSpinBox(parent);
    upDown->setToolTip(QString::fromLatin1(hint));
    upDown->setRange(0, maximum);
    upDown->setValue(position);
    // Where the bar is narrow, the numbers give up room before the buttons' texts do; on a
    // wider bar they take the room they ask for.
    upDown->setMinimumWidth(1);
    return upDown;
}

// The views reach this window through the program-wide pointer, as when they named it: a
// preview that is not the program's one answers nothing.
void InstallPreviewRequests() {
    // Every callback looks PreviewForm up when it runs, so a request made while no preview exists
    // does nothing.
    ViewRequests& requests = InstalledViewRequests();
    requests.overviewWindow = []() -> TGenericForm* { return PreviewForm; };
    requests.setScalemode = [](TScale v) {
        if (PreviewForm) PreviewForm->SetScalemode(v);
    };
    requests.showZoomText = [](const std::string& text) {
        if (PreviewForm) PreviewForm->Label1->setText(QString::fromStdString(text));
    };
    requests.enableHelpButton = [](bool enabled) {
        if (PreviewForm) PreviewForm->SpeedButton1->setEnabled(enabled);
    };
    requests.endDrag = [] {
        if (PreviewForm) PreviewForm->PreviewDragging = false;
    };
}

}  // namespace

TPreviewForm::TPreviewForm(QWidget* parent)
    : TGenericForm(parent),
      Panel7(new QWidget(this)),
      ontop(NewBarButton(Panel7, "^", "Stay on top", true)),
      SpeedButton1(NewBarButton(Panel7, "?", "Help")),
      Label1(new QLabel("100%", Panel7)),
      SpeedButton2(NewBarButton(Panel7, "ZOOM")),
      Panel4(new QWidget(this)),
      global(NewBarButton(Panel4, "Global", "Global View", true)),
      ref(NewBarButton(Panel4, "Reference", "Reference View", true)),
      user(NewBarButton(Panel4, "User", "Defined View", true)),
      UpDown1(NewUpDown(Panel4, "Preview", 8, 2)),
      UpDownb(NewUpDown(Panel4, "Preview Y", 16, 3)),
      UpDowna(NewUpDown(Panel4, "Preview X", 16, 3)) {
    // FormCreate
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    platform::SetTag(*this, kTagPreviewTitle);
    setWindowTitle("Preview");
    setMinimumSize(250, 250);
    resize(300, 300);
    GridtextFont = {.Name = "Arial", .Size = 8};
    // The 3 matches the starting value of the separate X and Y spin boxes.
    PreviewFactorX = PreviewFactorY = 3;
    InstallPreviewRequests();

    auto* top = new QHBoxLayout(Panel7);
    top->setContentsMargins(2, 2, 2, 2);
    top->addWidget(ontop);
    BindOnTopButton(*ontop);
    top->addWidget(SpeedButton1);
    top->addStretch();
    top->addWidget(Label1);
    top->addStretch();
    top->addWidget(SpeedButton2);

    // The group is exclusive, so checking one scale-mode button unchecks the other two; user
    // starts checked.
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    bottomBar_ = new QGridLayout(Panel4);
    bottomBar_->setContentsMargins(2, 2, 2, 2);
    bottomBar_->setSpacing(2);
    int place = 0;
    // The mode buttons take columns 0 to 2 and column 3 stretches. The spin boxes then take
    // columns 4 to 6, which ArrangeBottomBar treats as the one-line layout.
    for (QToolButton* button : {global, ref, user}) {
        modes->addButton(button);
        bottomBar_->addWidget(button, 0, place++, Qt::AlignLeft);
    }
    user->setChecked(true);
    bottomBar_->setColumnStretch(place, 1);
    for (QSpinBox* upDown : {UpDown1, UpDownb, UpDowna}) bottomBar_->addWidget(upDown, 0, ++place);
    // Resizes of the bottom bar reach ArrangeBottomBar through eventFilter.
    Panel4->installEventFilter(this);

    // The plot panel sits between the two bars.
    QWidget* plot = takeCentralWidget();
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel7);
    column->addWidget(plot, 1);
    column->addWidget(Panel4);
    setCentralWidget(client);
    // Resizes of the plot panel reach FormResize through eventFilter.
    Panel1->installEventFilter(this);

    connect(SpeedButton2, &QToolButton::clicked, this,
            platform::GuardedSlot([this] { SpeedButton2Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, platform::GuardedSlot([] {
                if (MainForm) MainForm->Help2Click();
            }));
    connect(global, &QToolButton::clicked, this, platform::GuardedSlot([this] { SetScalemode(stglobal); }));
    connect(ref, &QToolButton::clicked, this, platform::GuardedSlot([this] { SetScalemode(streference); }));
    connect(user, &QToolButton::clicked, this, platform::GuardedSlot([this] { SetScalemode(stuser); }));
    connect(UpDown1, &QSpinBox::valueChanged, this, platform::GuardedSlot([this] { UpDown1Click(); }));
    connect(UpDowna, &QSpinBox::valueChanged, this, platform::GuardedSlot([this] { UpDownaClick(); }));
    connect(UpDownb, &QSpinBox::valueChanged, this, platform::GuardedSlot([this] { UpDownbClick(); }));
}

void TPreviewForm::init() {
    TGenericForm::init();
    if (PrefForm) {
        platform::SetBounds(*this, {PrefForm->pleft, PrefForm->ptop, PrefForm->pwidth, PrefForm->pheight});
        // The margin texts are read in the order left, top, right, bottom, matching Edit44 to
        // Edit47 in the preferences dialog.
        ixoff = StrToInt(PrefForm->Edit44->text().toStdString());
        iyoff = StrToInt(PrefForm->Edit45->text().toStdString());
        MarginRight = StrToInt(PrefForm->Edit46->text().toStdString());
        MarginBottom = StrToInt(PrefForm->Edit47->text().toStdString());
    }
    // heightX, the canvas font's line height, sets the room FormResize leaves below the plot for
    // the sliders.
    heightX = QFontMetrics(WindowCanvasFont).height();
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(backgroundcolor));
    Panel1->setPalette(palette);
    Panel1->setAutoFillBackground(true);
    const QSize screen = platform::ScreenSize();
    // The picture is sized to the whole screen, scaled by the window's device pixel ratio, rather
    // than to the window.
    Image1->SetPictureSize(screen.width(), screen.height(), devicePixelRatio());
    if (PrefForm) setVisible(PrefForm->Pvisible);
}

// Does nothing until Valid is set. Slider3 goes right of the plot and its y labels, running from
// the top margin to heightX above the image's bottom. Slider4 runs along the bottom. The four
// arrow buttons are centred on the plot's edges. The red rectangle is drawn again afterwards.
void TPreviewForm::FormResize() {
    if (!Valid) return;
    TGenericForm::FormResize();
    Slider3->setGeometry(ixr + widthY + MarginRight, iyoff, Slider3->width(),
                         Image1->height() - iyoff - heightX);
    Slider4->setGeometry(ixoff, iyr + heightX, Image1->width() - ixoff - widthY, Slider4->height());
    ArrowButtonup->move(ixpxl / 2 + ixoff - ArrowButtonup->width() / 2, iyoff);
    ArrowButtonDown->move(ArrowButtonup->x(), iyr - ArrowButtonDown->height());
    ArrowButtonleft->move(ixoff, iypxl / 2 + iyoff - ArrowButtonup->height() / 2);
    ArrowButtonRight->move(ixr - ArrowButtonRight->width(), ArrowButtonleft->y());
    Slider3->update();
    Slider4->update();
    drawRedRect();
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    // Guarded wraps the resize work, which may be called while the window is still being laid out.
    if (watched == Panel1 && event->type() == QEvent::Resize) platform::Guarded([this] { FormResize(); });
    if (watched == Panel4 && event->type() == QEvent::Resize) ArrangeBottomBar();
    return TGenericForm::eventFilter(watched, event);
}

// Needed width is the two margins plus six spacings plus the six controls' size hints. With
// margins 2 and 2 and spacing 2, that is 16 plus the hints. When the bar is that wide, the spin
// boxes sit in row 0 at columns 4 to 6. Otherwise they drop to row 1 at columns 0 to 2.
void TPreviewForm::ArrangeBottomBar() {
    const QMargins margins = bottomBar_->contentsMargins();
    int needed = margins.left() + margins.right() + 6 * bottomBar_->horizontalSpacing();
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{global, ref, user, UpDown1, UpDownb, UpDowna})
        needed += control->sizeHint().width();
    const bool oneLine = Panel4->width() >= needed;
    int column = oneLine ? 4 : 0;
    for (QSpinBox* upDown : {UpDown1, UpDownb, UpDowna}) {
        const int row = oneLine ? 0 : 1;
        const int at = bottomBar_->indexOf(upDown);
        int shownRow = 0, shownColumn = 0, rows = 0, columns = 0;
        bottomBar_->getItemPosition(at, &shownRow, &shownColumn, &rows, &columns);
        // Only a spin box that is not already in place is moved, so a resize that keeps the layout
        // moves nothing.
        if (shownRow != row || shownColumn != column) {
            bottomBar_->removeWidget(upDown);
            bottomBar_->addWidget(upDown, row, column);
        }
        ++column;
    }
}

void TPreviewForm::SpeedButton2Click() {
    // The button shows the mode now in force.
    ZoomMode = !ZoomMode;
    SpeedButton2->setText(ZoomMode ? "ZOOM" : "PAN");
}

void TPreviewForm::UpDown1Click() {
    // One spin box sets both factors at once. The other two set one axis each, and each change
    // recalculates the window.
    PreviewFactorX = PreviewFactorY = UpDown1->value();
    FormReCalc();
}

void TPreviewForm::UpDownaClick() {
    PreviewFactorX = UpDowna->value();
    FormReCalc();
}

void TPreviewForm::UpDownbClick() {
    PreviewFactorY = UpDownb->value();
    FormReCalc();
}
