// The main window's plot image: cursor read-out, rubber-band zoom and the double-click pick.
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "editor/document_edit.h"
#include "editor/styles_form.h"
#include "model/document.h"
#include "model/window_requests.h"
#include "platform/dialogs.h"
#include "shell/main_form.h"
#include "shell/readout_format.h"
#include "shell/settings_form.h"
#include "views/main_window_requests.h"
#include "views/plot_image.h"

QPoint BandStart;
QPoint BandEnd;

namespace {

// A band smaller than this in either direction does not zoom.
constexpr int kMinimumBand = 5;

// Exact equality: a left drag with Shift held, or with a second button also down, does not count
// as a left drag.
bool OnlyButton(const QMouseEvent& event, Qt::MouseButton button) {
    return event.buttons() == button && event.modifiers() == Qt::NoModifier;
}

}  // namespace

void TMainForm::SetReadoutTexts(const std::string& text) {
    const QString blanks = QString::fromStdString(text);
    // All five labels get the same text, the "(x, y)" and "(r, φ)" captions included; the next
    // move over the plot writes the captions back.
    for (QLabel* label : {Label1, lbx2, Label6, label9, Label2}) label->setText(blanks);
}

void TMainForm::DrawBand() {
    // Drawn with the pen Image1MouseDown set (dashed, not-xor), so a second call on the same
    // corners erases the first.
    Image1->Canvas().Rectangle(BandStart.x(), BandStart.y(), BandEnd.x(), BandEnd.y());
}

void TMainForm::Image1MouseMove(QMouseEvent& event) {
    // Outside aRegion the cursor is an arrow and 12 blanks blank the read-out.
    if (!aRegion.contains(event.globalPosition().toPoint())) {
        SetPlotCursor(Qt::ArrowCursor);
        SetReadoutTexts(std::string(12, ' '));
        return;
    }
    SetPlotCursor(Qt::CrossCursor);
    const TGridtype grid = CurrentGridId();
    Label1->setText("(x, y) ");
    Label1->show();
    Label6->setText("(r, ");
    label9->setText("φ)");
    // The "(r, φ)" captions show only when the current grid type's row is polar.
    Label6->setVisible(GridTypeRow(grid).polar);
    label9->setVisible(GridTypeRow(grid).polar);
    lbx2->show();
    Label2->show();

    const QPoint at = event.position().toPoint();
    // During a band drag the old rectangle is erased, the corner moves, and the new one is drawn;
    // the read-out is not updated meanwhile.
    if (bandActive_ && OnlyButton(event, Qt::LeftButton)) {
        DrawBand();
        BandEnd = at;
        DrawBand();
        return;
    }
    BandEnd = at;
    const TWorldPoint position = PixelToWorld(at.x(), at.y(), *this);
    lbx2->clear();
    const CursorReadout readout = ReadCursor(grid, position, ReadoutAngleUnit());
    if (readout.polar) Label2->setText(QString::fromStdString(*readout.polar));
    lbx2->setText(QString::fromStdString(readout.position));
}

void TMainForm::Image1MouseLeave() {
    SetPlotCursor(Qt::ArrowCursor);
    // Leaving the image blanks every label with 63 blanks, longer than the 12 used inside the
    // image.
    SetReadoutTexts(std::string(63, ' '));
}

void TMainForm::Image1MouseDown(QMouseEvent& event) {
    // The right button alone opens the popup menu at the cursor, and no band starts.
    if (OnlyButton(event, Qt::RightButton)) {
        PopupMenu1->popup(event.globalPosition().toPoint());
        return;
    }
    // Polar grids never start a band. The pen is set before the left-button check, so other
    // presses also leave it in not-xor.
    if (GridTypeRow(CurrentGridId()).polar) return;
    platform::Canvas& canvas = Image1->Canvas();
    canvas.Pen = {
        .Color = platform::clBlue, .Width = 1, .Style = platform::psDash, .Mode = platform::pmNotXor};
    if (!OnlyButton(event, Qt::LeftButton)) return;
    // A clear brush keeps the band an outline over the plot.
    canvas.Brush.Style = platform::bsClear;
    BandStart = BandEnd = event.position().toPoint();
    bandActive_ = true;
    DrawBand();
}

void TMainForm::Image1MouseUp(QMouseEvent&) {
    const bool endsBand = bandActive_;
    bandActive_ = false;
    // The band goes before the pen is back to copy mode; a zoom redraws anyway.
    if (endsBand) DrawBand();
    Image1->Canvas().Pen.Mode = platform::pmCopy;
    // The temp values take the band's corners even when no zoom follows.
    const TWorldPoint start = PixelToWorld(BandStart.x(), BandStart.y(), *this);
    const TWorldPoint end = PixelToWorld(BandEnd.x(), BandEnd.y(), *this);
    tempx1 = start.x;
    tempy1 = start.y;
    tempx2 = end.x;
    tempy2 = end.y;
    if (GridTypeRow(CurrentGridId()).polar) return;
    // Example: a band from (10,10) to (12,50) is 2 pixels wide, under kMinimumBand, so the view
    // stays.
    if (std::abs(BandEnd.x() - BandStart.x()) < kMinimumBand ||
        std::abs(BandEnd.y() - BandStart.y()) < kMinimumBand)
        return;
    if (!endsBand || !start.valid || !end.valid) return;
    // The band may be dragged in any direction; the corners are sorted, and the phi range takes
    // the same bounds as x.
    if (tempx1 < tempx2) {
        phimin = xmin = tempx1;
        phimax = xmax = tempx2;
    } else {
        phimin = xmin = tempx2;
        phimax = xmax = tempx1;
    }
    ymin = std::min(tempy1, tempy2);
    ymax = std::max(tempy1, tempy2);
    // The images are wiped and the settings form's phi range is set before both windows
    // recalculate with the new ranges.
    WipeImages();
    SettingsForm->setphiminphimax();
    RecalcBothWindows();
}

void TMainForm::Image1DblClick() {
    const QPoint at = Image1->mapFromGlobal(QCursor::pos());
    // In 80 bits: squares of far-off pixels overflow 64-bit integers.
    Extended bestDistance = 1e200L;
    TFktItem* best = nullptr;
    for (const auto& item : ItemList) {
        if (!item->Darstellung) continue;
        // Only items shown (Darstellung) count, searched point by point over every list of plotted
        // pixels.
        for (const PointList& list : item->FeldListenListem) {
            for (int i = 0; i < list.Count(); ++i) {
                const Extended dx = static_cast<Extended>(at.x()) - list[i].ix;
                const Extended dy = static_cast<Extended>(at.y()) - list[i].iy;
                if (dx * dx + dy * dy < bestDistance) {
                    bestDistance = dx * dx + dy * dy;
                    best = item.get();
                }
            }
        }
    }
    {
        // The active marks are saved with the document, as the item grid's and the legend's are.
        const DocumentEdit edit;
        // The pick leaves at most one item active; a double-click with no points nearby clears
        // them all, and that change marks the file.
        for (const auto& item : ItemList) item->active = false;
        if (best) best->active = true;
        if (edit.Changed()) MarkFileChanged(true);
    }
    // Without a pick the current item stays and the styles dialog does not open.
    if (!best) return;
    CurrentItem = best;
    RefreshItemGrid();
    RefreshLegend();
    if (StylesForm) platform::ExecModal(*StylesForm);
}
