#pragma once

#include <QDialog>

#include "plotter/save_dialog.h"

class QPushButton;
class TComPort;

// The plotter window: sends the main window's plot as HP-GL text to a pen plotter on the
// serial port, or saves it as a file.
class TPlotterForm : public QDialog {
    Q_OBJECT

public:
    explicit TPlotterForm(QWidget* parent = nullptr);

    QPushButton* Plot;
    QPushButton* plottofile;
    QPushButton* Cancel;
    QPushButton* Plottersettings;  // the port's settings
    QPushButton* Button1;          // the plotter's settings
    TSaveDialog SaveDialog1;
    TComPort* ComPort1;  // the serial port to the plotter

    void FormCreate();
    void PlotClick();
    void plottofileClick();
    void CancelClick();
    void PlottersettingsClick();
    void Button1Click();
};

extern TPlotterForm* PlotterForm;
