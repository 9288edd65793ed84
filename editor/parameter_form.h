#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "editor/form_activation.h"
#include "model/parameter_list.h"
#include "platform/extended.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace platform {
class RadioGroup;
}

// Edits the parameters of CurrentFunktion: for each, where its values come from (a typed
// list, an automatic series, a value file), the values themselves and the animation mark.
// Works on ParameterList and gives back the state it was shown with on Cancel.
class TParameterForm : public TActivatingDialog {
    Q_OBJECT

public:
    explicit TParameterForm(QWidget* parent = nullptr);

    QLabel* Label1;                     // "Parameter"
    QComboBox* ComboBox1;               // the parameters of the function
    platform::RadioGroup* RadioGroup1;  // "Parameter": where its values come from
    QPlainTextEdit* Memo1;              // the list of values
    QWidget* Panel1;                    // the automatic series
    QLabel* Label5;                     // "Start value"
    QLineEdit* Edit4;                   // the start value
    QLabel* Label6;                     // "Stop value"
    QLineEdit* Edit5;                   // the stop value
    QLabel* Label7;                     // "Count"
    QLineEdit* Edit6;                   // the number of values
    QWidget* Panel2;                    // the value file
    QLineEdit* Edit1;                   // the value file's name
    QPushButton* Button1;               // "Browse"
    QCheckBox* AnimateCheckBox;
    QPushButton* ok;
    QPushButton* Abbrechen;
    QMenu* PopupMenu1;    // the value list's context menu
    QAction* Laden1;      // "Load"
    QAction* Speichern1;  // "Save"

    // Stores the controls into the parameter at line lastindex of ComboBox1 and resizes the
    // items; false, storing nothing, when a field is not valid: a value line that is no
    // number, an empty list to draw from, a start, stop or count that is no number, a
    // series of no values or a value file that cannot be read.
    bool Apply(int lastindex);
    // Loads the controls from the parameter at line index of ComboBox1.
    void ShowParameterItem(int index);

    void FormShow() override;
    void FormActivate() override;
    void RadioGroup1Click();
    void ComboBox1Change();
    void okClick();
    void AbbrechenClick();
    void Button1Click();
    void Laden1Click();
    void Speichern1Click();
    // Any edit of the values marks the function editor's input modified.
    void Memo1Change();

    // Escape and the window's close button cancel as the Cancel button does.
    void reject() override;

    // The parameters as they were when the dialog was shown.
    TParameter acopyParameterHandlerList;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The numbers of the fields, checked before anything is stored.
    struct Fields {
        Extended start;
        Extended stop;
        int count;
    };
    // The fields' numbers, or nothing after the message of the first field that cannot be
    // stored, with the cursor put where the fault is.
    std::optional<Fields> CheckedFields(const std::string& name);

    // The animation mark of CurrentItem when the dialog was shown.
    bool itemAnimatedOnShow_ = false;
    bool showingParameter_ = false;
};

extern TParameterForm* ParameterForm;
// The line of ComboBox1 whose parameter the controls of the parameter dialog show.
extern int ParameterComboIndex;
