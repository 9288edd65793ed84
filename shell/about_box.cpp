/*
 * A frameless about box drawn mostly onto one picture. FormCreate paints the rounded gradient face
 * and the window mask and prepares a credits image; FillInfo then adds the title, the application
 * name and the texts. While authors are shown, a timer scrolls the credits over the notice's
 * place. Clicks on the face, the texts or the close picture, Escape, and the desktop's close all
 * go through FormHide, which swaps the box for a fading picture of itself. A second timer lowers
 * that picture's opacity and, at zero, frees both. ShowAbout builds, fills, shows modally and then
 * hides the box, in that order.
 */
#include "shell/about_box.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <span>

#include "editor/localization.h"
#include "editor/translate_form.h"
#include "engine/formula_kit.h"
#include "model/file_version.h"
#include "model/globals.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/qt_colors.h"
#include "shell/credit_roles.h"
#include "shell/donation_form.h"
#include "shell/product_settings.h"
#include "shell/shell_helpers.h"
#include "views/gradient_fill.h"
#include "views/plot_image.h"

// Rows the credits have scrolled, counted down from the credits image height; at 0 or below it
// starts over at the full height.
int CreditsOffset = 0;

namespace {

constexpr int ClientWidth = 434;
constexpr int ClientHeight = 331;
constexpr int CreditsWidth = 195;
// Rows per credit: the role at the top of its band, the name 15 rows lower.
constexpr int CreditHeight = 30;
// The most rows copied by one CopyCredits call.
constexpr int CreditsStrip = 120;
const QColor Cream(255, 251, 240);
// FillInfo puts the product name in place of $$.
const QString DonationHint = "Support the further development and maintenance of $$ by making a donation.";

// A rounded shape with the desktop's corner size: the width and height of the corner ellipse.
QRegion RoundedRegion(const QRect& rect, int corner) {
    QPainterPath path;
    // Qt takes radii, which are half the corner ellipse's width and height.
    path.addRoundedRect(QRectF(rect), corner / 2.0, corner / 2.0);
    // The path is flattened to a polygon, because QRegion is built from polygons, not curves.
    return QRegion(path.toFillPolygon().toPolygon());
}

// Fills the rounded rectangle from (left, top) up to, not including, (right, bottom).
void FillRoundRect(platform::Canvas& canvas, QPoint topLeft, QPoint bottomRight, int corner, QColor color) {
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // QRect's bottom right is inclusive, so taking one pixel off stops the fill just before
    // bottomRight.
    painter.drawRoundedRect(QRect(topLeft, bottomRight - QPoint(1, 1)), corner / 2.0, corner / 2.0);
    painter.restore();
}

QPixmap Picture(QSize size, const std::function<void(QPainter&)>& draw) {
    QPixmap picture(size);
    // Starting transparent means only what draw paints shows through on the label.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return picture;
}

QPixmap LogoPicture() {
    return Picture({137, 49}, [](QPainter& p) {
        QPainterPath wave;
        wave.moveTo(4, 30);
        wave.cubicTo(14, 4, 24, 4, 34, 24);
        wave.cubicTo(40, 40, 48, 44, 54, 20);
        p.setPen(QPen(QColor(0, 128, 128), 3));
        p.drawPath(wave);
        p.setPen(QColor(0, 0, 128));
        p.setFont(platform::ToQFont({.Name = "Arial", .Size = 10, .Bold = true}));
        p.drawText(QRect(52, 0, 85, 49), Qt::AlignVCenter | Qt::TextWordWrap, "Curve\nWorkshop");
    });
}

QPixmap LabelledButton(QSize size, QColor fill, const QString& text, int points) {
    return Picture(size, [=](QPainter& p) {
        p.setPen(fill.darker(150));
        p.setBrush(fill);
        // The half-pixel offset puts the one-pixel outline on whole pixels inside the picture.
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
        p.setPen(Qt::black);
        p.setFont(platform::ToQFont({.Name = "Arial", .Size = points, .Bold = true}));
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    });
}

QPixmap ClosePicture() {
    return Picture({24, 24}, [](QPainter& p) {
        p.setPen(QPen(QColor(128, 0, 0), 2));
        p.setBrush(QColor(255, 221, 187));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
    });
}

QLabel* NewPicture(QWidget* parent, const QPixmap& picture, QPoint position) {
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    // The label takes the picture's own size, so its clickable area matches the picture.
    label->setGeometry(QRect(position, picture.size()));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* NewLink(QWidget* parent, const char* address, QPoint position) {
    auto* label = new QLabel(address, parent);
    label->move(position);
    label->adjustSize();
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* NewText(QWidget* parent, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Copies rows of the credits from sourceTop on to target, as far as the picture reaches.
void CopyCredits(platform::Canvas& canvas, const QImage& credits, QPoint target, int sourceTop) {
    // Limiting the strip to the picture's rows means a sourceTop near or past the end gives fewer
    // rows or none.
    const QRect source = QRect(0, sourceTop, CreditsWidth, CreditsStrip).intersected(credits.rect());
    if (source.isEmpty()) return;
    // The target moves down by as many rows as were cut off above, so every row still lands at its
    // own place; sourceTop -10 would draw row 0 at target plus 10.
    canvas.Painter().drawImage(target + QPoint(0, source.top() - sourceTop), credits, source);
}

QImage ApplicationIcon() {
    const QIcon icon = QApplication::windowIcon();
    // Without a window icon the image is null, and FillInfo then draws no picture.
    return icon.isNull() ? QImage() : icon.pixmap(32, 32).toImage();
}

}  // namespace

// Starts at 24 points and steps down by one until the text fits the width or size 1 is reached;
// the canvas keeps that size for the caller to draw with.
int FittingFontSize(platform::Canvas& canvas, const std::string& text, int width) {
    int size = 24;
    canvas.Font.Size = size;
    while (size > 1 && canvas.TextWidth(text) > width) canvas.Font.Size = --size;
    return size;
}

TTMyAbout::TTMyAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Image1(new TImage(this)),
      Image2(nullptr),
      Label2(nullptr),
      Label3(nullptr),
      Label4(nullptr),
      Label1(nullptr),
      Copyright(nullptr),
      Memo1(new QPlainTextEdit(this)),
      Label6(new QLabel("Show Authors", this)),
      Label5(nullptr),
      Image3(nullptr),
      Image4(nullptr),
      Image5(nullptr),
      Timer1(new QTimer(this)),
      Timer3(new QTimer(this)) {
    setFixedSize(ClientWidth, ClientHeight);
    setFont(platform::ToQFont({.Name = "Arial", .Size = 8}));
    // Image1 covers the whole box and is its face; the other widgets lie on top of it.
    Image1->setGeometry(rect());
    Image1->SetPictureSize(ClientWidth, ClientHeight);
    Image1->setCursor(Qt::ArrowCursor);
    Image2 = NewPicture(this, LogoPicture(), {16, 16});
    // The logo is not a link, so it goes back to the arrow cursor that NewPicture replaced.
    Image2->setCursor(Qt::ArrowCursor);
    Label2 = new QLabel(this);
    Label2->move(136, 172);
    Label3 = NewLink(this, ProductWebAddress, {16, 282});
    Label4 = NewLink(this, MakerMailAddress, {16, 298});
    Label1 = NewText(this, {16, 192, 201, 57});
    Copyright = NewText(this, {16, 250, 201, 30});
    Memo1->setGeometry(232, 176, 193, 129);
    Memo1->setReadOnly(true);
    // Disabled, it takes no focus or selection; the colours below are set for the disabled group
    // too, so it keeps the box's look.
    Memo1->setEnabled(false);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPlainText(AboutLegalNotice);
    QPalette memoColours = Memo1->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memoColours.setColor(group, QPalette::Base, QColor(254, 251, 240));
        memoColours.setColor(group, QPalette::Text, QColor(64, 64, 64));
    }
    Memo1->setPalette(memoColours);
    // The notice gives way to the credits through Label6Click, reached by F3.
    Label6->hide();
    Label5 = NewLink(this, SolutionsWebAddress, {16, 314});
    Label5->hide();
    Image3 = NewPicture(this, ClosePicture(), {400, 8});
    Image3->setToolTip("Close Window");
    Image4 = NewPicture(this, LabelledButton({74, 21}, QColor(255, 196, 57), "Donate", 8), {262, 306});
    Image4->setToolTip(DonationHint);
    Image5 = NewPicture(this, LabelledButton({50, 20}, QColor(192, 220, 255), "Feedback", 6), {376, 304});
    // Scrolling starts at once; FillInfo stops it unless authors are shown.
    Timer1->setInterval(55);
    Timer1->start();
    // Timer3 is only set up here; FormHide starts it.
    Timer3->setInterval(20);

    // Presses on these reach eventFilter, which decides what each one does.
    for (QWidget* clickable : std::initializer_list<QWidget*>{Label3, Label4, Label5, Image3, Image4, Image5})
        clickable->installEventFilter(this);
    // The texts and the notice close the box like the rest of its face.
    for (QWidget* text : std::initializer_list<QWidget*>{Label1, Label2, Copyright, Memo1, Memo1->viewport()})
        text->installEventFilter(this);
    // Mouse handling on the face comes through the picture's callbacks rather than the event
    // filter.
    Image1->OnMouseDown = [this](QMouseEvent& event) { Image1MouseDown(event.position().toPoint()); };
    Image1->OnMouseMove = [this](QMouseEvent& event) { Image1MouseMove(event.position().toPoint()); };
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(); });
    FormCreate();
}

