#pragma once

#include <QComboBox>

class TFktItem;

// The reference-curve chooser: one entry per shown and valid plot item, each drawn as a
// swatch of the item's colour with its text beside, the selected one green and bold.
class TReferenceChooser : public QComboBox {
    Q_OBJECT

public:
    explicit TReferenceChooser(QWidget* parent = nullptr);

    void AddEntry(const QString& text, TFktItem* item);
    TFktItem* EntryItem(int index) const;
    // -1 when the item has no entry.
    int EntryOf(const TFktItem* item) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
