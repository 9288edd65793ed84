#pragma once

#include <QDialog>
#include <QRect>
#include <array>
#include <optional>
#include <string>

#include "platform/extended.h"
#include "views/view_state.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TFktItem;
class TReferenceChooser;
namespace platform {
class RadioGroup;
}

// The grid type of a cartesian grid from its horizontal and vertical axis kinds (0 linear,
// 1 logarithmic, 2 dB), or gtpolar; gtlinlin for kinds out of range.
TGridtype GridTypeOf(bool polar, int horizontal, int vertical);

// The grid-settings window: the one store of the current grid type and of the ranges the
// user typed, with the dialog that edits them, the view mode and the reference curve.
class TSettingsForm : public QDialog {
    Q_OBJECT

public:
    explicit TSettingsForm(QWidget* parent = nullptr);

    TGridtype GetGridId() const { return CurrentGridId(); }
    // Changes the grid type; the axis groups, the edits, the preview factors and the unit
    // texts follow, and both plot windows recalculate.
    void SetGridId(TGridtype value);
    // The radio groups select the grid type, running no click handler.
    void ShowGridType(TGridtype grid);

    // Reads the six range edits into the main window's ranges; false when one of them
    // holds no number (that field then holds NaN, the later ones keep their values).
    bool get_options();
    // Writes the main window's ranges into the six range edits.
    void setphiminphimax();

    // The view mode as the overview window sets it: shown without running the group's
    // handler, with the controls that belong to it.
    void ShowScalemode(TScale v);
    // Selects the reference chooser's entry of the item, when it has one.
    void SelectReferenceEntry(const TFktItem* item);
    // The item of a reference chooser entry; the entries carry their item as user data.
    TFktItem* ReferenceEntryItem(int index) const;

    // Start-up placement: the frame's bounds, the stay-on-top button and the visibility.
    void init(const QRect& bounds, bool down, bool visible);
    void FormActivate();
    void RadioGroup3Click();
    void ScaleModeRadioGroupClick();
    void ComboBox1Change();
    // Applies the reference choice and recalculates.
    void BitBtn1Click();
    void Edit3Enter(QLineEdit& edit);
    void Edit3Exit(QLineEdit& edit);

    QWidget* Panel7;  // top bar
    QToolButton* ontop;
    QToolButton* SpeedButton1;  // help
    QTabWidget* Grid;
    QWidget* TabSheet1;                 // the "&Grid" page
    platform::RadioGroup* RadioGroup3;  // cartesian or polar
    platform::RadioGroup* RadioGroup4;  // horizontal axis kind
    platform::RadioGroup* RadioGroup5;  // vertical axis kind
    QWidget* TabSheet2;                 // the "&Display" page
    platform::RadioGroup* ScaleModeRadioGroup;
    QGroupBox* GroupBox9;          // "Displayed Range"
    QLineEdit* Edit1;              // y-min
    QLineEdit* Edit2;              // y-max
    QLineEdit* Edit3;              // x-min
    QLineEdit* Edit4;              // x-max
    TReferenceChooser* ComboBox1;  // the reference curve
    QWidget* TabSheet4;            // the "&Variable" page
    QLineEdit* editphimin;         // start value of the curve variable
    QLineEdit* editphimax;         // stop value of the curve variable
    QPushButton* Redraw;

    std::string atext;  // the text an edit held when it received the focus

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The main view's ranges the edits were last filled from: while the view still has them,
    // what the user typed since stays.
    std::optional<std::array<Extended, 6>> shownRanges_;
};

extern TSettingsForm* SettingsForm;