TTMyAbout::~TTMyAbout() = default;

void TTMyAbout::FormCreate() {
    const int W = width();
    const int H = height();
    platform::Canvas& canvas = Image1->Canvas();
    const QColor navy = platform::ToQColor(platform::clNavy);
    // The navy just past the edges marks what the mask cuts away below.
    canvas.Painter().fillRect(QRect(QPoint(-1, -1), QPoint(W + 1, H + 1)), navy);
    FillRoundRect(canvas, {1, 1}, {W, H}, 30, platform::ToQColor(platform::clBtnShadow));
    // The clip shape is one pixel smaller than the shadow's, which leaves a one-pixel shadow edge
    // at the right and bottom.
    canvas.SetClipRegion(RoundedRegion(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)), 30));
    const TRIVERTEX vertices[2] = {{.x = 0, .y = 0, .Red = 0xFFFF, .Green = 0xDDDD, .Blue = 0xBBBB},
                                   {.x = W, .y = H, .Red = 0xFFFF, .Green = 0xFBFB, .Blue = 0xF0F0}};
    const GRADIENT_RECT mesh[1] = {{.UpperLeft = 1, .LowerRight = 0}};
    GradientFillProc(canvas, std::span(vertices), std::span(mesh), GRADIENT_FILL_RECT_V);
    canvas.ClearClip();
    // The navy around the rounded shape is see-through.
    setMask(QBitmap::fromImage(Image1->Picture().createMaskFromColor(navy.rgb(), Qt::MaskInColor)));

    // Each role gets one band of CreditHeight rows.
    bitmap = QImage(CreditsWidth, CreditRoleCount * CreditHeight, QImage::Format_RGB32);
    bitmap.fill(Cream);
    platform::Canvas credits(bitmap);
    credits.Brush.Style = platform::bsClear;
    credits.Font = {.Name = "Arial", .Size = 9, .Color = platform::clBlack};
    for (int i = CreditRoleCount - 1; i >= 0; --i) {
        credits.Font.Bold = true;
        credits.TextOut(5, CreditHeight * i, std::string(CreditRoles[i]) + ":");
        credits.Font.Bold = false;
        credits.TextOut(30, CreditHeight * i + 15, CreditName);
    }

    const std::string digits = GetFileVersionDigits(QCoreApplication::applicationFilePath().toStdString());
    // This build text stays unless FillInfo is given a version.
    Label2->setText(QString::fromStdString("Build: " + VersionDigitsToText(digits)));
    Label2->adjustSize();
}

