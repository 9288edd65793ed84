#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "editor/document_edit.h"
#include "editor/form_activation.h"
#include "platform/drawing_types.h"

class OwnerDrawCombo;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TColorShape;
namespace platform {
class Canvas;
}

// Edits the look of CurrentItem (colour, pen, width, marker, sample count), the functions it
// draws, their definitions and, through the parameter dialog, their parameters.
class TStylesForm : public TActivatingDialog {
    Q_OBJECT

public:
    explicit TStylesForm(QWidget* parent = nullptr);

    QToolButton* ontop;
    QToolButton* SpeedButton1;
    QWidget* Panel1;  // holds the first function's group
    QGroupBox* GroupBox1;
    QComboBox* Funktion1combo;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton* Button2;
    QWidget* Panel3;  // holds the second function's group
    QGroupBox* GroupBox2;
    QComboBox* Funktion2combo;
    QLineEdit* Edit2;
    QPlainTextEdit* Memo2;
    QPushButton* Button4;
    QLabel* Label1;
    QLabel* Image1;
    QPushButton* Button1;
    TColorShape* Shape1;
    QLabel* Label2;
    OwnerDrawCombo* ComboBox1;
    QLabel* Label3;
    OwnerDrawCombo* ComboBox2;
    QLabel* Label4;
    OwnerDrawCombo* ComboBox3;
    QLabel* Label5;
    QComboBox* ComboBox4;
    QPushButton* okbtn;
    QPushButton* BitBtn2;

    // The first or second definition edit changed since the dialog was activated.
    bool Funktion1mod = false;
    bool Funktion2mod = false;
    // The function editor's input line as it was when the dialog was activated.
    std::string Edit1_sav;
    // The name of the kind picture shown in Image1.
    std::string ImageName;

    void FormShow() override;
    void FormActivate() override;
    void Button1Click();
    void ComboBox1DrawItem(platform::Canvas& canvas, int Index, const platform::TRect& Rect, bool selected,
                           bool widths);
    void ComboBox3DrawItem(platform::Canvas& canvas, int Index, const platform::TRect& Rect, bool selected);
    void ComboBox3Change();
    void Funktion1comboChange();
    void Funktion2comboChange();
    void Edit1Change(QLineEdit* Sender);
    void Edit1KeyPress(QLineEdit* Sender);
    void Button2Click(QPushButton* Sender);
    void okbtnClick();
    void BitBtn2Click();

    // Escape and the window's close button cancel as the Cancel button does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowKind();
    void RepaintStyleCombos();
    // The whole number in the sample-count box, if it holds one.
    std::optional<int> TypedSampleCount() const;
    // What the item would pass with the count typed and the functions chosen; empty when nothing.
    std::string ChoiceBeyondBounds(std::optional<int> typed) const;

    // Marks and draws what the dialog changed since it was shown, as it closes.
    void CommitChanges();

    // OK is applying the dialog to the item.
    bool applying_ = false;
    std::optional<DocumentEdit> edit_;
};

extern TStylesForm* StylesForm;
