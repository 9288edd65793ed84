/*
 * A scroll area whose cells its owner paints through OnDrawCell, with fixed column widths, one row
 * height and a current cell. Render paints the rows the scroll bar leaves in view into an image,
 * and paintEvent copies that image to the viewport. Mouse presses and drops find their cell
 * through MouseToCell, which adds the scroll offset. Arrow keys move the current cell and scroll
 * it into view; every other key goes to OnKeyDown, then to the scroll area.
 */
#include "editor/draw_grid.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

#include "platform/event_guard.h"
#include "views/focus_frame.h"

// Drop and mouse events arrive on the viewport, so it needs the flags too; tracking lets
// OnMouseMove see moves with no button held. Only vertical scrolling: CellRect never shifts
// columns, so a horizontal bar would move nothing.
TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void TDrawGrid::SetColWidths(std::vector<int> widths) {
    colWidths_ = std::move(widths);
    viewport()->update();
}

int TDrawGrid::ColumnsWidth() const { return std::accumulate(colWidths_.begin(), colWidths_.end(), 0); }

// At least one row, and the current row is pulled inside it: 0 rows becomes 1 and row_ becomes 0.
void TDrawGrid::SetRowCount(int rows) {
    rowCount_ = std::max(rows, 1);
    row_ = std::min(row_, rowCount_ - 1);
    UpdateScrollRange();
    viewport()->update();
}

// Kept at least 1 because MouseToCell and Render divide by it.
void TDrawGrid::SetDefaultRowHeight(int height) {
    rowHeight_ = std::max(height, 1);
    UpdateScrollRange();
    viewport()->update();
}

// Taken as given, without clamping or scrolling; keyPressEvent clamps before calling.
void TDrawGrid::SetCurrentCell(int col, int row) {
    col_ = col;
    row_ = row;
    viewport()->update();
}

// The scroll value turns a viewport y into a grid y: height 18, scroll 40, y 10 gives 50 / 18, row
// 2. Points below the last row or right of the last column leave both -1.
void TDrawGrid::MouseToCell(QPoint position, int& col, int& row) const {
    col = row = -1;
    const int y = position.y() + verticalScrollBar()->value();
    if (position.x() < 0 || y < 0) return;
    const int r = y / rowHeight_;
    if (r >= rowCount_) return;
    int left = 0;
    for (int c = 0; c < ColCount(); ++c) {
        if (position.x() < left + colWidths_[c]) {
            col = c;
            row = r;
            return;
        }
        left += colWidths_[c];
    }
}

// Expects col inside the columns. Top can be negative for a row partly scrolled off.
platform::TRect TDrawGrid::CellRect(int col, int row) const {
    int left = 0;
    for (int c = 0; c < col; ++c) left += colWidths_[c];
    const int top = row * rowHeight_ - verticalScrollBar()->value();
    return {left, top, left + colWidths_[col], top + rowHeight_};
}

// Scroll 40, height 100, row height 18: rows 2 to min(last row, 140 / 18 = 7) are drawn. The
// canvas is finished in its own block before the focus frame's painter opens on the same picture.
QImage TDrawGrid::Render() {
    QImage picture(viewport()->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!OnDrawCell) return picture;
    {
        platform::Canvas canvas(picture);
        const int first = verticalScrollBar()->value() / rowHeight_;
        const int last =
            std::min(rowCount_ - 1, (verticalScrollBar()->value() + picture.height()) / rowHeight_);
        for (int row = first; row <= last; ++row)
            for (int col = 0; col < ColCount(); ++col)
                OnDrawCell(canvas, col, row, CellRect(col, row), col == col_ && row == row_);
    }
    // CellRect is right and bottom exclusive, hence the frame's last corner one pixel in.
    if (hasFocus() && col_ >= 0 && col_ < ColCount()) {
        const platform::TRect cell = CellRect(col_, row_);
        QPainter painter(&picture);
        DrawFocusFrame(painter, QRect(QPoint(cell.Left, cell.Top), QPoint(cell.Right - 1, cell.Bottom - 1)));
    }
    return picture;
}

