/*
 * Ties the rows of the function selection list to the document's functions and keeps the list's
 * lines up to date. Row i maps to the i-th function whose status is sok, and the delegate looks
 * this function up on every paint to colour the line. This only holds while the lines are filled
 * in that same order. ShowListLines reuses existing rows and only adds or removes the difference.
 */
#include "editor/selection_list.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "model/document.h"
#include "views/focus_frame.h"

std::shared_ptr<TFunktion> FunctionOfListLine(int line) {
    if (line < 0) return nullptr;
    for (const auto& f : FunctionList) {
        if (f->Status() != sok) continue;
        if (line-- == 0) return f;
    }
    return nullptr;
}

void ShowListLines(QListWidget& list, const QStringList& lines) {
    list.selectionModel()->clear();
    // kept is the number of rows both have: with 5 rows shown and 3 new lines, rows 0–2 are
    // retexted and rows 3–4 removed.
    const int kept = std::min<int>(list.count(), static_cast<int>(lines.size()));
    for (int row = 0; row < kept; ++row)
        if (QListWidgetItem& line = *list.item(row); line.text() != lines[row]) line.setText(lines[row]);
    if (list.count() > kept) list.model()->removeRows(kept, list.count() - kept);
    if (lines.size() > kept) list.addItems(lines.mid(kept));
    list.verticalScrollBar()->setValue(0);
    list.horizontalScrollBar()->setValue(0);
    // A line's colour says whether its function is valid, which may have changed.
    list.viewport()->update();
}

int SelectedLine(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

void TSelectionLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const auto f = FunctionOfListLine(index.row());
    // Rows with no matching function count as valid and paint black or highlighted.
    const bool invalid = f && !f->Funktion_Valid();
    painter->save();
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    QColor text = Qt::black;
    if (invalid)
        text = Qt::red;
    else if (selected)
        text = option.palette.highlightedText().color();
    painter->setPen(text);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
    if (option.state & QStyle::State_HasFocus) DrawFocusFrame(*painter, option.rect);
}

QSize TSelectionLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Keeps the base class's width but forces every row to LineHeight.
    return {QStyledItemDelegate::sizeHint(option, index).width(), LineHeight};
}
