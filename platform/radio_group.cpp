/*
 * Keeps radio buttons in a QButtonGroup whose ids equal their indexes in buttons_; chosen_ lets
 * Click fire only when a user click changes the choice.
 */
#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace platform {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
    setLayout(new QVBoxLayout);
    // A click on the item already chosen changes nothing, so it runs nothing.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == chosen_) return;
        chosen_ = id;
        emit Click();
    });
}

void RadioGroup::SetItems(const std::vector<std::string>& items) {
    // Ids restart at 0 with each rebuild, so each id stays equal to its button's index.
    for (QRadioButton* button : buttons_) delete button;
    buttons_.clear();
    // After a rebuild nothing is chosen, so the first click emits Click.
    chosen_ = -1;
    for (const std::string& text : items) {
        auto* button = new QRadioButton(QString::fromStdString(text), this);
        group_->addButton(button, static_cast<int>(buttons_.size()));
        layout()->addWidget(button);
        buttons_.push_back(button);
    }
}

std::string RadioGroup::Item(int index) const {
    // at() throws std::out_of_range for an index outside 0 to ItemCount()-1.
    return buttons_.at(static_cast<std::size_t>(index))->text().toStdString();
}

void RadioGroup::SetItem(int index, const std::string& text) {
    buttons_.at(static_cast<std::size_t>(index))->setText(QString::fromStdString(text));
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        // Noted so a later user click on this same item emits nothing.
        chosen_ = index;
        return;
    }
    // Any out-of-range index, such as -1, clears the choice.
    chosen_ = -1;
    // An exclusive group keeps one button checked; lift that to clear the choice.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_) button->setChecked(false);
    group_->setExclusive(true);
}

}  // namespace platform