void TDrawGrid::paintEvent(QPaintEvent*) {
    QImage picture;
    platform::Guarded([&] { picture = Render(); });
    QPainter painter(viewport());
    painter.drawImage(0, 0, picture);
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    const auto moveTo = [this](int col, int row) {
        SetCurrentCell(std::clamp(col, 0, ColCount() - 1), std::clamp(row, 0, rowCount_ - 1));
        ScrollToCurrentRow();
    };
    switch (event->key()) {
        case Qt::Key_Left:
            return moveTo(col_ - 1, row_);
        case Qt::Key_Right:
            return moveTo(col_ + 1, row_);
        case Qt::Key_Up:
            return moveTo(col_, row_ - 1);
        case Qt::Key_Down:
            return moveTo(col_, row_ + 1);
        default:
            break;
    }
    bool used = false;
    if (OnKeyDown) platform::Guarded([&] { used = OnKeyDown(*event); });
    if (!used) QAbstractScrollArea::keyPressEvent(event);
}

// Row 10 at height 18 starts at 180; with scroll 0 and a 100 pixel viewport its bottom 198 lies
// below, so the scroll goes to 98.
void TDrawGrid::ScrollToCurrentRow() {
    QScrollBar& scroll = *verticalScrollBar();
    const int top = row_ * rowHeight_;
    if (top < scroll.value()) scroll.setValue(top);
    if (top + rowHeight_ > scroll.value() + viewport()->height())
        scroll.setValue(top + rowHeight_ - viewport()->height());
}

// Repainted so the focus frame appears.
void TDrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

// Repainted so the focus frame goes.
void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// The scroll range depends on the viewport height.
void TDrawGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

// 20 rows of 18 in a 100 pixel viewport leave 260 hidden, the range 0 to 260; rows that fit give
// 0.
void TDrawGrid::UpdateScrollRange() {
    const int hidden = rowCount_ * rowHeight_ - viewport()->height();
    verticalScrollBar()->setRange(0, std::max(hidden, 0));
    verticalScrollBar()->setPageStep(std::max(viewport()->height(), 1));
    verticalScrollBar()->setSingleStep(rowHeight_);
}

// Only the left button moves the current cell, without scrolling; OnMouseDown hears every press,
// also outside the cells.
void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    int col = 0;
    int row = 0;
    MouseToCell(event->position().toPoint(), col, row);
    if (col >= 0 && event->button() == Qt::LeftButton) SetCurrentCell(col, row);
    if (OnMouseDown) OnMouseDown(*event);
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) OnMouseUp(*event);
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(*event);
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnDblClick) OnDblClick(*event);
}

// A drop needs a cell under the mouse and OnDragOver agreeing to it.
bool TDrawGrid::AcceptsDropAt(QDropEvent& event) const {
    int col = 0;
    int row = 0;
    MouseToCell(event.position().toPoint(), col, row);
    return col >= 0 && OnDragOver && OnDragOver(event.source(), col, row);
}

void TDrawGrid::dragEnterEvent(QDragEnterEvent* event) {
    // Entered anywhere: the cells decide as the drag moves on.
    if (OnDragOver) AcceptAsCopy(*event);
}

void TDrawGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDropAt(*event))
        AcceptAsCopy(*event);
    else
        event->ignore();
}

// Asked again here, so a drop ends only on a cell OnDragOver allows; it is accepted before
// OnDragDrop runs.
void TDrawGrid::dropEvent(QDropEvent* event) {
    if (!AcceptsDropAt(*event)) return;
    int col = 0;
    int row = 0;
    MouseToCell(event->position().toPoint(), col, row);
    AcceptAsCopy(*event);
    if (OnDragDrop) OnDragDrop(event->source(), col, row);
}

// A drop never moves: the source list would take its line away.
void TDrawGrid::AcceptAsCopy(QDropEvent& event) {
    event.setDropAction(Qt::CopyAction);
    event.accept();
}
