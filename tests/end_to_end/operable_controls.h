#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;
class UserChoices;

// One thing the user can do now, with its details (which line, which text) chosen when it runs.
struct Operation {
    enum class Kind { Other, Drop };
    std::string name;
    std::function<void()> run;
    Kind kind = Kind::Other;
    // How much more often than others it is picked: the paths where the document changes.
    int weight = 1;
};

// One of the operations, each as often as its weight says.
const Operation& PickOperation(const std::vector<Operation>& operations, UserChoices& choices);

// What the user could operate right now in the visible windows, found from the live widgets:
// an open context menu's enabled entries alone while one is open; else each window's menus,
// enabled buttons, check boxes, radio buttons, combo boxes, spins, sliders, fields, lists,
// grids and pictures, a line dragged onto a grid, a file dropped on a window, closing a
// window, and the keys in the focused widget.
std::vector<Operation> OperableNow(UserChoices& choices);
// The file dropped on the window as the desktop drops it, when the window takes it.
void DropFile(QWidget& window, const std::string& name);
// The same within one modal window.
std::vector<Operation> OperableIn(QWidget& window, UserChoices& choices);
