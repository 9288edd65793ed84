#include "views/main_form.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("CurveWorkshop");
    resize(800, 600);
}
