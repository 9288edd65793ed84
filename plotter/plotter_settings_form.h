#pragma once

#include <QDialog>

class QPushButton;
namespace platform {
class RadioGroup;
}

// The HP-GL numbers of the pen settings: force number 1..8, speed 10..60 cm/s,
// acceleration 1..6 g.
struct TPenSettings {
    int force;
    int speed;
    int acceleration;
};

// The pen settings the plot text's header asks the plotter for. They live only in the
// three radio groups and start at the third item of each at every program start.
class TPlotterSettingsForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDefaultIndex = 2;

    explicit TPlotterSettingsForm(QWidget* parent = nullptr);

    TPenSettings PenSettings() const;

    platform::RadioGroup* RadioGroup1;  // pen force
    platform::RadioGroup* RadioGroup2;  // pen speed
    platform::RadioGroup* RadioGroup3;  // acceleration
    QPushButton* Button1;               // OK
    QPushButton* Button2;               // Cancel

    void Button1Click();
    void Button2Click();
};

extern TPlotterSettingsForm* PlotterSettingsForm;

// The settings window's choices; the defaults while it does not exist.
TPenSettings CurrentPenSettings();
