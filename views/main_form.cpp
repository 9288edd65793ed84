#include "views/main_form.h"

#include "views/pan_zoom.h"

TMainForm* MainForm = nullptr;

namespace {

// The arrow steps belong to the overview window; the main window stands in while there is none.
TGenericForm& ArrowStepWindow(TGenericForm& main) {
    TGenericForm* overview = OverviewWindow();
    return overview ? *overview : main;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : TGenericForm(parent) {
    setWindowTitle("CurveWorkshop");
    resize(800, 600);
}

void TMainForm::UnZoom1Click() {
    const bool saved = ZoomMode;
    ArrowStepWindow(*this).ArrowButtonleftClick();
    ZoomMode = saved;
}

void TMainForm::Zoom1Click() {
    const bool saved = ZoomMode;
    ArrowStepWindow(*this).ArrowButtonRightClick();
    ZoomMode = saved;
}
