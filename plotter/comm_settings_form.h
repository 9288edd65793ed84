#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TComPort;
namespace platform {
class RadioGroup;
}

// The port's settings dialog: port, speed, character format and flow control, with four
// flow-control presets.
class TCommFrm : public QDialog {
    Q_OBJECT

public:
    explicit TCommFrm(QWidget* parent = nullptr);

    void LoadFrom(TComPort& port);
    // Writes the choices back through the port's setters.
    void WriteTo(TComPort& port) const;

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QLabel* Label3;
    QComboBox* ComboBox3;
    QLabel* Label4;
    QComboBox* ComboBox4;
    QLabel* Label5;
    QComboBox* ComboBox5;
    QGroupBox* GroupBox2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    platform::RadioGroup* RadioGroup1;
    platform::RadioGroup* RadioGroup2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
};
