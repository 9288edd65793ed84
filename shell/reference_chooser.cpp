/*
 * A combo box whose entries each carry a plot item's pointer as their data. The same DrawEntry
 * routine paints both the dropped-down rows, through the delegate, and the closed box, in
 * paintEvent. The settings dialog's methods further down look items up through the chooser, write
 * the chosen item's reference flag (clearing all the others) and mark the file changed only if the
 * flags differ. In reference mode they then recalculate both plot windows.
 */
#include "shell/reference_chooser.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <vector>

#include "editor/item_validation.h"
#include "editor/functions_form.h"
#include "model/document.h"
#include "model/plot_item.h"
#include "model/window_requests.h"
#include "platform/qt_colors.h"
#include "shell/legend_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/main_window_requests.h"

namespace {

constexpr int kRowHeight = 22;
constexpr int kSwatchWidth = 40;
const QColor kSelectedText = platform::ToQColor(32768);  // green

TFktItem* ItemOf(const QModelIndex& index) {
    // addItem stores the pointer under Qt::UserRole, so it is read back from there; an entry
    // without data yields a null pointer.
    return static_cast<TFktItem*>(index.data(Qt::UserRole).value<void*>());
}

// Draws one entry in the rectangle, as the list and the closed box show it.
void DrawEntry(QPainter& painter, const QRect& r, const QModelIndex& index, bool selected,
               const QFont& listFont, const QPalette& palette) {
    painter.save();
    // The colour swatch is drawn only for an entry that has an item.
    if (const TFktItem* item = ItemOf(index)) {
        painter.setPen(Qt::black);
        painter.setBrush(platform::ToQColor(item->Color));
        painter.drawRoundedRect(QRect(r.left(), r.top(), kSwatchWidth, 20), 4, 4);
    }
    const QColor window = palette.color(QPalette::Base);
    painter.setPen(window);
    painter.setBrush(window);
    // Fills the area to the right of the swatch with the base colour, one pixel beyond the top and
    // the bottom, so the text is drawn on a clean background.
    painter.drawRect(QRect(QPoint(r.left() + kSwatchWidth, r.top() - 1), QPoint(r.right(), r.bottom() + 1)));
    QFont font = listFont;
    QColor color = palette.color(QPalette::Text);
    if (selected) {
        font.setBold(true);
        font.setPointSize(10);
        color = kSelectedText;
    }
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    // The baseline sits at the ascent below a 2-pixel top margin, and the text starts 5 pixels
    // after the swatch.
    painter.drawText(r.left() + kSwatchWidth + 5, r.top() + 2 + metrics.ascent(), index.data().toString());
    painter.restore();
}

class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        DrawEntry(*painter, option.rect, index, option.state & QStyle::State_Selected, option.font,
                  option.palette);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Each row is widened by the swatch and the 5-pixel gap, with a fixed height of 22.
        return {QStyledItemDelegate::sizeHint(option, index).width() + kSwatchWidth + 5, kRowHeight};
    }
};

}  // namespace

TReferenceChooser::TReferenceChooser(QWidget* parent) : QComboBox(parent) {
    // The delegate has the chooser as its parent, so it is deleted along with the chooser.
    setItemDelegate(new EntryDelegate(this));
}

void TReferenceChooser::AddEntry(const QString& text, TFktItem* item) {
    addItem(text, QVariant::fromValue(static_cast<void*>(item)));
}

TFktItem* TReferenceChooser::EntryItem(int index) const {
    // An index of -1, as currentIndex gives with no selection, returns null.
    if (index < 0 || index >= count()) return nullptr;
    return static_cast<TFktItem*>(itemData(index).value<void*>());
}

int TReferenceChooser::EntryOf(const TFktItem* item) const {
    for (int i = 0; i < count(); ++i)
        if (EntryItem(i) == item) return i;
    return -1;
}

void TReferenceChooser::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The current text and icon are cleared so the style draws only the frame and the arrow;
    // DrawEntry then paints the entry, always in the selected look.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0) return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawEntry(painter, field, model()->index(currentIndex(), 0), true, font(), palette());
}

// The dialog's side of the chooser.

TFktItem* TSettingsForm::ReferenceEntryItem(int index) const { return ComboBox1->EntryItem(index); }

void TSettingsForm::SelectReferenceEntry(const TFktItem* item) {
    const int entry = ComboBox1->EntryOf(item);
    // An item with no entry leaves the current selection as it was.
    if (entry >= 0) ComboBox1->setCurrentIndex(entry);
}

namespace {

// The reference flags are saved with the document, as the item grid's are.
void MarkReference(TFktItem* chosen) {
    const std::vector<bool> before = ReferenceFlags();
    // Every flag is cleared first, so at most one item is the reference; a null choice leaves none
    // flagged.
    for (const auto& item : ItemList) item->Referenz = false;
    if (chosen) chosen->Referenz = true;
    if (ReferenceFlags() != before) MarkFileChanged(true);
}

}  // namespace

void TSettingsForm::ComboBox1Change() {
    // The activated signal is emitted only on a user choice. A null item, for an empty or unset
    // entry, changes nothing.
    TFktItem* chosen = ReferenceEntryItem(ComboBox1->currentIndex());
    if (!chosen) return;
    CurrentItem = chosen;
    MarkReference(chosen);
    RefreshItemGrid();
    if (LegendeForm) LegendeForm->RepaintList();
    // The reference view is scaled to the reference curve: show the new one's bounds now, as the
    // file keeps them and a reopened document draws them.
    if (PreviewForm && PreviewForm->scalemode() == streference) RecalcBothWindows();
}

void TSettingsForm::BitBtn1Click() {
    // In the reference mode a choice is needed first: offer the first entry.
    if (PreviewForm && PreviewForm->scalemode() == streference && ComboBox1->currentIndex() < 0) {
        // setCurrentIndex does not emit activated, so this only preselects entry 0; the next click
        // applies it.
        ComboBox1->setCurrentIndex(0);
        return;
    }
    // Outside the reference mode, no selection gives a null item, and all reference flags are
    // cleared.
    MarkReference(ReferenceEntryItem(ComboBox1->currentIndex()));
    RefreshLegend();
    get_options();
    if (FunctionsForm) FunctionsForm->BitBtn1Click(nullptr);
}