void TTMyAbout::FillInfo(const TAboutInfo& info) {
    const int W = width();
    platform::Canvas& canvas = Image1->Canvas();
    // The picture sits 20 pixels from the right edge and 60 from the top.
    if (!info.picture.isNull()) canvas.Draw(W - info.picture.width() - 20, 60, info.picture);

    // The spaces widen the solid black background that DrawTitle gives the title.
    title_ = " " + info.productname + " ";
    setWindowTitle(QString::fromStdString(title_));
    canvas.Font = {.Name = "Arial", .Size = 28, .Color = platform::clYellow, .Bold = true};
    const int cx = canvas.TextWidth(title_);
    const int cy = canvas.TextHeight(title_);
    // A grey rounded frame reaches 3 pixels past the title on each side. linkrect is the title's
    // own area, which DrawTitle paints and the mouse handlers test.
    FillRoundRect(canvas, {(W - cx) / 2 - 3, 82}, {(W + cx) / 2 + 3, cy + 88}, 10, QColor(192, 192, 192));
    linkrect = QRect(QPoint((W - cx) / 2, 82), QPoint((W + cx) / 2 - 1, cy + 88 - 1));
    DrawTitle(false);
    // The build or version label lines up with the title's left edge.
    Label2->move((W - cx) / 2, Label2->y());

    canvas.Font = {.Name = "Arial", .Color = platform::clBlack};
    canvas.Brush.Style = platform::bsClear;
    // The returned size is not needed, because the canvas keeps it for the TextOut below.
    FittingFontSize(canvas, info.applicationname, W);
    canvas.TextOut((W - canvas.TextWidth(info.applicationname)) / 2, 135, info.applicationname);

    Copyright->setText(QString::fromStdString(info.copyright));
    Label1->setText(QString::fromStdString(info.description));
    if (!info.version.empty()) {
        Label2->setText(QString::fromStdString(info.version));
        Label2->adjustSize();
    }

    Label5->setVisible(info.showsolutions);
    // The credits and the notice share one place, so exactly one of them shows.
    if (info.showauthors)
        Timer1->start();
    else
        Timer1->stop();
    Memo1->setVisible(!info.showauthors);

    deeplink = info.deeplink;
    Image4->setVisible(info.displaydonatebutton);
    QString hint = UntaggedCaption(DonationHint);
    // The product name takes the place of $$ in the translated hint.
    hint.replace(hint.indexOf("$$"), 2, QString::fromStdString(info.productname));
    Image4->setToolTip(hint);

    // The donation form is posted with this text when Image4 is clicked.
    atitle = info.productname + " " + info.applicationname;
    Image1->update();
}

