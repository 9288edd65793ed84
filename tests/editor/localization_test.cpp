/*
 * Checks that LocalizeComponent sets the texts of a form's tagged widgets by tag for each
 * language: window title, menu, action, list lines, radio group, panel caption, button and tab
 * page. An untagged widget keeps its text, a tag without an entry clears it, and a separator stays
 * a separator. LocalizeAllForms reaches every window, a dialog with a parent included, while
 * LocalizeComponent on a form leaves such a dialog alone.
 */
#include "editor/localization.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include "model/globals.h"
#include "platform/component_tag.h"
#include "platform/panel.h"
#include "platform/radio_group.h"

namespace {

using platform::SetTag;

// Tags the component and returns it, so each member of Window can be made and tagged in its
// initializer.
template <class T>
T* Tagged(T* component, int tag) {
    SetTag(*component, tag);
    return component;
}

// A small window holding one of each kind that takes its texts by tag.
struct Window {
    QMainWindow form;
    QMenu* file = Tagged(form.menuBar()->addMenu("x"), 506);
    QAction* open = Tagged(file->addAction("x"), 508);
    QAction* separator = Tagged(file->addAction("x"), 512);
    QListWidget* list = Tagged(new QListWidget(&form), 545);
    platform::RadioGroup* group = Tagged(new platform::RadioGroup(&form), 606);
    QLabel* untagged = new QLabel("mine", &form);
    QLabel* noEntry = Tagged(new QLabel("x", &form), 999);
    platform::Panel* panel = Tagged(new platform::Panel(&form), 628);
    QPushButton* button = Tagged(new QPushButton(&form), 613);
    QTabWidget* tabs = new QTabWidget(&form);
    // The page has no parent until addTab in the constructor takes it in; its tag gives the tab's
    // text.
    QWidget* page = Tagged(new QWidget, 538);

    Window() {
        // The form's own tag gives the window title, the first expected text.
        SetTag(form, 536);
        list->addItems({"a", "b"});
        group->SetItems({"a", "b", "c"});
        tabs->addTab(page, "x");
    }
};

TEST(LocalizeComponent, SetsEveryKindByTagInBothLanguages) {
    struct Case {
        std::uint8_t language;
        std::vector<std::string> expected;
    };
    // Expected texts follow the order of seen below; the separator and the widget tagged 999 end
    // with empty text, and the untagged label keeps "mine".
    const Case cases[] = {
        {0,
         {"Settings", "&File", "&Open", "", "&cartesian", "&polar", "Parameter", "from List", "automatic",
          "from File", "mine", "", "Colors", "Browse", "&Grid"}},
        {1,
         {"Einstellungen", "&Datei", "Ö&ffnen", "", "&kartesisch", "&polar", "Parameter", "aus Liste",
          "automatisch", "aus Datei", "mine", "", "Farben", "Durchsuchen", "&Gitter"}},
    };
    for (const Case& c : cases) {
        Window w;
        LocalizeComponent(w.form, c.language);
        const std::vector<QString> seen = {w.form.windowTitle(),
                                           w.file->title(),
                                           w.open->text(),
                                           w.separator->text(),
                                           w.list->item(0)->text(),
                                           w.list->item(1)->text(),
                                           w.group->title(),
                                           QString::fromStdString(w.group->Item(0)),
                                           QString::fromStdString(w.group->Item(1)),
                                           QString::fromStdString(w.group->Item(2)),
                                           w.untagged->text(),
                                           w.noEntry->text(),
                                           QString::fromStdString(w.panel->Caption()),
                                           w.button->text(),
                                           w.tabs->tabText(0)};
        std::vector<std::string> texts;
        for (const QString& text : seen) texts.push_back(text.toStdString());
        // The language is printed as an int, since a std::uint8_t would print as a character.
        EXPECT_EQ(texts, c.expected) << int(c.language);
        EXPECT_TRUE(w.separator->isSeparator());
        EXPECT_FALSE(w.open->isSeparator());
    }
}

TEST(LocalizeAllForms, ReachesEveryWindowButNotTheWindowsOfAnother) {
    // Language is global; it is saved here and set back at the end.
    const std::uint8_t saved = Language;
    Window first;
    QDialog second;
    SetTag(second, 605);
    // A dialog with the form as parent is still a window of its own.
    auto* inner = new QDialog(&first.form);  // a window of its own, with its own parent
    SetTag(*inner, 599);
    Language = 1;
    LocalizeAllForms();
    EXPECT_EQ(first.open->text(), "Ö&ffnen");
    EXPECT_EQ(second.windowTitle(), "Parameterfenster");
    EXPECT_EQ(inner->windowTitle(), "CurveWorkshop Funktionsfenster");
    // A marker text shows whether the next call reaches the inner dialog; it must stay.
    inner->setWindowTitle("untouched");
    LocalizeComponent(first.form, 1);
    EXPECT_EQ(inner->windowTitle(), "untouched");
    Language = saved;
}

}  // namespace
