#include "editor/animate_form.h"
#include "editor/function_file_commands.h"
#include "editor/functions_form.h"
#include "editor/treeview_form.h"
#include "model/globals.h"
#include "platform/decimal_separator.h"
#include "platform/event_guard.h"
#include "shell/about_box.h"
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
    TFunctionsForm functionsForm;
    FunctionsForm = &functionsForm;
    TPreviewForm previewForm;
    PreviewForm = &previewForm;
    TTreeviewForm treeviewForm;
    TreeviewForm = &treeviewForm;
    TAnimateForm animateForm;
    AnimateForm = &animateForm;
    InstallFormulaKitInfoBox();
    mainForm.init();
    functionsForm.init();
    InstallFunctionFileRequests();
    mainForm.show();
    // Beside the main window, where typing a function and dragging it onto the grid is one look away.
    functionsForm.move(mainForm.frameGeometry().topRight() + QPoint(1, 0));
    functionsForm.show();
    previewForm.show();
    const int code = application.exec();
    AnimateForm = nullptr;
    TreeviewForm = nullptr;
    PreviewForm = nullptr;
    FunctionsForm = nullptr;
    SettingsForm = nullptr;
    MainView = nullptr;
    MainForm = nullptr;
    return code;
}
