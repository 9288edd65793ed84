/*
 * Lists the operations that a seeded, simulated user can perform on the program's Qt windows at a
 * given moment, and picks one by weight. OperableNow covers every visible window that takes input,
 * and OperableIn covers one window. While a popup menu is open, both return only that menu's
 * entries. Otherwise they list one operation per operable control, chosen by the control's type.
 * OperableNow also adds a close for each window, file drops, list-to-grid drags and a key for the
 * focused widget. Each operation holds a QPointer and checks it again when it runs, because an
 * earlier step may have closed, hidden or deleted its target. The UserChoices passed in is held by
 * pointer or reference inside the operations, so it must outlive them.
 */
#include "operable_controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/styles_form.h"
#include "model/document.h"
#include "user_choices.h"
#include "views/plot_image.h"

namespace {

// The weight of what changes the document most: its commands, definitions, an item's functions.
constexpr int kDocumentWeight = 3;

// Builds the label used in operation names: the window title, a colon, the class name, then the
// object name and a button's text when these exist.
std::string Describe(const QWidget& widget) {
    std::string text = widget.metaObject()->className();
    if (!widget.objectName().isEmpty()) text += " " + widget.objectName().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text += " \"" + button->text().toStdString() + "\"";
    return widget.window()->windowTitle().toStdString() + ": " + text;
}

// Three passes, so that events posted while the first batch is handled are handled as well;
// nothing here waits for events that arrive later.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The range is kept at least 1, so a widget of width or height 0 still yields coordinate 0 instead
// of an empty range.
QPoint RandomPoint(const QWidget& widget, UserChoices& choices) {
    return {choices.Pick(std::max(1, widget.width())), choices.Pick(std::max(1, widget.height()))};
}

// The menu as the user opens it: its entries are enabled as it shows.
void OpenMenu(QMenu& menu) {
    // The Settle lets the menu's show handling run before MenuEntries reads which entries are
    // enabled.
    menu.popup(QPoint(100, 100));
    Settle();
}

// Lists only visible, enabled entries that are not separators. A submenu entry opens the submenu,
// and a leaf entry triggers its action. The Escape entry is always added, so the list is never
// empty.
std::vector<Operation> MenuEntries(QMenu& menu) {
    std::vector<Operation> operations;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
        const std::string name = "menu entry \"" + action->text().toStdString() + "\"";
        if (QMenu* sub = action->menu()) {
            operations.push_back({name, [sub] { OpenMenu(*sub); }});
        } else {
            QPointer<QAction> entry(action);
            operations.push_back({name, [entry] {
                                      // Closing one popup can make its parent the active popup, so
                                      // the loop closes popups until none is left.
                                      for (QWidget* popup = QApplication::activePopupWidget(); popup;
                                           popup = QApplication::activePopupWidget())
                                          popup->close();
                                      // The action is triggered after the menus are closed, as
                                      // after a real choice. The QPointer skips an action that was
                                      // deleted in the meantime.
                                      if (entry) entry->trigger();
                                  }});
        }
    }
    // Captures the menu by reference, so this operation must run while the menu still exists.
    operations.push_back({"Escape in the menu", [&menu] { menu.close(); }});
    return operations;
}

