#pragma once

#include <QWidget>

#include "platform/string_list.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QShowEvent;
class QStatusBar;
class QToolButton;
class TFktItem;

// TableLines becomes the function information of the item: its kind, its first function,
// that function's parameter count and the item's sample count. Nothing happens when the
// item has no first function; false then.
bool WriteFunctionInfo(const TFktItem& item);

// The function-information window: the text of the last information command in an
// editable memo, which the user can save as a .fif file.
class TFunktionsinfoForm : public QWidget {
    Q_OBJECT

public:
    explicit TFunktionsinfoForm(QWidget* parent = nullptr);

    QWidget* Panel1;  // top bar
    QToolButton* ontop;
    QToolButton* SpeedButton1;  // "?": the help button
    QPlainTextEdit* Memo1;      // the function's information
    QStatusBar* StatusBar1;     // the status line
    QMenu* PopupMenu1;          // the context menu
    QAction* Close1;
    QAction* SavetoFile1;

    // Shows the window with the lines in its memo; they are what Save to File writes.
    void ShowLines(const platform::StringList& lines);

    void FormShow();
    void Close1Click();
    // Saves the lines last shown, whatever was typed into the memo since.
    void SavetoFile1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A copy, not TableLines itself: a value-table save in between must not end up in
    // the information file.
    platform::StringList shownLines_;
};

extern TFunktionsinfoForm* FunktionsinfoForm;
