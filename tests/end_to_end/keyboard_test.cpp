// The program driven with the keyboard alone: what the user types goes to the window just
// brought up, replaces the definition shown, and the lists show where the keyboard is.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "platform/hooks.h"
#include "program_fixture.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/arrow_button.h"
#include "views/plot_view.h"

namespace {

class KeyboardTest : public ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    static void Activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(BecomesActive(window));
    }
    // A tool window counts as active while the window it belongs to is: wait for the desktop's
    // own activation.
    static bool BecomesActive(const QWidget& window) {
        const bool active = QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
        Settle();
        return active;
    }
};

TEST_F(KeyboardTest, TheWindowMenuGivesTheKeyboardToTheWindowItShows) {
    const TProgramWindows& w = *program.windows;
    const struct {
        QAction* TMainForm::*item;
        QWidget* window;
    } cases[] = {
        {&TMainForm::Funktion1, w.functionsForm.get()},   {&TMainForm::Settings1, w.settingsForm.get()},
        {&TMainForm::ZoomPosition1, w.previewForm.get()}, {&TMainForm::Dependencies1, w.treeviewForm.get()},
        {&TMainForm::Graphs2, w.legendeForm.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        // Already shown, behind the main window: showing alone would leave the keyboard there.
        c.window->show();
        Activate(Main());
        (Main().*c.item)->trigger();
        EXPECT_TRUE(BecomesActive(*c.window)) << "the keyboard stays with the main window";
    }
}

TEST_F(KeyboardTest, WhatIsTypedInTheEditorReplacesTheDefinitionShown) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    QLineEdit& input = *editor.ed_EingabeFunktion;
    const std::string f1 = FunctionList[0]->InputString();
    input.setText(QString::fromStdString(f1));
    Activate(Main());
    Main().Funktion1->trigger();
    ASSERT_TRUE(BecomesActive(editor));
    ASSERT_EQ(QApplication::focusWidget(), &input);
    EXPECT_EQ(input.selectedText().toStdString(), f1);

    QTest::keyClicks(QApplication::focusWidget(), "F4(X)=X/2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(shown.empty()) << shown.front();
    ASSERT_NE(TFunktion::FindFunctionByName("F4"), nullptr);
    EXPECT_EQ(TFunktion::FindFunctionByName("F4")->InputString(), "F4(X)=X/2");
    EXPECT_EQ(FunctionList[0]->InputString(), f1);
    for (const auto& f : FunctionList) EXPECT_TRUE(f->Funktion_Valid()) << f->InputString();
}

// Tab from the input line reaches the list, then the grid; each shows the frame while it has
// the keyboard.
TEST_F(KeyboardTest, TheListAndTheGridShowTheFocusFrame) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    QListWidget& list = *editor.Auswahlliste;
    TDrawGrid& grid = *editor.DrawGrid1;
    editor.show();
    Activate(editor);
    list.clearSelection();
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    grid.SetCurrentCell(kFirstFunctionCol, 0);
    // The frame inverts every other pixel of its edge, starting where x + y is even.
    auto dotted = [](QPoint corner) { return corner + QPoint((corner.x() + corner.y()) & 1, 0); };
    const QPoint lineDot = dotted(list.visualItemRect(list.item(0)).topLeft());
    const platform::TRect cell = grid.CellRect(kFirstFunctionCol, 0);
    const QPoint cellDot = dotted({cell.Left, cell.Top});
    const QImage gridWithout = grid.Render();
    auto listCorner = [&] { return list.viewport()->grab().toImage().pixelColor(lineDot); };
    const QColor listWithout = listCorner();

    QTest::keyClick(editor.ed_EingabeFunktion, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), &list);
    EXPECT_EQ(listCorner().rgb(), listWithout.rgb() ^ 0xFFFFFFu) << "no focus frame on the list";
    EXPECT_EQ(grid.Render(), gridWithout);

    QTest::keyClick(&list, Qt::Key_Tab);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(listCorner(), listWithout);
    const QImage gridWith = grid.Render();
    EXPECT_EQ(gridWith.pixel(cellDot), gridWithout.pixel(cellDot) ^ 0xFFFFFFu)
        << "no focus frame on the grid";
    const QPoint gap = cellDot + QPoint(1, 0);
    EXPECT_EQ(gridWith.pixel(gap), gridWithout.pixel(gap));
}

