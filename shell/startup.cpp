#include "shell/startup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QRect>
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

#include "editor/animate_form.h"
#include "editor/editor_requests.h"
#include "editor/function_file_commands.h"
#include "editor/functions_form.h"
#include "editor/installation_save_rule.h"
#include "editor/invalid_functions.h"
#include "editor/localization.h"
#include "editor/message_window.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "model/catalogue_numbers.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/message_language.h"
#include "model/window_requests.h"
#include "platform/decimal_separator.h"
#include "platform/event_guard.h"
#include "platform/folders.h"
#include "platform/progress.h"
#include "platform/string_list.h"
#include "plotter/plotter_form.h"
#include "plotter/plotter_settings_form.h"
#include "shell/about_box.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/gradient_fill.h"

namespace {

// The program's icon in the sizes drawn for it; every window and the about box show it.
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/curveworkshop-%1.png").arg(size), QSize(size, size));
    return icon;
}

// The exit status after a wrong command line, as Linux programs give for wrong usage.
constexpr int kWrongCommandLine = 2;

// The program ends with this message, about the file named.
TCommandLine Refused(int message, const std::string& named = {}) { return {message, {}, {}, named}; }

bool Exists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); }

// From the last point of the file name on; empty when the name has none.
std::string Extension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto point = path.find_last_of('.');
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) return {};
    return path.substr(point);
}

bool IsDocument(const std::string& path) { return platform::SameText(Extension(path), ".FX"); }
bool IsConfiguration(const std::string& path) { return platform::SameText(Extension(path), ".CWF"); }

bool AsksForHelp(const std::string& parameter) {
    return platform::SameText(parameter, "-H") || platform::SameText(parameter, "/H") || parameter == "/?" ||
           parameter == "?";
}

TCommandLine NoParameter() {
    const std::string userStart = UserDataFolder + "start.fx";
    return {0, Exists(userStart) ? userStart : ProgramFolder + "start.fx", {}, {}};
}

TCommandLine OneParameter(const std::string& p1) {
    if (AsksForHelp(p1)) return Refused(kUsage);
    if (!Exists(p1)) return Refused(kMissingFile, p1);
    if (IsDocument(p1)) return {0, p1, {}, {}};
    // A configuration alone comes with the installed start document, whatever the user has.
    if (IsConfiguration(p1)) return {0, ProgramFolder + "start.fx", p1, {}};
    return Refused(kNeitherKind, p1);
}

TCommandLine TwoParameters(const std::string& p1, const std::string& p2) {
    if (!Exists(p1) || !Exists(p2)) return Refused(kOneOfTwoMissing, Exists(p1) ? p2 : p1);
    if (IsDocument(p1))
        return IsConfiguration(p2) ? TCommandLine{0, p1, p2, {}} : Refused(kSecondNotConfiguration, p2);
    if (IsConfiguration(p1))
        return IsDocument(p2) ? TCommandLine{0, p2, p1, {}} : Refused(kSecondNotDocument, p2);
    return Refused(kFirstNeither, p1);
}

// The view of a document that brings none: the start document's.
DocumentView DefaultView() {
    DocumentView view;
    view.xmin = view.ymin = view.phimin = -10;
    view.xmax = view.ymax = view.phimax = 10;
    view.GridId = gtlinlin;
    view.scalemode = stuser;
    return view;
}

// A start document that is missing or cannot be read leaves what New leaves, on the default
// view and without a file name, so that a later Save asks where to write instead of
// putting the empty document over the damaged file. True when the document was read.
bool ReadStartDocument(TMainForm& main) {
    try {
        if (Exists(CurrentFileName)) {
            loadfunctionfile(CurrentFileName);
            ShowPendingReaderMessage();
            ReportFunctionsTurnedInvalid(FunctionsValidAsRead());
            return true;
        }
    } catch (const std::exception& error) {
        ShowReaderError(error);
    }
    const DocumentView view = DefaultView();
    const WindowRequests& requests = InstalledWindowRequests();
    requests.setViewRanges.AskOr(false, view);
    requests.showDocumentView.Ask(view);
    main.Neu1Click();
    return false;
}