// A menu that waits in a loop of its own (Qt's spin boxes run theirs so) gets the user's
// choice there: one of its entries, or closed.
void ContextMenuAt(QWidget& widget, QPoint at, QContextMenuEvent::Reason reason, UserChoices& choices) {
    // sendEvent blocks while the widget runs its menu's own loop. This zero-interval timer fires
    // inside that loop and keeps firing until a popup menu is active. The timer lives on the
    // stack, so it stops for good once this function returns.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answer, &choices] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        answer.stop();
        std::vector<QAction*> entries;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible() && action->isEnabled() && !action->menu())
                entries.push_back(action);
        // With n usable entries, closing competes as one more outcome among n + 1. With no
        // entries, the menu is always closed.
        if (entries.empty() || choices.OneIn(static_cast<int>(entries.size()) + 1)) {
            menu->close();
            return;
        }
        // Marking the entry and pressing Return lets the menu trigger it through its own key
        // handling, which also ends its loop.
        menu->setActiveAction(choices.Of(entries));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    answer.start(0);
    QContextMenuEvent event(reason, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

void ClickOnMark(QAbstractButton& button) {
    // A check box or radio button wider than its text takes no click beside the text.
    QPoint at = button.rect().center();
    // Only these two get the style's indicator rectangle; every other button is clicked at its
    // centre.
    if (qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(&button);
        const auto element = qobject_cast<QCheckBox*>(&button) ? QStyle::SE_CheckBoxIndicator
                                                               : QStyle::SE_RadioButtonIndicator;
        at = button.style()->subElementRect(element, &option, &button).center();
    }
    QTest::mouseClick(&button, Qt::LeftButton, {}, at);
}

void TypeInto(QWidget& field, const std::string& text, UserChoices& choices) {
    // Ctrl+A and Backspace clear the field first, so the typed text replaces the old contents
    // instead of joining them.
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, QString::fromStdString(text));
    // Enter, leaving the field by Tab, or going on elsewhere.
    switch (choices.Pick(3)) {
        case 0:
            QTest::keyClick(&field, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(&field, Qt::Key_Tab);
            break;
        default:
            break;
    }
}

// A click, a double-click or a right-click, which also asks for the context menu.
void ClickSomehow(QWidget& viewport, QPoint at, UserChoices& choices) {
    switch (choices.Pick(3)) {
        case 0:
            QTest::mouseClick(&viewport, Qt::LeftButton, {}, at);
            break;
        case 1:
            // The plain click before the double-click makes the sequence begin as a real
            // double-click does.
            QTest::mouseClick(&viewport, Qt::LeftButton, {}, at);
            QTest::mouseDClick(&viewport, Qt::LeftButton, {}, at);
            break;
        default:
            QTest::mouseClick(&viewport, Qt::RightButton, {}, at);
            ContextMenuAt(viewport, at, QContextMenuEvent::Mouse, choices);
            break;
    }
}

void ClickLine(QListWidget& list, UserChoices& choices) {
    if (list.count() == 0) return;
    // The point is the centre of a random line in viewport coordinates, which is where item views
    // receive mouse input.
    ClickSomehow(*list.viewport(), list.visualItemRect(list.item(choices.Pick(list.count()))).center(), choices);
}

QPoint CellCentre(const TDrawGrid& grid, int col, int row) {
    const platform::TRect cell = grid.CellRect(col, row);
    // Integer midpoint of the cell. For example, Left 10 and Right 31 give 20.
    return {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
}

void ClickCell(TDrawGrid& grid, UserChoices& choices) {
    ClickSomehow(*grid.viewport(), CellCentre(grid, choices.Pick(grid.ColCount()), choices.Pick(grid.RowCount())),
                 choices);
}

// The row of the item that draws the function of the list's line first, if one does.
std::optional<int> RowDrawing(const QListWidget& list, int line) {
    // The prefix includes "(", so a line "F1(X)=X*X" matches a function named F1 but not one named
    // F10. The first matching row wins.
    const std::string text = list.item(line)->text().toStdString();
    for (int row = 0; row < ItemList.Count(); ++row)
        if (const auto& f = ItemList[row]->Funktion1; f && text.starts_with(f->Funktionsname() + "("))
            return row;
    return std::nullopt;
}

// A line of the list dragged onto a cell: the press picks the line, the grid decides on the
// drop as it does when a drag ends over it. Half the time a drawn function goes back onto its
// own item, a drop that changes nothing.
void DragLineToCell(QListWidget& list, TDrawGrid& grid, UserChoices& choices) {
    if (list.count() == 0) return;
    const int line = choices.Pick(list.count());
    const QPoint at = list.visualItemRect(list.item(line)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    int col = choices.Pick(grid.ColCount());
    // The row may be one past the last, a cell below the existing items.
    int row = choices.Pick(grid.RowCount() + 1);
    if (const auto own = RowDrawing(list, line); own && choices.OneIn(2)) {
        col = kFirstFunctionCol;
        row = *own;
    }
    // The drop happens only where OnDragOver accepts it, as a real drag can end only where the
    // grid accepts it.
    if (grid.OnDragOver(&list, col, row)) grid.OnDragDrop(&list, col, row);
}

void MouseOnPicture(QWidget& picture, UserChoices& choices) {
    const QPoint from = RandomPoint(picture, choices);
    const QPoint to = RandomPoint(picture, choices);
    // Four gestures. In the drag, a move to the midpoint comes before the move to the end, so
    // motion handlers see the pointer travel between press and release.
    switch (choices.Pick(4)) {
        case 0:
            QTest::mouseClick(&picture, Qt::LeftButton, {}, from);
            break;
        case 1:
            QTest::mouseDClick(&picture, Qt::LeftButton, {}, from);
            break;
        case 2:
            QTest::mouseClick(&picture, Qt::RightButton, {}, from);
            break;
        default:
            QTest::mousePress(&picture, Qt::LeftButton, {}, from);
            QTest::mouseMove(&picture, (from + to) / 2);
            QTest::mouseMove(&picture, to);
            QTest::mouseRelease(&picture, Qt::LeftButton, {}, to);
            break;
    }
}

void PressKey(QWidget& widget, UserChoices& choices) {
    static const std::vector<Qt::Key> keys{Qt::Key_Return, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Up,
                                           Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right, Qt::Key_Escape,
                                           Qt::Key_Tab,    Qt::Key_Menu};
    const Qt::Key key = choices.Of(keys);
    // Key_Menu is the only key not sent as a key click.
    if (key == Qt::Key_Menu) {
        // The menu key asks the focused widget for its context menu.
        ContextMenuAt(widget, widget.rect().center(), QContextMenuEvent::Keyboard, choices);
        return;
    }
    QTest::keyClick(&widget, key);
}

bool Operable(const QWidget& widget, const QWidget& window) {
    // findChildren also returns widgets of dialogs parented to this window. Checking
    // widget.window() leaves those to their own window, so no control is listed twice.
    return widget.window() == &window && widget.isVisible() && widget.isEnabled();
}

// Inside a combo box or spin its own line edit is the control.
bool PartOfAnother(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    // This lets an editable combo box or a spin box type into its inner line edit itself, so that
    // edit is not listed as a separate control.
    return parent && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent));
}

// The first matching type wins, which matters because QCheckBox and QRadioButton are also
// QAbstractButton. Each operation checks its QPointer, visibility and enabled state again when it
// runs, because the widget may have changed since it was listed.
void AddControl(std::vector<Operation>& operations, QWidget& widget, UserChoices& choices) {
    const std::string name = Describe(widget);
    QPointer<QWidget> alive(&widget);
    const auto add = [&](const std::string& what, std::function<void(QWidget&)> run, int weight = 1) {
        operations.push_back({what + " " + name,
                              [alive, run] {
                                  if (alive && alive->isVisible() && alive->isEnabled()) run(*alive);
                              },
                              Operation::Kind::Other, weight});
    };
    // Raw pointer to the caller's choices, captured by the run lambdas, so the choices must
    // outlive these operations.
    UserChoices* pick = &choices;
    if (auto* bar = qobject_cast<QMenuBar*>(&widget)) {
        // The first menu holds the document's commands: New, Open, Save As, Exit.
        int weight = kDocumentWeight;
        // std::exchange hands kDocumentWeight to the first menu that is enabled and visible and
        // weight 1 to all later ones. If the first menu is disabled, the next one gets the higher
        // weight.
        for (QAction* action : bar->actions())
            if (QMenu* menu = action->menu(); menu && action->isEnabled() && action->isVisible())
                operations.push_back({"open menu \"" + action->text().toStdString() + "\"",
                                      [menu] { OpenMenu(*menu); }, Operation::Kind::Other,
                                      std::exchange(weight, 1)});
    } else if (qobject_cast<QAbstractButton*>(&widget)) {
        add("click", [](QWidget& w) { ClickOnMark(static_cast<QAbstractButton&>(w)); });
    } else if (qobject_cast<QComboBox*>(&widget)) {
        // The curve-style dialog's function choices change what an item draws.
        const bool function =
            StylesForm && (&widget == StylesForm->Funktion1combo || &widget == StylesForm->Funktion2combo);
        add(
            "choose in",
            [pick](QWidget& w) {
                auto& combo = static_cast<QComboBox&>(w);
                // Half the time, an editable combo box gets a typed number. Otherwise an index is
                // chosen and activated is emitted, because setCurrentIndex alone does not emit the
                // user-only activated signal.
                if (combo.isEditable() && pick->OneIn(2)) {
                    TypeInto(*combo.lineEdit(), pick->Number(), *pick);
                } else if (combo.count() > 0) {
                    const int index = pick->Pick(combo.count());
                    combo.setCurrentIndex(index);
                    emit combo.activated(index);
                }
            },
            function ? kDocumentWeight : 1);
    } else if (qobject_cast<QAbstractSpinBox*>(&widget)) {
        add("set", [pick](QWidget& w) {
            auto& spin = static_cast<QAbstractSpinBox&>(w);
            // Half the time, one step up or down by key; otherwise a typed number.
            if (pick->OneIn(2))
                QTest::keyClick(&spin, pick->OneIn(2) ? Qt::Key_Up : Qt::Key_Down);
            else
                TypeInto(spin, pick->Number(), *pick);
        });
    } else if (qobject_cast<QAbstractSlider*>(&widget)) {
        add("move", [pick](QWidget& w) {
            QTest::keyClick(&w, pick->Of(std::vector<Qt::Key>{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                                                Qt::Key_End, Qt::Key_Left, Qt::Key_Right}));
        });
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        // Definitions typed into the function window are where parameters and cycles begin.
        const bool definition = FunctionsForm && line == FunctionsForm->ed_EingabeFunktion;
        // Read-only edits, and edits inside a combo box or spin box, get no operation of their
        // own.
        if (!line->isReadOnly() && !PartOfAnother(widget))
            add(
                "type into", [pick](QWidget& w) { TypeInto(w, pick->TextFor(w), *pick); },
                definition ? kDocumentWeight : 1);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget)) {
        if (!memo->isReadOnly())
            add("type lines into", [pick](QWidget& w) {
                auto& text = static_cast<QPlainTextEdit&>(w);
                text.setFocus();
                // Replaces the whole text at once instead of typing it keystroke by keystroke.
                text.setPlainText(QString::fromStdString(pick->ValueLines()));
            });
    } else if (qobject_cast<QListWidget*>(&widget)) {
        add("click a line of", [pick](QWidget& w) { ClickLine(static_cast<QListWidget&>(w), *pick); });
    } else if (qobject_cast<TDrawGrid*>(&widget)) {
        add("click a cell of", [pick](QWidget& w) { ClickCell(static_cast<TDrawGrid&>(w), *pick); });
    } else if (qobject_cast<QTabBar*>(&widget)) {
        add("choose a tab of", [pick](QWidget& w) {
            auto& tabs = static_cast<QTabBar&>(w);
            // The count guard keeps Pick away from an empty range.
            if (tabs.count() > 0) tabs.setCurrentIndex(pick->Pick(tabs.count()));
        });
    } else if (qobject_cast<TImage*>(&widget)) {
        add("mouse on", [pick](QWidget& w) { MouseOnPicture(w, *pick); });
    }
}

