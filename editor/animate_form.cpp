/*
 * Runs the animation window. A play button calls Animateprepare, which repaints the grid, axis
 * labels and still curves, puts every animated item at frame 0 and disables the editor, and then
 * starts the timer. Each tick draws an item's current frame again with DrawItemXor to take it off,
 * steps the index with NextAnimationFrame, and draws the next frame, so only the changing frame is
 * redrawn. Stopping, closing or ending the animation stops the timer and enables the editor again.
 * The constructor publishes the timer and two callbacks through shared hooks, and the destructor
 * sets them back to null.
 */
#include "editor/animate_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>

#include "editor/draw_item_xor.h"
#include "editor/functions_form.h"
#include "model/document.h"
#include "model/window_requests.h"
#include "platform/canvas.h"
#include "platform/window_frame.h"
#include "views/animation_resume_hook.h"
#include "views/arrow_button.h"
#include "views/main_window_requests.h"
#include "views/plot_image.h"
#include "views/plot_window.h"

TAnimateForm* AnimateForm = nullptr;

namespace {

const QString StopCaption = "&Stop";
const QString StartCaption = "&Start";

constexpr int kWindowWidth = 161;
constexpr int kWindowHeight = 207;

// Only shown, valid, animated items are stepped; Animateprepare draws the other shown, valid items
// once as still curves.
bool TakesPart(const TFktItem& item) { return item.Darstellung && item.Item_Valid && item.isanimated; }

TArrowButton* NewPlayButton(QWidget* parent, TButtonDirection direction, int x) {
    auto* button = new TArrowButton(parent);
    button->setGeometry(x, 24, 41, 45);
    button->SetDirection(direction);
    button->SetButtonColor(platform::clTeal);
    return button;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

// With count 3, moving right from index 2 gives 3, which equals count: with YoYo the direction
// turns left and the index stays 2, so frame 2 shows twice; without YoYo it wraps to 0. Moving
// left from 0 gives -1: YoYo turns right at 0, otherwise it wraps to 2.
void NextAnimationFrame(int& index, AnimationDirection& direction, int count, bool yoyo) {
    index += direction == aniright ? 1 : -1;
    if (index == count) {
        if (yoyo) {
            direction = anileft;
            index = count - 1;
        } else {
            index = 0;
        }
    }
    if (index == -1) {
        if (yoyo) {
            direction = aniright;
            index = 0;
        } else {
            index = count - 1;
        }
    }
}

TAnimateForm::TAnimateForm(QWidget* parent)
    // A single border and no title bar: window managers keep the buttons of any title bar.
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      AniPlayleft_btn(NewPlayButton(this, arwLEFT, 16)),
      AniStop_btn(NewButton(this, StopCaption, {56, 28, 49, 37})),
      AniPlayright_btn(NewPlayButton(this, arwRIGHT, 102)),
      AniYoYoCheckBox(new QCheckBox("YoYo", this)),
      Speedlb(new QLabel("Speed:", this)),
      AniTrackBar_Speed(new QSlider(Qt::Horizontal, this)),
      Label1(new QLabel("Single Step", this)),
      Button1(NewButton(this, "<", {8, 176, 17, 25})),
      Button2(NewButton(this, ">", {24, 176, 17, 25})),
      CloseButton(NewButton(this, "&Close", {80, 176, 75, 25})),
      AnimateTimer(new QTimer(this)) {
    setWindowTitle("Animate");
    setFont(platform::ToQFont({.Name = "Tahoma", .Size = 8}));
    setFixedSize(kWindowWidth, kWindowHeight);
    move(0, 0);

    AniYoYoCheckBox->move(32, 80);
    AniYoYoCheckBox->setChecked(true);
    Speedlb->move(24, 112);
    AniTrackBar_Speed->setGeometry(0, 128, 150, 25);
    // The range is 1 to 200 and the start is 200, the fastest setting.
    AniTrackBar_Speed->setRange(1, 200);
    AniTrackBar_Speed->setValue(200);
    AniTrackBar_Speed->setSingleStep(5);
    AniTrackBar_Speed->setPageStep(100);
    AniTrackBar_Speed->setTickInterval(10);
    AniTrackBar_Speed->setTickPosition(QSlider::TicksBelow);
    Label1->move(8, 160);
    // Set directly, since the slider's value was set before its signal was connected and
    // AniTrackBar_SpeedChange has not run yet.
    AnimateTimer->setInterval(3);

    AniPlayleft_btn->OnClick = [this] { AniPlayleft_btnClick(); };
    AniPlayright_btn->OnClick = [this] { AniPlayright_btnClick(); };
    connect(AniStop_btn, &QPushButton::clicked, this, [this] { AniStop_btnClick(); });
    connect(AnimateTimer, &QTimer::timeout, this, [this] { AnimateTimerTimer(AnimateTimer); });
    connect(AniTrackBar_Speed, &QSlider::valueChanged, this, [this] { AniTrackBar_SpeedChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button1Click(Button2); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });

    // Lets code elsewhere reach this window's timer, start playing to the right and end the
    // animation; all three are cleared in the destructor.
    AnimationTimer = AnimateTimer;
    AnimationPlayRight = [this] { AniPlayright_btnClick(); };
    InstalledWindowRequests().endAnimation = [this] { EndAnimation(); };
}

TAnimateForm::~TAnimateForm() {
    InstalledWindowRequests().endAnimation = nullptr;
    AnimationPlayRight = nullptr;
    AnimationTimer = nullptr;
}

void TAnimateForm::Animateprepare(AnimationDirection dir) {
    TGenericForm* main = MainWindow();
    if (!main) return;
    platform::Canvas& canvas = main->Image1->Canvas();
    // The grid is drawn inside one clip and the axis labels outside it; the curves then go inside
    // a second clip, which stays open until the end of this method.
    main->WipeImages();
    main->BeginClip();
    main->GitterPaint(canvas);
    main->EndClip();
    main->Achsenbeschriftung(canvas);
    main->BeginClip();
    for (auto& item : ItemList) {
        if (!item->Darstellung || !item->Item_Valid) continue;
        if (item->isanimated) {
            // Every animated item restarts at frame 0 in the direction chosen.
            item->animationindex = 0;
            item->animationdir = dir;
        } else {
            for (PointList& list : item->FeldListenListem) main->drawgraph(*item, &canvas, ta_draw, list);
        }
    }
    // Items without point lists are skipped, since they have no frame 0.
    for (auto& item : ItemList)
        if (TakesPart(*item) && item->FeldListenListem.Count() > 0)
            DrawItemXor(*item, canvas, item->FeldListenListem[item->animationindex]);
    // Pause and single step stay disabled from FormShow until the first play.
    AniStop_btn->setEnabled(true);
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    // The editor takes no input while its items are being animated.
    if (FunctionsForm) FunctionsForm->setEnabled(false);
    main->EndClip();
}

void TAnimateForm::AniPlayleft_btnClick() {
    Animateprepare(anileft);
    AnimateTimer->start();
}

void TAnimateForm::AniPlayright_btnClick() {
    Animateprepare(aniright);
    AnimateTimer->start();
}

void TAnimateForm::AniStop_btnClick() {
    if (AnimateTimer->isActive())
        AnimateTimer->stop();
    else
        AnimateTimer->start();
    // The caption flips each time, so after a pause it names the action of the next click.
    AniStop_btn->setText(AniStop_btn->text() == StopCaption ? StartCaption : StopCaption);
}

void TAnimateForm::AnimateTimerTimer(QObject* Sender) {
    TGenericForm* main = MainWindow();
    if (!main) return;
    platform::Canvas& canvas = main->Image1->Canvas();
    main->BeginClip();
    for (auto& item : ItemList) {
        PointLists& lists = item->FeldListenListem;
        // A family without point lists has no frame to show.
        if (!TakesPart(*item) || lists.Count() == 0) continue;
        const int count = lists.Count();
        int& index = item->animationindex;
        // A family that changed since the last step keeps its index only within its lists.
        index = ((index % count) + count) % count;
        DrawItemXor(*item, canvas, lists[index]);
        // A single-step button sets every item's direction before the step; a timer tick passes
        // the timer as Sender and leaves each direction unchanged.
        if (Sender == Button2) item->animationdir = aniright;
        if (Sender == Button1) item->animationdir = anileft;
        NextAnimationFrame(index, item->animationdir, count, AniYoYoCheckBox->isChecked());
        DrawItemXor(*item, canvas, lists[index]);
    }
    main->EndClip();
}

void TAnimateForm::AniTrackBar_SpeedChange() {
    // A slider value v gives an interval of 201 − v ms: 200 gives 1 ms and 1 gives 200 ms.
    AnimateTimer->setInterval(AniTrackBar_Speed->maximum() - AniTrackBar_Speed->value() + 1);
    // The speed is saved with the document.
    NoteViewShown();
}

void TAnimateForm::Button1Click(QObject* Sender) {
    // Stopping first makes the press a single frame, with no ticks after it; the button is passed
    // on so that its side sets the direction.
    AnimateTimer->stop();
    AnimateTimerTimer(Sender);
}

void TAnimateForm::CloseButtonClick() {
    // Unlike EndAnimation on its own, the Close button also repaints the full still picture.
    EndAnimation();
    RedrawStillPicture();
}

void TAnimateForm::EndAnimation() {
    AnimateTimer->stop();
    DisarmAnimationResumeHook();
    hide();
    if (FunctionsForm) FunctionsForm->setEnabled(true);
}

void TAnimateForm::FormShow() {
    // Nothing is animating when the window opens, so pause and single step wait for a play button.
    AniStop_btn->setEnabled(false);
    Button1->setEnabled(false);
    Button2->setEnabled(false);
}

void TAnimateForm::FormClose() {
    // A close stops the timer, gives the editor back and repaints every curve, much like the Close
    // button.
    AnimateTimer->stop();
    if (FunctionsForm) FunctionsForm->setEnabled(true);
    RedrawStillPicture();
}

// The main window shows every member of the families again, not the last frame.
void TAnimateForm::RedrawStillPicture() {
    TGenericForm* main = MainWindow();
    if (!main) return;
    main->WipeImages();
    main->zeichne_alles(ta_draw);
}

// Below the main window's menus, which the window would otherwise cover.
void TAnimateForm::PlaceClearOfTheMenus() {
    TGenericForm* main = MainWindow();
    const QWidget* menus = main ? main->menuWidget() : nullptr;
    // Does nothing without a visible main window that has menus; otherwise it keeps the window's
    // size and moves its top-left corner to the screen point just below the menu bar.
    if (!menus || !main->isVisible()) return;
    const QRect frame = platform::Bounds(*this);
    platform::SetBounds(*this, QRect(menus->mapToGlobal(QPoint(0, menus->height())), frame.size()));
}

void TAnimateForm::showEvent(QShowEvent* event) {
    // Only shows that the program requests move the window; spontaneous ones from the window
    // system leave it where it is.
    if (!event->spontaneous()) PlaceClearOfTheMenus();
    QWidget::showEvent(event);
    FormShow();
}

void TAnimateForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With no title bar or native border, the window draws its own one-pixel frame in the
    // palette's shadow colour; the adjustment by -1 keeps the right and bottom edges inside the
    // widget.
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TAnimateForm::closeEvent(QCloseEvent* event) {
    // The timer stops and the still picture returns before the base class handles the close.
    FormClose();
    QWidget::closeEvent(event);
}
