#include <QCoreApplication>
#include <exception>
#include <string>
#include <vector>

#include "editor/animate_form.h"
#include "editor/editor_requests.h"
#include "editor/function_file_commands.h"
#include "editor/functions_form.h"
#include "editor/localization.h"
#include "editor/message_window.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/window_requests.h"
#include "platform/decimal_separator.h"
#include "platform/event_guard.h"
#include "platform/folders.h"
#include "plotter/plotter_form.h"
#include "plotter/plotter_settings_form.h"
#include "shell/about_box.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "shell/startup.h"
#include "views/gradient_fill.h"

int main(int argc, char** argv) {
    platform::GuardedApplication application(argc, argv);
    InitGradientFill();
    try {
        InitGlobals();
    } catch (const std::exception& error) {
        platform::ShowException(error);
        return 1;
    }
    platform::UseDotDecimalSeparator();
    QCoreApplication::processEvents();
    ProgramFolder = platform::InstallDir();
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    if (!TakeCommandLine(parameters)) return 0;
    application.setApplicationName("CurveWorkshop");

    TMainForm mainForm;
    MainForm = &mainForm;
    MainView = &mainForm;
    TFunktionsinfoForm functionInfoForm;
    FunktionsinfoForm = &functionInfoForm;
    TPrefForm prefForm;
    PrefForm = &prefForm;
    // The plot windows read the grid type and the ranges from here, the view mode from the preview.
    TSettingsForm settingsForm;
    SettingsForm = &settingsForm;
    TStylesForm stylesForm;
    StylesForm = &stylesForm;
    TParameterForm parameterForm;
    ParameterForm = &parameterForm;
    TFunctionsForm functionsForm;
    FunctionsForm = &functionsForm;
    TPreviewForm previewForm;
    PreviewForm = &previewForm;
    TTreeviewForm treeviewForm;
    TreeviewForm = &treeviewForm;
    TLegendeForm legendeForm;
    LegendeForm = &legendeForm;
    TPlotterSettingsForm plotterSettingsForm;
    PlotterSettingsForm = &plotterSettingsForm;
    TPlotterForm plotterForm;
    PlotterForm = &plotterForm;
    TAnimateForm animateForm;
    AnimateForm = &animateForm;
    InstallFormulaKitInfoBox();
    InstallFunctionFileRequests();

    settingsForm.FormActivate();
    mainForm.loadprefs();
    mainForm.init();
    previewForm.init();
    legendeForm.init(QRect(prefForm.lleft, prefForm.ltop, prefForm.lwidth, prefForm.lheight), prefForm.ldown,
                     prefForm.Lvisible);
    functionsForm.init();
    settingsForm.init();
    prefForm.PlaceWindows();
    try {
        loadfunctionfile(CurrentFileName);
    } catch (const std::exception& error) {
        ShowReaderError(error);
    }
    LocalizeAllForms();
    RefreshLegend();
    mainForm.Aktualisiere_Auswahlliste();
    ValidateFktItems();
    UpdateDependencyTree();
    functionsForm.Animatebutton();

    const int code = application.exec();
    AnimateForm = nullptr;
    PlotterForm = nullptr;
    PlotterSettingsForm = nullptr;
    LegendeForm = nullptr;
    TreeviewForm = nullptr;
    PreviewForm = nullptr;
    FunctionsForm = nullptr;
    ParameterForm = nullptr;
    StylesForm = nullptr;
    SettingsForm = nullptr;
    PrefForm = nullptr;
    FunktionsinfoForm = nullptr;
    MainView = nullptr;
    MainForm = nullptr;
    return code;
}