// The command line's message with the file it is about.
std::string CommandLineMessage(const TCommandLine& line, const std::string& programName) {
    const std::string text = CommandLineText(line.message, programName);
    return line.named.empty() ? text : text + "\n" + line.named;
}

int EndStatus(const TCommandLine& line) { return line.message == kUsage ? 0 : kWrongCommandLine; }

}  // namespace

TCommandLine ExamineCommandLine(const std::vector<std::string>& parameters) {
    switch (parameters.size()) {
        case 0:
            return NoParameter();
        case 1:
            return OneParameter(parameters[0]);
        case 2:
            return TwoParameters(parameters[0], parameters[1]);
        default:
            return Refused(kTooMany);
    }
}

std::string CommandLineText(int message, const std::string& programName) {
    static const std::string otherName = "CurveWorkshop.exe";
    std::string text = LoadCatalogString(CatalogBase(0) + message);
    for (auto at = text.find(otherName); at != std::string::npos;
         at = text.find(otherName, at + programName.size()))
        text.replace(at, otherName.size(), programName);
    return text;
}

std::optional<int> EndCommandLineInTerminal(const std::string& programName,
                                            const std::vector<std::string>& parameters) {
    const TCommandLine line = ExamineCommandLine(parameters);
    const bool noDisplay =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (line.message == 0 || (!::isatty(STDERR_FILENO) && !noDisplay)) return std::nullopt;
    std::cerr << MessageBody(CommandLineMessage(line, programName)) << std::endl;
    return EndStatus(line);
}

std::optional<int> TakeCommandLine(const std::string& programName,
                                   const std::vector<std::string>& parameters) {
    const TCommandLine line = ExamineCommandLine(parameters);
    if (line.message != 0) {
        const std::string text = CommandLineMessage(line, programName);
        // Also where the window may not be seen: a window manager may not show it.
        std::cerr << MessageBody(text) << std::endl;
        ShowCatalogText(0, text, kButtonsOk);
        return EndStatus(line);
    }
    CurrentFileName = line.CurrentFileName;
    ConfigFileName = line.ConfigFileName;
    return std::nullopt;
}

std::string ConfigurationForScreen(int w, int h) {
    auto in = [](int value, int low, int high) { return value >= low && value <= high; };
    auto name = [](int width, int height) {
        return "config" + std::to_string(width) + "x" + std::to_string(height) + ".cwf";
    };
    const std::string small = name(800, 600);
    // A band of widths with its one size, and what the other heights of the band get.
    struct Band {
        int low, high;
        int minHeight;
        int width, height;
        bool othersSmall;
    };
    static constexpr Band bands[] = {
        {640, 959, 600, 800, 600, false},   {960, 1023, 600, 960, 600, false},
        {1024, 1151, 768, 1024, 768, true}, {1152, 1175, 864, 1152, 864, true},
        {1176, 1279, 664, 1176, 664, true}, {1360, 1439, 768, 1360, 768, true},
        {1440, 1679, 900, 1440, 900, true}, {1680, 40000, 1050, 1680, 1050, true},
    };
    if (in(w, 1280, 1359)) {
        if (h < 600) return small;
        if (in(h, 600, 719)) return {};
        if (in(h, 720, 799)) return name(1280, 720);
        if (in(h, 800, 959)) return name(1280, 800);
        if (in(h, 960, 1023)) return name(1280, 960);
        if (in(h, 1024, 40000)) return name(1280, 1024);
        return small;
    }
    const auto band = std::find_if(std::begin(bands), std::end(bands),
                                   [w, &in](const Band& b) { return in(w, b.low, b.high); });
    if (band == std::end(bands)) return {};
    if (in(h, band->minHeight, 4000)) return name(band->width, band->height);
    return band->othersSmall ? small : std::string();
}

