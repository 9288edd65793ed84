#pragma once

#include "views/generic_form.h"

// The main window of the program.
class TMainForm : public TGenericForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);

    // The popup's UnZoom and Zoom: the overview window's left and right arrow steps.
    void UnZoom1Click();
    void Zoom1Click();
};

extern TMainForm* MainForm;
