#pragma once

#include <QComboBox>
#include <QImage>
#include <functional>

#include "platform/drawing_types.h"

namespace platform {
class Canvas;
}

// A combo box whose entries are drawn by a function, in the open list and in the closed box
// alike, on a canvas over an image of the entry's size.
class OwnerDrawCombo : public QComboBox {
    Q_OBJECT

public:
    // rect is the entry's rectangle on the canvas; selected: the entry is marked in the open list.
    using DrawItem =
        std::function<void(platform::Canvas& canvas, int index, const platform::TRect& rect, bool selected)>;

    OwnerDrawCombo(QWidget* parent, DrawItem draw);

    QImage RenderItem(int index, QSize size, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawItem draw_;
};