// Each redraw covers the same place with a solid black background, so the hot and normal colours
// replace each other with nothing left over.
void TTMyAbout::DrawTitle(bool hot) {
    platform::Canvas& canvas = Image1->Canvas();
    canvas.Font = {
        .Name = "Arial", .Size = 28, .Color = hot ? platform::clAqua : platform::clYellow, .Bold = true};
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = platform::clBlack;
    canvas.TextOut(linkrect.left(), 85, title_);
}

QRect TTMyAbout::MemoRect() const { return Memo1->geometry(); }

// Each tick moves the credits up one row and wraps them. With height 300 and offset 100, rows from
// 200 go at the memo's top and rows from 0 go 100 rows lower, so the image loops without a seam.
void TTMyAbout::Timer1Timer() {
    const int height = bitmap.height();
    if (CreditsOffset <= 0)
        CreditsOffset = height;
    else
        --CreditsOffset;
    platform::Canvas& canvas = Image1->Canvas();
    const QRect memo = MemoRect();
    // Kept to the memo's place, also when the credits run from the start.
    canvas.SetClipRegion(RoundedRegion(memo, 10));
    CopyCredits(canvas, bitmap, memo.topLeft(), height - CreditsOffset);
    CopyCredits(canvas, bitmap, memo.topLeft() + QPoint(0, CreditsOffset), 0);
    canvas.ClearClip();
    Image1->update();
}

// Swaps the notice for the scrolling credits.
void TTMyAbout::Label6Click() {
    Memo1->hide();
    Timer1->start();
    Label6->hide();
}

