#include "editor/localization.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QVariant>
#include <functional>
#include <map>

#include "model/globals.h"
#include "model/message_catalog.h"
#include "platform/component_tag.h"
#include "platform/panel.h"
#include "platform/qt_translations.h"
#include "platform/radio_group.h"

namespace {

QString Text(int id) { return QString::fromStdString(LoadCatalogString(id)); }

// A page of a tab widget sits in the tab widget's stack.
QTabWidget* TabWidgetOf(QWidget& page) {
    QWidget* stack = page.parentWidget();
    if (qobject_cast<QStackedWidget*>(stack) == nullptr) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs != nullptr && tabs->indexOf(&page) >= 0 ? tabs : nullptr;
}

// The windows of the program, as opposed to popups, tool tips and widgets inside a window.
bool IsForm(const QObject& object) {
    const auto* widget = qobject_cast<const QWidget*>(&object);
    if (widget == nullptr || !widget->isWindow()) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

// A caption "-" makes the item a separator line; menus would draw its text on the line.
void SetMenuItemCaption(QAction& item, const QString& caption) {
    const bool separator = caption == "-";
    item.setSeparator(separator);
    item.setText(separator ? QString() : caption);
}

// One held component by its kind; the first matching kind wins, as a derived class
// matches its base.
void LocalizeHeld(QObject& component, int id) {
    if (auto* label = qobject_cast<QLabel*>(&component)) {
        label->setText(Text(id));
    } else if (auto* item = qobject_cast<QAction*>(&component)) {
        SetMenuItemCaption(*item, Text(id));
    } else if (auto* menu = qobject_cast<QMenu*>(&component)) {
        menu->setTitle(Text(id));
    } else if (auto* panel = qobject_cast<platform::Panel*>(&component)) {
        panel->SetCaption(LoadCatalogString(id));
    } else if (auto* button = qobject_cast<QPushButton*>(&component)) {
        button->setText(Text(id));
    } else if (auto* checkBox = qobject_cast<QCheckBox*>(&component)) {
        checkBox->setText(Text(id));
    } else if (auto* radioGroup = qobject_cast<platform::RadioGroup*>(&component)) {
        // Before the group box: a radio group is no group box of the catalogue's kind.
        radioGroup->setTitle(Text(id));
        for (int i = 0; i < radioGroup->ItemCount(); ++i)
            radioGroup->SetItem(i, LoadCatalogString(id + i + 1));
    } else if (auto* groupBox = qobject_cast<QGroupBox*>(&component)) {
        groupBox->setTitle(Text(id));
    } else if (auto* radioButton = qobject_cast<QRadioButton*>(&component)) {
        radioButton->setText(Text(id));
    } else if (auto* listBox = qobject_cast<QListWidget*>(&component)) {
        for (int i = 0; i < listBox->count(); ++i) listBox->item(i)->setText(Text(id + i));
    } else if (auto* page = qobject_cast<QWidget*>(&component)) {
        if (QTabWidget* tabs = TabWidgetOf(*page)) tabs->setTabText(tabs->indexOf(page), Text(id));
    }
}

// Captions and hints set without a tag stand in the catalogue by their English text.
constexpr int kUntaggedRanges[][2] = {{860, 889}, {920, 979}};

int UntaggedNumber(const QString& english) {
    static const std::map<QString, int> numbers = [] {
        std::map<QString, int> all;
        for (const auto& [first, last] : kUntaggedRanges)
            for (int n = first; n <= last; ++n)
                if (const std::string text = LoadCatalogString(kEnglishCatalogBase + n); !text.empty())
                    all.emplace(QString::fromStdString(text), n);
        return all;
    }();
    const auto found = numbers.find(english);
    return found == numbers.end() ? 0 : found->second;
}

// One text of a control in the language: its English form is kept the first time, so the
// control can change language again.
void LocalizeText(QObject& control, const char* kept, const QString& now, int base,
                  const std::function<void(const QString&)>& set) {
    const QVariant english = control.property(kept);
    const QString original = english.isValid() ? english.toString() : now;
    const int n = UntaggedNumber(original);
    if (n == 0) return;
    if (!english.isValid()) control.setProperty(kept, original);
    set(Text(base + n));
}

void LocalizeChoices(QComboBox& combo, int base);

void LocalizeUntagged(QWidget& control, int base) {
    LocalizeText(control, "cwEnglishHint", control.toolTip(), base,
                 [&control](const QString& text) { control.setToolTip(text); });
    if (IsForm(control) && platform::Tag(control) == 0)
        LocalizeText(control, "cwEnglishTitle", control.windowTitle(), base,
                     [&control](const QString& text) { control.setWindowTitle(text); });
    // A tagged radio group's buttons take their captions from the group's tag.
    const QWidget* group = control.parentWidget();
    if (platform::Tag(control) != 0 ||
        (qobject_cast<const platform::RadioGroup*>(group) && platform::Tag(*group) != 0))
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        LocalizeText(control, "cwEnglishText", button->text(), base,
                     [button](const QString& text) { button->setText(text); });
    else if (auto* label = qobject_cast<QLabel*>(&control))
        LocalizeText(control, "cwEnglishText", label->text(), base,
                     [label](const QString& text) { label->setText(text); });
    else if (auto* group = qobject_cast<QGroupBox*>(&control))
        LocalizeText(control, "cwEnglishText", group->title(), base,
                     [group](const QString& text) { group->setTitle(text); });
    else if (auto* combo = qobject_cast<QComboBox*>(&control))
        LocalizeChoices(*combo, base);
}

// The choices of a list box, each by its English text; their order, which the program reads,
// stays.
void LocalizeChoices(QComboBox& combo, int base) {
    QStringList english = combo.property("cwEnglishItems").toStringList();
    if (english.size() != combo.count()) {
        english.clear();
        for (int i = 0; i < combo.count(); ++i) english.append(combo.itemText(i));
    }
    bool any = false;
    for (int i = 0; i < combo.count(); ++i) {
        if (const int n = UntaggedNumber(english[i]); n != 0) {
            combo.setItemText(i, Text(base + n));
            any = true;
        }
    }
    if (any) combo.setProperty("cwEnglishItems", english);
}

// Every component the window holds, not those of other windows parented to it.
void LocalizeHeldComponents(QObject& owner, int base) {
    for (QObject* child : owner.children()) {
        if (IsForm(*child)) continue;
        if (const int tag = platform::Tag(*child); tag != 0) LocalizeHeld(*child, base + tag);
        if (auto* control = qobject_cast<QWidget*>(child)) LocalizeUntagged(*control, base);
        if (auto* item = qobject_cast<QAction*>(child);
            item && platform::Tag(*item) == 0 && !item->isSeparator())
            LocalizeText(*item, "cwEnglishText", item->text(), base,
                         [item](const QString& text) { item->setText(text); });
        LocalizeHeldComponents(*child, base);
    }
}

}  // namespace

void LocalizeComponent(QObject& component, std::uint8_t language) {
    const int base = CatalogBase(language);
    if (const int tag = platform::Tag(component); tag != 0) {
        if (IsForm(component)) {
            static_cast<QWidget&>(component).setWindowTitle(Text(base + tag));
        } else {
            LocalizeHeld(component, base + tag);
        }
    }
    if (IsForm(component)) LocalizeUntagged(static_cast<QWidget&>(component), base);
    LocalizeHeldComponents(component, base);
}

QString UntaggedCaption(const QString& english) {
    const int n = UntaggedNumber(english);
    return n == 0 ? english : Text(CatalogBase(Language) + n);
}

std::string UntaggedCaption(const std::string& english) {
    return UntaggedCaption(QString::fromStdString(english)).toStdString();
}

void LocalizeAllForms() {
    platform::UseQtTranslations(Language == 1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (IsForm(*window)) LocalizeComponent(*window, Language);
    }
}
