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

    QGroupBox* GroupBox1;               // "Common Settings"
    QLabel* Label1;                     // "Comm Port"
    QComboBox* ComboBox1;               // the serial ports
    QLabel* Label2;                     // "Baud Rate"
    QComboBox* ComboBox2;               // the speeds
    QLabel* Label3;                     // "Stop Bits"
    QComboBox* ComboBox3;               // 1, 1.5 or 2
    QLabel* Label4;                     // "Data Bits"
    QComboBox* ComboBox4;               // 5 to 8
    QLabel* Label5;                     // "Parity"
    QComboBox* ComboBox5;               // None, Odd, Even, Mark or Space
    QGroupBox* GroupBox2;               // "Flow Control"
    QCheckBox* CheckBox1;               // "Cts output flow control"
    QCheckBox* CheckBox2;               // "Dsr output flow control"
    QCheckBox* CheckBox3;               // "Xon/Xoff output flow control"
    QCheckBox* CheckBox4;               // "Xon/Xoff input flow control"
    platform::RadioGroup* RadioGroup1;  // "Rts input flow control"
    platform::RadioGroup* RadioGroup2;  // "Dtr input flow control"
    QToolButton* SpeedButton1;          // "Hardware (Rts/Cts)"
    QToolButton* SpeedButton2;          // "Hardware (Dtr/Dsr)"
    QToolButton* SpeedButton3;          // "Software (Xon/Xoff)"
    QToolButton* SpeedButton4;          // "Clear all"
    QPushButton* Button1;               // "OK"
    QPushButton* Button2;               // "Cancel"

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
};
