#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <vector>

#include "platform/canvas.h"

class QDropEvent;

// A grid whose every cell its owner paints: fixed column widths, one row height, no grid
// lines, a current cell (with the focus frame while the grid has the keyboard; the arrow keys
// move it), a vertical scroll bar when the rows do not fit. Mouse events and
// drops report the cell under the mouse; a position outside every cell gives -1.
class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TDrawGrid(QWidget* parent = nullptr);

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    void SetColWidths(std::vector<int> widths);
    int ColWidth(int col) const { return colWidths_[col]; }
    // All columns side by side.
    int ColumnsWidth() const;
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrentCell(int col, int row);

    // The cell at a point of the visible area, in grid coordinates.
    void MouseToCell(QPoint position, int& col, int& row) const;
    // The cell's rectangle in the painted picture (right and bottom exclusive).
    platform::TRect CellRect(int col, int row) const;
    // The visible grid as painted now.
    QImage Render();

    std::function<void(platform::Canvas& canvas, int col, int row, const platform::TRect& rect,
                       bool selected)>
        OnDrawCell;
    std::function<void(QMouseEvent& event)> OnMouseDown;
    std::function<void(QMouseEvent& event)> OnMouseUp;
    std::function<void(QMouseEvent& event)> OnMouseMove;
    std::function<void(QMouseEvent& event)> OnDblClick;
    // Whether a drag from source may end on the cell.
    std::function<bool(QObject* source, int col, int row)> OnDragOver;
    std::function<void(QObject* source, int col, int row)> OnDragDrop;
    // A key the grid does not take itself (it takes the arrows); true when it was used.
    std::function<bool(QKeyEvent& event)> OnKeyDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateScrollRange();
    void ScrollToCurrentRow();
    bool AcceptsDropAt(QDropEvent& event) const;
    static void AcceptAsCopy(QDropEvent& event);

    std::vector<int> colWidths_;
    int rowCount_ = 1;
    int rowHeight_ = 18;
    int col_ = 0;
    int row_ = 0;
};