void AddControls(std::vector<Operation>& operations, QWidget& window, UserChoices& choices) {
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (Operable(*widget, window)) AddControl(operations, *widget, choices);
}

void AddKey(std::vector<Operation>& operations, QWidget& focused, UserChoices& choices) {
    // The QPointer and visibility check skip a focused widget that was deleted or hidden before
    // the step runs. Unlike controls, it is not checked for being enabled.
    QPointer<QWidget> alive(&focused);
    operations.push_back({"a key in " + Describe(focused), [alive, &choices] {
                              if (alive && alive->isVisible()) PressKey(*alive, choices);
                          }});
}

// A tooltip, or a picture fading out where a window was, shows for a time the clock decides
// and takes no input: listing it would make a seed's path depend on how fast the steps ran.
bool TakesInput(const QWidget& window) {
    // A window marked transparent for input is left out, as is any tooltip.
    return window.windowType() != Qt::ToolTip &&
           !window.windowFlags().testFlag(Qt::WindowTransparentForInput);
}

std::vector<QWidget*> VisibleWindows() {
    std::vector<QWidget*> windows;
    // Menus are left out here because an open popup menu is handled through MenuEntries instead.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<QMenu*>(window) && TakesInput(*window))
            windows.push_back(window);
    // Qt lists its windows in no fixed order; a seed picks the same control only in a fixed one.
    const auto key = [](const QWidget* window) {
        // Windows are ordered by class name, then object name, then title.
        return std::tuple(QString(window->metaObject()->className()), window->objectName(), window->windowTitle());
    };
    std::sort(windows.begin(), windows.end(), [&key](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
    return windows;
}

}  // namespace

// Weighted choice that requires a non-empty list. For example, weights 3, 1, 1 give a total of 5:
// at = 0 to 2 picks the first, 3 the second, 4 the third. The final return is reached only if Pick
// yields at least the total.
const Operation& PickOperation(const std::vector<Operation>& operations, UserChoices& choices) {
    int total = 0;
    for (const Operation& operation : operations) total += operation.weight;
    int at = choices.Pick(total);
    for (const Operation& operation : operations)
        if ((at -= operation.weight) < 0) return operation;
    return operations.back();
}

void DropFile(QWidget& window, const std::string& name) {
    // The mime data lives on the stack and must stay alive through both events.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(name))});
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // As in a real drag, the drop is sent only if the drag-enter was accepted.
    if (!enter.isAccepted()) return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

std::vector<Operation> OperableIn(QWidget& window, UserChoices& choices) {
    // An open popup menu takes precedence over the window's own controls.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return MenuEntries(*menu);
    std::vector<Operation> operations;
    AddControls(operations, window, choices);
    // The key operation is added only when the focused widget belongs to this window.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == &window)
        AddKey(operations, *focused, choices);
    return operations;
}

std::vector<Operation> OperableNow(UserChoices& choices) {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return MenuEntries(*menu);
    std::vector<Operation> operations;
    const std::vector<QWidget*> windows = VisibleWindows();
    for (QWidget* window : windows) {
        AddControls(operations, *window, choices);
        QPointer<QWidget> alive(window);
        // Every listed window gets a close operation, guarded by a QPointer in case the window was
        // deleted first.
        operations.push_back({"close the window " + window->windowTitle().toStdString(), [alive] {
                                  if (alive) alive->close();
                              }});
        if (window->acceptDrops())
            operations.push_back({"drop a file on " + window->windowTitle().toStdString(),
                                  [alive, &choices] {
                                      // FileName may return nothing, and then the step does
                                      // nothing.
                                      if (const auto name = choices.FileName(false, "*.fx"); name && alive)
                                          DropFile(*alive, *name);
                                  },
                                  Operation::Kind::Drop});
    }
    // Pairs every visible, drag-enabled list in any window with every visible grid that has an
    // OnDragOver handler, also across windows. Two lists and three grids give six operations.
    for (QWidget* window : windows)
        for (auto* list : window->findChildren<QListWidget*>())
            if (list->isVisible() && list->dragEnabled())
                for (QWidget* target : windows)
                    for (auto* grid : target->findChildren<TDrawGrid*>())
                        if (grid->isVisible() && grid->OnDragOver) {
                            QPointer<QListWidget> from(list);
                            QPointer<TDrawGrid> to(grid);
                            operations.push_back({"drag a line of " + Describe(*list) + " onto a cell",
                                                  [from, to, &choices] {
                                                      if (from && to) DragLineToCell(*from, *to, choices);
                                                  },
                                                  Operation::Kind::Drop});
                        }
    // Here the focused widget may be in any window, unlike in OperableIn.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->isVisible())
        AddKey(operations, *focused, choices);
    return operations;
}
