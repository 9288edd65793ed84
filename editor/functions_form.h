#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/drawing_types.h"

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolButton;
class QWindow;
class TDrawGrid;
namespace platform {
class Canvas;
}

// The function editor: an input line for definitions, the selection list with one line per
// function of the document, in FunctionList order, and the item grid with one row per plot
// item, made by dragging functions from the list onto it.
class TFunctionsForm : public QWidget {
    Q_OBJECT

public:
    static constexpr char Enter = '\r';

    explicit TFunctionsForm(QWidget* parent = nullptr);
    ~TFunctionsForm() override;

    QToolButton* ontop;
    QPushButton* BitBtn3;  // "?": the help button
    QLineEdit* ed_EingabeFunktion;
    QListWidget* Auswahlliste;
    QSplitter* Splitter1;    // the divider between the selection list and the item grid
    TDrawGrid* DrawGrid1;    // the item grid: one row per plot item
    QPushButton* BitBtn1;    // "&Redraw"
    QPushButton* Button3;    // "Animate"
    QStatusBar* StatusBar1;  // the status line under the grid
    QLabel* StatusBar1Panel;
    QMenu* PopupMenu1;  // the item grid's context menu
    QAction* Remove1;   // "Remove function"
    QMenu* PopupMenu2;  // the selection list's context menu
    QAction* Delete2;   // "Delete function"

    // Window set-up at start, after the preferences are read: the frame's bounds and the
    // visibility; the window starts as an ordinary one, not on top.
    void init(const QRect& bounds, bool visible);

    // Stores the definition in input when Key is Enter and input is not empty; Key then
    // becomes 0. Gives back Key as it came.
    char handleinput(const std::string& input, char& Key);
    // Enter commits the input line, then re-enters every listed definition and recalculates.
    void ed_EingabeFunktionKeyPress(QObject* Sender, char& Key);
    // Leaving a changed input line commits it as Enter would.
    void ed_EingabeFunktionExit(QObject* Sender);
    // Deletes the function of the selected line; functions that use it become invalid.
    void sf_deleteClick(QObject* Sender);
    // Shows the Animate button exactly when a shown item has more than one parameter set.
    void Animatebutton();
    // Shows the animation window beside the editor, not modally.
    void Button3Click();
    // Save (Sender the Save menu item "SpeichernAls1" or none) writes to CurrentFileName;
    // Save As, and Save while the document has no file name, ask for the name first. Nothing
    // goes into the installation: its start document is saved as the user's start document
    // while the user has none; any other name inside it, or one the user's folder already
    // holds, is offered in the save dialog in the user's folder.
    void Speichern1Click(QObject* Sender);
    // Open: a function file becomes the document, a configuration file is applied. True when
    // a function file was read in place of the open document.
    bool Laden1Click(QObject* Sender);
    // The first active item becomes CurrentItem and its first function goes into the input line.
    void setcurrentfunction();

    // Redraw: checks that something can be drawn, rebuilds the parsers and recalculates.
    void BitBtn1Click(QObject* Sender);
    // The item of the last pressed cell loses that cell's function.
    void Remove1Click(QObject* Sender);
    // A function dragged from the selection list ends on the cell.
    bool DrawGrid1DragOver(QObject* Source, int col, int row) const;
    void DrawGrid1DragDrop(QObject* Source, int col, int row);
    void DrawGrid1DrawCell(platform::Canvas& canvas, int col, int row, const platform::TRect& rect,
                           bool selected);
    void DrawGrid1MouseDown(QMouseEvent& event);
    void DrawGrid1MouseMove(QMouseEvent& event);
    void DrawGrid1DblClick(QMouseEvent& event);
    // The keys do on the current cell what the mouse does on a cell: Return as a double click,
    // Space as a click, the menu key as the right button, Delete as the menu's Remove.
    bool DrawGrid1KeyDown(const QKeyEvent& key);
    // Insert in the list of definitions: the selected function goes onto the item grid's
    // current row, as if dropped on its current function cell.
    void DropSelectedOnCurrentRow();
    // A double click or Return on a function with parameters opens the parameter window.
    void OpenParametersOfSelected();
    // The keyboard goes to the input line, its text selected.
    void FocusInputLine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildSelectionList();
    void BuildItemGrid();
    void BuildBars();
    void SelectionListEvent(QEvent& event);
    void PopupMenu2Popup(const QPoint& position);
    void SetStatusText(const std::string& text);
    // Moves the keyboard focus on to the next control once the current event is done.
    void PostFocusMove();
    void FocusWindowChanged(QWindow* now);

    // Lines entered again were stored already: what the engine refuses in them shows as an
    // invalid function, not as a message for each line.
    bool reenteringLines_ = false;
    void ReenterCallersOfChangedFunctions(const std::vector<std::string>& wereValidNames);
    // Where the cursor goes in a refused line: at its fault, when the refusal knows it.
    int refusalCursor_ = -1;
    void KeepRefusedInput();
    void PlaceRefusalCursor();
    bool focusMovePending_ = false;
    // A modal dialog took the keyboard from this window, and the user has not gone to another
    // window since.
    bool backFromDialog_ = false;
    QPointer<QWindow> lastFocusWindow_;
    // The name of the function defined last in the input line.
    std::string lastEntered_;
};

extern TFunctionsForm* FunctionsForm;