// What the mouse does on the item grid's cells, the list's lines and the legend's entries,
// keys do on the current one.
TEST_F(KeyboardTest, KeysDoOnTheCurrentCellLineOrEntryWhatTheMouseDoesThere) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    TLegendeForm& legend = *program.windows->legendeForm;
    TDrawGrid& grid = *editor.DrawGrid1;
    QListWidget& list = *editor.Auswahlliste;
    editor.show();
    legend.show();
    TypeDefinition("G(X)=A*X");
    const int gLine = list.row(list.findItems("G(", Qt::MatchStartsWith).value(0));
    ASSERT_GE(gLine, 0);
    ASSERT_GE(ItemList.Count(), 2);
    std::string opened;
    const auto noteDialog = [&opened](QDialog& dialog) {
        opened = dialog.metaObject()->className();
        if (dynamic_cast<TStylesForm*>(&dialog)) opened = "curve style";
        if (dynamic_cast<TParameterForm*>(&dialog)) opened = "parameters";
        return int(platform::mrCancel);
    };
    const int items = ItemList.Count();
    const bool shownBefore = ItemList[0]->Darstellung;
    const struct {
        const char* what;
        QWidget* control;
        std::function<void()> prepare;
        Qt::Key key;
        std::function<std::string()> outcome;
        std::string expected;
    } cases[] = {
        {"Return on a function cell", &grid, [&] { grid.SetCurrentCell(kFirstFunctionCol, 0); },
         Qt::Key_Return, [&] { return opened; }, "curve style"},
        {"Return on a colour cell", &grid, [&] { grid.SetCurrentCell(kColorCol, 1); }, Qt::Key_Enter,
         [&] { return opened; }, "curve style"},
        {"Space on a shown mark", &grid, [&] { grid.SetCurrentCell(kShownCol, 0); }, Qt::Key_Space,
         [&] { return std::string(ItemList[0]->Darstellung != shownBefore ? "toggled" : "kept"); },
         "toggled"},
        {"the menu key on a function cell", &grid, [&] { grid.SetCurrentCell(kFirstFunctionCol, 0); },
         Qt::Key_Menu, [&] { return std::string(editor.PopupMenu1->isVisible() ? "menu" : "none"); }, "menu"},
        {"Delete on a function cell", &grid, [&] { grid.SetCurrentCell(kFirstFunctionCol, 0); },
         Qt::Key_Delete, [&] { return std::to_string(items - ItemList.Count()) + " item gone"; },
         "1 item gone"},
        {"an arrow", &grid, [&] { grid.SetCurrentCell(kFirstFunctionCol, 0); }, Qt::Key_Down,
         [&] { return std::to_string(grid.Col()) + "," + std::to_string(grid.Row()); },
         std::to_string(kFirstFunctionCol) + ",1"},
        {"Return on a function with a parameter", &list, [&] { list.setCurrentRow(gLine); }, Qt::Key_Return,
         [&] { return opened; }, "parameters"},
        {"Insert on a line", &list,
         [&] {
             list.setCurrentRow(gLine);
             grid.SetCurrentCell(kFirstFunctionCol, ItemList.Count());
         },
         Qt::Key_Insert,
         [&] {
             const auto& last = ItemList[ItemList.Count() - 1]->Funktion1;
             return last ? last->Leftname() : std::string("nothing");
         },
         "G(X)"},
        {"Return on a legend entry", legend.Displayliste, [&] { legend.Displayliste->setCurrentRow(0); },
         Qt::Key_Return, [&] { return opened; }, "curve style"},
        {"the menu key on a legend entry", legend.Displayliste,
         [&] { legend.Displayliste->setCurrentRow(0); }, Qt::Key_Menu,
         [&] { return std::string(legend.PopupMenu1->isVisible() ? "menu" : "none"); }, "menu"},
    };
    for (const auto& c : cases) {
        opened.clear();
        dialogs.clear();
        dialogs.push_back(noteDialog);
        c.prepare();
        c.control->setFocus();
        QTest::keyClick(c.control, c.key);
        Settle();
        EXPECT_EQ(c.outcome(), c.expected) << c.what;
        editor.PopupMenu1->close();
        legend.PopupMenu1->close();
    }
}

