#pragma once

#include <QRect>

class QAbstractButton;
class QObject;
class QToolButton;
class QWidget;

// What every tool window shares, the editor's and the shell's alike: the small buttons of its
// top bar and the stay-on-top button with its one handler.

// A small button of a window's top bar: caption (UTF-8), hint, and whether it stays down.
QToolButton* NewBarButton(QWidget* parent, const char* caption, const char* hint = "",
                          bool checkable = false);

// Names a tool window's stay-on-top button "ontop", gives it its hint and binds it to the
// shared handler.
void BindOnTopButton(QAbstractButton& ontop);
// The shared handler of every stay-on-top button: its window stays on top while it is down.
void ontopClick(QObject* Sender);
// Moves a window about to be shown, as little as it takes, whole onto the screen and out
// from under the windows kept on top where the screen has room for it.
void ShowWhole(QWidget& window);
// Shows the window in front, whole (ShowWhole), and gives it the keyboard, so what the user
// types next goes there.
void ShowAndActivate(QWidget& window);
// The window stays on top of the others, or no longer does; a shown window stays shown.
void SetStayOnTop(QWidget& window, bool on);
// A tool window's start: its frame's bounds, its stay-on-top button down as the configuration
// says and the window staying on top with it, and its visibility.
void PlaceToolWindowAtStart(QWidget& window, QAbstractButton& ontop, const QRect& bounds, bool down,
                            bool visible);