TProgramWindows::TProgramWindows() {
    mainForm = std::make_unique<TMainForm>();
    MainForm = mainForm.get();
    MainView = mainForm.get();
    functionInfoForm = std::make_unique<TFunktionsinfoForm>();
    FunktionsinfoForm = functionInfoForm.get();
    prefForm = std::make_unique<TPrefForm>();
    PrefForm = prefForm.get();
    // The plot windows read the grid type and the ranges from here, the view mode from the preview.
    settingsForm = std::make_unique<TSettingsForm>();
    SettingsForm = settingsForm.get();
    stylesForm = std::make_unique<TStylesForm>();
    StylesForm = stylesForm.get();
    parameterForm = std::make_unique<TParameterForm>();
    ParameterForm = parameterForm.get();
    functionsForm = std::make_unique<TFunctionsForm>();
    FunctionsForm = functionsForm.get();
    previewForm = std::make_unique<TPreviewForm>();
    PreviewForm = previewForm.get();
    treeviewForm = std::make_unique<TTreeviewForm>();
    TreeviewForm = treeviewForm.get();
    legendeForm = std::make_unique<TLegendeForm>();
    LegendeForm = legendeForm.get();
    plotterSettingsForm = std::make_unique<TPlotterSettingsForm>();
    PlotterSettingsForm = plotterSettingsForm.get();
    plotterForm = std::make_unique<TPlotterForm>();
    PlotterForm = plotterForm.get();
    animateForm = std::make_unique<TAnimateForm>();
    AnimateForm = animateForm.get();
    // The other windows belong to the main window, as a desktop's tool windows do: they stay in
    // front of it, also where they overlap it.
    for (QWidget* window : std::initializer_list<QWidget*>{
             functionInfoForm.get(), prefForm.get(), settingsForm.get(), stylesForm.get(),
             parameterForm.get(), functionsForm.get(), previewForm.get(), treeviewForm.get(),
             legendeForm.get(), plotterSettingsForm.get(), plotterForm.get(), animateForm.get()})
        window->setParent(mainForm.get(), window->windowFlags());
}

TProgramWindows::~TProgramWindows() {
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
}

TStartedProgram StartProgram(const std::string& programName, const std::vector<std::string>& parameters) {
    InitGradientFill();
    try {
        InitGlobals();
    } catch (const std::exception& error) {
        platform::ShowException(error);
        return {nullptr, 1};
    }
    platform::UseDotDecimalSeparator();
    QGuiApplication::setWindowIcon(ProgramIcon());
    QCoreApplication::processEvents();
    ProgramFolder = platform::InstallDir();
    if (const auto ended = TakeCommandLine(programName, parameters)) return {nullptr, *ended};
    QCoreApplication::setApplicationName("CurveWorkshop");

    auto windows = std::make_unique<TProgramWindows>();
    InstallFunctionFileRequests();
    InstallSaveNameRule();
    InstallFormulaKitInfoBox();
    InstallMessageLanguage();

    windows->settingsForm->FormActivate();
    windows->mainForm->loadprefs();
    windows->mainForm->init();
    windows->previewForm->init();
    const TPrefForm& prefs = *windows->prefForm;
    windows->legendeForm->init({prefs.lleft, prefs.ltop, prefs.lwidth, prefs.lheight}, prefs.ldown,
                               prefs.Lvisible);
    windows->treeviewForm->init({prefs.tleft, prefs.ttop, prefs.twidth, prefs.theight}, prefs.tdown,
                                prefs.Tvisible);
    windows->functionsForm->init({prefs.fleft, prefs.ftop, prefs.fwidth, prefs.fheight}, prefs.Fvisible);
    windows->settingsForm->init({prefs.sleft, prefs.stop, prefs.swidth, prefs.sheight}, prefs.sdown,
                                prefs.Svisible);
    bool startDocumentRead = false;
    {
        // A large document takes seconds to read and to fill the lists: the cursor says so.
        const platform::Progress progress(UntaggedCaption(QString("Opening the document")), QString());
        startDocumentRead = ReadStartDocument(*windows->mainForm);
        LocalizeAllForms();
        RefreshLegend();
        windows->mainForm->Aktualisiere_Auswahlliste();
        ValidateReadItems();
        UpdateDependencyTree();
        windows->functionsForm->Animatebutton();
    }
    // The document as it was read, with the view it shows: from here on a change of the view
    // is a change of the document.
    windows->mainForm->TakeViewAsSaved();
    // Save may write a parameter without the file values left unread, as after Open.
    if (startDocumentRead)
        windows->mainForm->SetFileChanged(UnreadValueFilesChangeTheDocument());
    return {std::move(windows), 0};
}
