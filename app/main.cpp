#include "model/globals.h"
#include "platform/decimal_separator.h"
#include "platform/event_guard.h"
#include "plotter/plotter_form.h"
#include "plotter/plotter_settings_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/gradient_fill.h"

int main(int argc, char** argv) {
    platform::GuardedApplication application(argc, argv);
    platform::UseDotDecimalSeparator();
    application.setApplicationName("CurveWorkshop");
    InitGradientFill();
    try {
        InitGlobals();
    } catch (const std::exception& error) {
        platform::ShowException(error);
        return 1;
    }

    TMainForm mainForm;
    MainForm = &mainForm;
    MainView = &mainForm;
    // The plot windows read the grid type and the ranges from here, the view mode from the preview.
    TSettingsForm settingsForm;
    SettingsForm = &settingsForm;
    TPreviewForm previewForm;
    PreviewForm = &previewForm;
    TPlotterSettingsForm plotterSettingsForm;
    PlotterSettingsForm = &plotterSettingsForm;
    TPlotterForm plotterForm;
    PlotterForm = &plotterForm;
    mainForm.show();
    const int code = application.exec();
    PlotterForm = nullptr;
    PlotterSettingsForm = nullptr;
    PreviewForm = nullptr;
    SettingsForm = nullptr;
    MainView = nullptr;
    MainForm = nullptr;
    return code;
}
