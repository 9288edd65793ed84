#pragma once

#include <QDialog>

#include "views/view_types.h"

class QLineEdit;

// The grid-settings window: the one store of the current grid type and of the ranges the
// user typed.
class TSettingsForm : public QDialog {
    Q_OBJECT

public:
    explicit TSettingsForm(QWidget* parent = nullptr);

    TGridtype GetGridId() const { return FGridId; }

    // Reads the six range edits into the main window's ranges; false when one of them
    // holds no number (that field then holds NaN, the later ones keep their values).
    bool get_options();
    // Writes the main window's ranges into the six range edits.
    void setphiminphimax();

    QLineEdit* Edit1;       // y-min
    QLineEdit* Edit2;       // y-max
    QLineEdit* Edit3;       // x-min
    QLineEdit* Edit4;       // x-max
    QLineEdit* editphimin;  // start value of the curve variable
    QLineEdit* editphimax;  // stop value of the curve variable

    TGridtype FGridId = gtlinlin;
};

extern TSettingsForm* SettingsForm;

// The grid type every plot routine works on; gtlinlin while the grid-settings window does
// not exist yet (during the creation of the windows at start).
TGridtype CurrentGridId();