// After a definition the focus shows on the list's line of the new function; Window >
// Functions brings it back to the input line wherever it was in the editor.
TEST_F(KeyboardTest, TheFocusAlwaysShowsAndTheWindowMenuPutsItOnTheInputLine) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    editor.show();
    Activate(editor);
    editor.Auswahlliste->setCurrentRow(-1);
    editor.ed_EingabeFunktion->setFocus();
    QTest::keyClicks(editor.ed_EingabeFunktion, "H7(X)=X/7");
    QTest::keyClick(editor.ed_EingabeFunktion, Qt::Key_Return);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), editor.Auswahlliste);
    const QListWidgetItem* current = editor.Auswahlliste->currentItem();
    ASSERT_NE(current, nullptr) << "the list has the focus but shows it on no line";
    EXPECT_TRUE(current->text().startsWith("H7(")) << current->text().toStdString();

    editor.BitBtn1->setFocus();
    Main().Funktion1->trigger();
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), editor.ed_EingabeFunktion);
}

// The plot windows' arrow buttons are buttons of the keyboard too: Tab reaches each, the
// focus frame shows on the one that has the keyboard, and Space or Return steps the view as
// a click does.
TEST_F(KeyboardTest, TabReachesThePlotArrowsAndKeysPressThem) {
    TPreviewForm& preview = *program.windows->previewForm;
    preview.show();
    Activate(preview);
    TPlotView& main = *MainView;
    // In zoom mode up and down narrow and widen the y range, right and left the variable's.
    const auto spans = [&main] { return std::pair(main.ymax - main.ymin, main.phimax - main.phimin); };
    const auto change = [](std::pair<Extended, Extended> before, std::pair<Extended, Extended> after) {
        std::string way;
        if (after.first != before.first) way += after.first < before.first ? "y narrower" : "y wider";
        if (after.second != before.second) way += after.second < before.second ? "t narrower" : "t wider";
        return way;
    };
    const struct {
        TArrowButton* arrow;
        Qt::Key key;
        const char* expected;
    } cases[] = {
        {preview.ArrowButtonup, Qt::Key_Space, "y narrower"},
        {preview.ArrowButtonDown, Qt::Key_Return, "y wider"},
        {preview.ArrowButtonleft, Qt::Key_Enter, "t wider"},
        {preview.ArrowButtonRight, Qt::Key_Space, "t narrower"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const QRgb without = c.arrow->grab().toImage().pixel(1, 1);
        preview.ontop->setFocus();
        for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != c.arrow; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), c.arrow) << "Tab does not reach the arrow";
        Settle();
        EXPECT_EQ(c.arrow->grab().toImage().pixel(1, 1), without ^ 0xFFFFFFu)
            << "no focus frame on the arrow";
        const auto before = spans();
        QTest::keyClick(c.arrow, c.key);
        Settle();
        EXPECT_EQ(change(before, spans()), c.expected);
    }
}

// Every small tool button of every window shows the focus frame while it has the keyboard,
// and Tab reaches it.
TEST_F(KeyboardTest, EveryToolButtonShowsTheFocusFrame) {
    const TProgramWindows& w = *program.windows;
    int checked = 0;
    for (QWidget* window :
         {static_cast<QWidget*>(w.previewForm.get()), static_cast<QWidget*>(w.legendeForm.get()),
          static_cast<QWidget*>(w.functionsForm.get()), static_cast<QWidget*>(w.treeviewForm.get()),
          static_cast<QWidget*>(w.settingsForm.get())}) {
        window->show();
        Activate(*window);
        for (QToolButton* button : window->findChildren<QToolButton*>()) {
            if (!button->isVisible() || !button->isEnabled()) continue;
            SCOPED_TRACE(window->windowTitle().toStdString() + ": " + button->text().toStdString());
            // Of a group where one is down, as of radio buttons, Tab reaches one and the arrow
            // keys the others.
            const QButtonGroup* group = button->group();
            const bool reached = std::ranges::any_of(
                group && group->exclusive() ? group->buttons() : QList<QAbstractButton*>{button},
                [](const QAbstractButton* b) { return b->focusPolicy() & Qt::TabFocus; });
            EXPECT_TRUE(reached) << "Tab passes it by";
            window->setFocus();
            Settle();
            const QRgb without = button->grab().toImage().pixel(2, 2);
            button->setFocus(Qt::TabFocusReason);
            Settle();
            ASSERT_EQ(QApplication::focusWidget(), button);
            EXPECT_EQ(button->grab().toImage().pixel(2, 2), without ^ 0xFFFFFFu) << "no focus frame";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
