#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <memory>

class QListWidget;

class TFunktion;

// Line i of the selection list shows the i-th function still in the document
// (FunctionList without the functions marked for destruction).
std::shared_ptr<TFunktion> FunctionOfListLine(int line);

// The list shows lines as a list emptied and filled with them would: no current line, none
// selected, scrolled to the top. The lines whose text stays are kept rather than made again:
// the editor fills its list afresh whenever it is activated, and making ten thousand lines
// anew each time took a noticeable moment.
void ShowListLines(QListWidget& list, const QStringList& lines);

// The selected line of the list, -1 when none is: the current line may be unselected.
int SelectedLine(const QListWidget& list);

// Paints a selection-list line: its text 1 pixel in from the corner, red for an invalid
// function, black for a valid one unless the line is selected; every line 18 pixels high.
// The current line of a list that has the keyboard carries the focus frame.
class TSelectionLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int LineHeight = 18;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
