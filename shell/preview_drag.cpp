// Dragging the main view's rectangle in the overview moves the main view.
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/number_text.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"

namespace {

// Both the move handler and the release test this. A pointer that stays within one pixel of the
// press in both axes moves nothing: with the press at x 10, a move to 11 is ignored and a move to
// 12 counts.
constexpr int kDragThreshold = 2;  // pixels in x or y before a release moves the view
// When the dragged rectangle is narrower or lower than this in world units, the release restores
// the ranges from before the press.
constexpr Extended kSmallestSpan = 1e-18L;

// Either axis alone reaching the threshold is enough, so a purely horizontal or purely vertical
// drag counts.
bool BeyondThreshold(QPoint at, int startX, int startY) {
    return std::abs(at.x() - startX) >= kDragThreshold || std::abs(at.y() - startY) >= kDragThreshold;
}

QString NumberText(Extended value) { return QString::fromStdString(platform::FormatGeneral(value)); }

}  // namespace

// Clamps the pointer to the image's pixels: in a 300-wide image, x -5 becomes 0 and x 400 becomes
// 299. The max with 0 keeps the upper bound from falling below the lower one when the image has no
// size.
QPoint TPreviewForm::InsideImage(QPoint at) const {
    return {std::clamp(at.x(), 0, std::max(Image1->width() - 1, 0)),
            std::clamp(at.y(), 0, std::max(Image1->height() - 1, 0))};
}

// The not-xor pen set here lets MoveRedRect erase the old rectangle by drawing it again. The main
// view's four ranges and the rectangle are saved so that UndoDrag can put all of them back.
void TPreviewForm::Image1MouseDown(QMouseEvent& event) {
    platform::Canvas& canvas = Image1->Canvas();
    canvas.Pen.Mode = platform::pmNotXor;
    canvas.Pen.Width = 1;
    const QPoint at = InsideImage(event.position().toPoint());
    DragStartX = at.x();
    DragStartY = at.y();
    PreviewDragging = true;
    if (MainView) dragStart_ = {MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax, Redrect};
}

// This relies on the pen mode set on mouse-down: the first Rectangle call repaints the old frame
// away before Redrect takes the new bounds.
void TPreviewForm::MoveRedRect(const platform::TRect& r) {
    platform::Canvas& canvas = Image1->Canvas();
    canvas.Pen.Color = platform::clRed;
    canvas.Pen.Width = 3;
    canvas.Rectangle(Redrect.Left, Redrect.Top, Redrect.Right, Redrect.Bottom);  // inverts it away
    Redrect = r;
    canvas.Rectangle(Redrect.Left, Redrect.Top, Redrect.Right, Redrect.Bottom);
}

// The settings dialog's range edits are only rewritten in user scale mode. Edit3 and Edit4 take
// the x range, and Edit1 and Edit2 the y range.
void TPreviewForm::ShowDraggedRanges() const {
    if (CurrentScaleMode() != stuser || !SettingsForm || !MainView) return;
    SettingsForm->Edit3->setText(NumberText(MainView->xmin));
    SettingsForm->Edit4->setText(NumberText(MainView->xmax));
    SettingsForm->Edit1->setText(NumberText(MainView->ymin));
    SettingsForm->Edit2->setText(NumberText(MainView->ymax));
}

void TPreviewForm::UndoDrag() {
    PreviewDragging = false;
    if (!MainView) return;
    MainView->xmin = dragStart_.xmin;
    MainView->xmax = dragStart_.xmax;
    MainView->ymin = dragStart_.ymin;
    MainView->ymax = dragStart_.ymax;
    MoveRedRect(dragStart_.rect);
    ShowDraggedRanges();
}

// The rectangle keeps its size and is centred on the pointer. A 100-wide rectangle with the
// pointer at x 150 spans 100 to 200. Its corners are then turned into world ranges. Pixel y grows
// downward, so the top-left corner gives xmin and ymax.
void TPreviewForm::Image1MouseMove(QMouseEvent& event) {
    if (!PreviewDragging || !MainView) return;
    // The polar overview's extent is not the main view's in the computed modes.
    if (CurrentScaleMode() != stuser && GridTypeRow(CurrentGridId()).polar) {
        PreviewDragging = false;
        return;
    }
    // A jiggle of the click moves nothing: the release would not apply it either, and the
    // main window's ranges would be left moved without a redraw.
    const QPoint at = InsideImage(event.position().toPoint());
    if (!BeyondThreshold(at, DragStartX, DragStartY)) return;
    const int hw = (Redrect.Right - Redrect.Left) / 2;
    const int hh = (Redrect.Bottom - Redrect.Top) / 2;
    MoveRedRect({at.x() - hw, at.y() - hh, at.x() + hw, at.y() + hh});

    TPlotView& main = *MainView;
    const TWorldPoint topLeft = PixelToWorld(Redrect.Left, Redrect.Top, *this);
    // A corner outside the world mapping leaves its pair of ranges as they stood.
    if (topLeft.valid) {
        main.xmin = topLeft.x;
        main.ymax = topLeft.y;
    }
    const TWorldPoint bottomRight = PixelToWorld(Redrect.Right, Redrect.Bottom, *this);
    if (bottomRight.valid) {
        main.xmax = bottomRight.x;
        main.ymin = bottomRight.y;
    }
    ShowDraggedRanges();
}

void TPreviewForm::Image1MouseUp(QMouseEvent& event) {
    const QPoint at = InsideImage(event.position().toPoint());
    if (!PreviewDragging) return;
    // A release that never passed the threshold, or that has no main view or settings dialog,
    // restores the view and the rectangle as they were at the press.
    if (!BeyondThreshold(at, DragStartX, DragStartY) || !MainView || !SettingsForm) return UndoDrag();
    PreviewDragging = false;
    TPlotView& main = *MainView;
    const TWorldPoint topLeft = PixelToWorld(Redrect.Left, Redrect.Top, *this);
    const TWorldPoint bottomRight = PixelToWorld(Redrect.Right, Redrect.Bottom, *this);
    if (!topLeft.valid || !bottomRight.valid) return UndoDrag();
    // A rectangle squeezed to nothing is no view to draw.
    if (std::fabs(topLeft.y - bottomRight.y) < kSmallestSpan || std::fabs(bottomRight.x - topLeft.x) < kSmallestSpan)
        return UndoDrag();
    main.xmin = topLeft.x;
    main.ymax = topLeft.y;
    main.xmax = bottomRight.x;
    main.ymin = bottomRight.y;
    // The phi edits are given the x range whatever the grid type.
    SettingsForm->editphimin->setText(NumberText(main.xmin));
    SettingsForm->editphimax->setText(NumberText(main.xmax));
    // On a non-polar grid the phi range follows the x range.
    if (!GridTypeRow(CurrentGridId()).polar) {
        main.phimin = main.xmin;
        main.phimax = main.xmax;
    }
    WipeImages();
    SettingsForm->setphiminphimax();
    SetScalemode(stuser);
}