void TTMyAbout::Image1MouseMove(QPoint point) {
    // The title acts as a link only when a deeplink is set.
    const bool hot = !deeplink.empty() && linkrect.contains(point);
    DrawTitle(hot);
    Image1->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TTMyAbout::Image1MouseDown(QPoint point) {
    // Any click on the face outside an active title closes the box.
    if (!deeplink.empty() && linkrect.contains(point))
        OpenDocument(deeplink);
    else
        FormHide();
}

void TTMyAbout::FormKeyDown(int key) {
    if (key == Qt::Key_F3) Label6Click();
    // Keys other than F3 and Escape do nothing.
    if (key == Qt::Key_Escape) FormHide();
}

void TTMyAbout::Label3Click(QLabel& label) { OpenLinkLabel(label); }

void TTMyAbout::Image4Click() { PostDonationForm(atitle); }

void TTMyAbout::Image5Click() { OpenDocument(QualityUrl); }

void TTMyAbout::FormHide() {
    // A guard against running twice: ShowAbout calls FormHide after the modal ends even when a
    // click already did, and the box must be freed only once.
    if (hiding_) return;
    hiding_ = true;
    // The box leaves the modal showing at once; a picture of it fades out in its place, so
    // the program is free again while the fade runs. The desktop does not place the picture:
    // it lies exactly where the box was.
    fade_ =
        std::make_unique<QLabel>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                                              Qt::WindowTransparentForInput | Qt::BypassWindowManagerHint);
    // The picture is grabbed while the box is still shown, before done hides it.
    fade_->setPixmap(grab());
    fade_->setMask(mask());
    fade_->setGeometry(geometry());
    // Only a box that is on screen shows its fade picture; the timer still runs and frees the box.
    if (isVisible()) fade_->show();
    // This ends the modal showing, so ExecModal returns in ShowAbout.
    done(QDialog::Accepted);
    Timer3->start();
}

void TTMyAbout::FormClose() { setResult(QDialog::Accepted); }

// Showing again stops a fade that is already running.
void TTMyAbout::FormShow() { Timer3->stop(); }

void TTMyAbout::Timer3Timer() {
    alpha_ -= 5;
    if (fade_) fade_->setWindowOpacity(alpha_ / 255.0);
    // At 0 or below, the fade picture and the box are freed.
    if (alpha_ > 0) return;
    Timer3->stop();
    FormClose();
    fade_.reset();
    // Deletion is deferred to the event loop, because this runs inside the box's own timer.
    deleteLater();
}

void TTMyAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The base handler is not called, so Escape fades the box through FormHide instead of rejecting it
// at once.
void TTMyAbout::keyPressEvent(QKeyEvent* event) { FormKeyDown(event->key()); }

void TTMyAbout::closeEvent(QCloseEvent* event) {
    // Closing by the desktop fades out like every other way of closing.
    event->ignore();
    FormHide();
}

bool TTMyAbout::eventFilter(QObject* watched, QEvent* event) {
    // Only presses are handled here; every other event takes the dialog's default path.
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    if (watched == Image3 || watched == Label1 || watched == Label2 || watched == Copyright ||
        watched == Memo1 || watched == Memo1->viewport())
        FormHide();
    if (watched == Image4) Image4Click();
    if (watched == Image5) Image5Click();
    // All three link labels are opened the same way.
    for (QLabel* link : {Label3, Label4, Label5})
        if (watched == link) Label3Click(*link);
    // Every press on a watched widget is consumed and never reaches the widget itself.
    return true;
}

bool ShowAbout(TAboutInfo info) {
    // The box has no parent and is not deleted here; the end of its fade frees it.
    auto* box = new TTMyAbout();
    LocalizeComponent(*box, Language);
    // Translation runs after localization and before any of the box's texts are filled in.
    if (info.multilang) TranslateForm(*box);
    box->FillInfo(info);
    const bool ok = platform::ExecModal(*box) == platform::mrOk;
    // However the showing ended, the box fades out and frees itself.
    box->FormHide();
    return ok;
}

bool ShowProgramAbout() {
    // Fields left unset keep TAboutInfo's defaults.
    TAboutInfo info;
    info.productname = "CurveWorkshop";
    info.description =
        UntaggedCaption(std::string("CurveWorkshop is an advanced mathematical function plotter."));
    info.copyright = UntaggedCaption(std::string(AboutNoticeText));
    info.picture = ApplicationIcon();
    return ShowAbout(info);
}

void InstallFormulaKitInfoBox() {
    // A formula kit's info request opens a box built from the kit's fields, with the application's
    // display name added to its application name; ShowAbout's result is not used.
    FormulaKitInfoBox = [](const TFormulaKitInfo& kit) {
        ShowAbout(
            {.productname = kit.productname,
             .applicationname = kit.applicationname + QApplication::applicationDisplayName().toStdString(),
             .description = kit.description,
             .copyright = kit.copyright,
             .picture = ApplicationIcon(),
             .version = kit.version,
             .showauthors = kit.showauthors,
             .showsolutions = kit.showsolutions,
             .deeplink = kit.deeplink,
             .displaydonatebutton = kit.displaydonatebutton,
             .multilang = kit.multilang});
    };
}
