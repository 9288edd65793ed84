/*
 * Draws each entry of a combo box through a function the caller supplies. Both the delegate of the
 * open list and paintEvent of the closed box call RenderItem. RenderItem gives that function a
 * white image of the entry's size to paint on through a canvas. The finished image is then drawn
 * at the entry's place.
 */
#include "editor/owner_draw_combo.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "platform/canvas.h"

namespace {

constexpr int kItemHeight = 16;

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the combo, so the reference it holds does not outlive the combo.
    explicit OwnerDrawDelegate(OwnerDrawCombo& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->drawImage(option.rect.topLeft(),
                           combo_.RenderItem(index.row(), option.rect.size(), selected));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Entries of the open list are a fixed 16 pixels high, whatever the width.
        return {option.rect.width(), kItemHeight};
    }

private:
    OwnerDrawCombo& combo_;
};

}  // namespace

OwnerDrawCombo::OwnerDrawCombo(QWidget* parent, DrawItem draw) : QComboBox(parent), draw_(std::move(draw)) {
    setItemDelegate(new OwnerDrawDelegate(*this));
}

QImage OwnerDrawCombo::RenderItem(int index, QSize size, bool selected) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::Canvas canvas(image);
    // The rectangle starts at 0,0, so the function draws in the entry's own coordinates, not the
    // widget's.
    draw_(canvas, index, platform::TRect{0, 0, size.width(), size.height()}, selected);
    return image;
}

void OwnerDrawCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the frame and arrow without text; the rendered entry takes the text's place.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no current entry, only the empty frame is drawn.
    if (currentIndex() < 0) return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.drawImage(field.topLeft(), RenderItem(currentIndex(), field.size(), false));
}
