#pragma once

#include <QGroupBox>
#include <string>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace platform {

// A group box of radio buttons, one per item, stacked in one column. Click runs when the
// user picks another item; setting ItemIndex from code runs nothing.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void SetItems(const std::vector<std::string>& items);
    int ItemCount() const { return static_cast<int>(buttons_.size()); }
    std::string Item(int index) const;
    void SetItem(int index, const std::string& text);

    // -1 when no item is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    void Click();

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    int chosen_ = -1;
};

}  // namespace platform
