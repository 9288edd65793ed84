#pragma once

#include <QWidget>
#include <string>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;

// The function editor: an input line for definitions and the selection list with one line
// per function of the document, in FunctionList order.
class TFunctionsForm : public QWidget {
    Q_OBJECT

public:
    static constexpr char Enter = '\r';

    explicit TFunctionsForm(QWidget* parent = nullptr);

    QLineEdit* ed_EingabeFunktion;
    QListWidget* Auswahlliste;
    QMenu* PopupMenu2;
    QAction* Delete2;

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
    // Save (Sender the Save menu item "SpeichernAls1" or none) writes to CurrentFileName;
    // Save As, and Save while the document has no file name, ask for the name first.
    void Speichern1Click(QObject* Sender);
    // Open: a function file becomes the document, a configuration file is applied.
    void Laden1Click(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PopupMenu2Popup(const QPoint& position);
    // Moves the keyboard focus on to the next control once the current event is done.
    void PostFocusMove();
};

extern TFunctionsForm* FunctionsForm;
