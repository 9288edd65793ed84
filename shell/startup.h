#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for: the start document and the configuration to read, or
// the catalogue message that ends the program before any window exists.
struct TCommandLine {
    int message = 0;
    std::string CurrentFileName;
    std::string ConfigFileName;
    // The file the message is about, as given; empty where it names none.
    std::string named;
};

// The parameters after the program's name. Names are kept as typed, since this file system
// tells case apart; only the extensions .FX and .CWF are compared without regard to case.
TCommandLine ExamineCommandLine(const std::vector<std::string>& parameters);

// Catalogue message n of the command line (English, type code first), naming the program as
// programName where the catalogue names the program file of another platform.
std::string CommandLineText(int message, const std::string& programName);

// Where no window could show the command line's message, before the application exists:
// when standard error is a terminal, or no display is named, a wrong line or the usage is
// printed there, and the status the program then ends with is returned (0 after the usage, 2
// after an error). None otherwise: the line is right, or the window shows its message.
std::optional<int> EndCommandLineInTerminal(const std::string& programName,
                                            const std::vector<std::string>& parameters);

// Sets CurrentFileName and ConfigFileName from the command line and returns none. When the
// line asks for the usage or is wrong, shows its message, in a window and on standard error,
// and returns the status the program then ends with: 0 after the usage, 2 after an error.
std::optional<int> TakeCommandLine(const std::string& programName,
                                   const std::vector<std::string>& parameters);

// The bare name of the installed configuration made for a screen, as "config1024x768.cwf";
// empty for a screen size no configuration supports.
std::string ConfigurationForScreen(int width, int height);

class TMainForm;
class TFunktionsinfoForm;
class TPrefForm;
class TSettingsForm;
class TStylesForm;
class TParameterForm;
class TFunctionsForm;
class TPreviewForm;
class TTreeviewForm;
class TPlotterSettingsForm;
class TPlotterForm;
class TLegendeForm;
class TAnimateForm;

// The program's windows, one of each, created in the start-up order. While they live the
// program-wide window variables point at them; they are cleared before the windows go.
class TProgramWindows {
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    std::unique_ptr<TMainForm> mainForm;
    std::unique_ptr<TFunktionsinfoForm> functionInfoForm;
    std::unique_ptr<TPrefForm> prefForm;
    std::unique_ptr<TSettingsForm> settingsForm;
    std::unique_ptr<TStylesForm> stylesForm;
    std::unique_ptr<TParameterForm> parameterForm;
    std::unique_ptr<TFunctionsForm> functionsForm;
    std::unique_ptr<TPreviewForm> previewForm;
    std::unique_ptr<TTreeviewForm> treeviewForm;
    std::unique_ptr<TLegendeForm> legendeForm;
    std::unique_ptr<TPlotterSettingsForm> plotterSettingsForm;
    std::unique_ptr<TPlotterForm> plotterForm;
    std::unique_ptr<TAnimateForm> animateForm;
};

// What the start before the message loop left: the windows, or the code the program ends
// with when it ended before any window existed.
struct TStartedProgram {
    std::unique_ptr<TProgramWindows> windows;
    int exitCode = 0;
};

// Everything the program does before its message loop, on a running application: folders,
// command line, windows, configuration, start document, captions. programName is the file
// name the program was started by.
TStartedProgram StartProgram(const std::string& programName, const std::vector<std::string>& parameters);
