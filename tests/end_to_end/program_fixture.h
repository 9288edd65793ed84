#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/extended.h"
#include "platform/hooks.h"
#include "shell/startup.h"

class TGenericForm;
namespace platform {
class RadioGroup;
}
class TMainForm;

// The installed program started as from the desktop, in a fresh home on a 1280 x 1024
// screen. Every message it shows is noted and answered with OK (or the answer set); a modal
// dialog is handed to the next waiting handler, which drives it as the user would.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // Runs the start-up with these command-line parameters; false when it ended the program.
    bool Start(const std::vector<std::string>& parameters = {});
    TMainForm& Main() const;

    // Types the definition into the function editor's input line and presses Enter.
    void TypeDefinition(const std::string& definition);
    // Drags the selection list's line onto the item grid's first-function cell of the row,
    // through the decisions the grid's drop handler takes.
    void DragLineToRow(int line, int row);
    // The samples of x across the main window's range whose value f(x) lies inside it.
    std::vector<std::pair<Extended, Extended>> VisiblePoints(Extended (*f)(Extended), int count = 9) const;

    // The document as lines: each function's definition and style, each item's kind, colour,
    // functions and display, each parameter's values, the grid type and the view ranges.
    std::vector<std::string> DocumentLines() const;

    // Clicks the button of the radio group's item, as the user does.
    static void Choose(platform::RadioGroup& group, int index);
    // A handler for the curve-style dialog that presses its OK and changes nothing else.
    static int PlainOkInStyleDialog(QDialog& dialog);

    // File > Save As under the name in the home folder; the text written, empty when nothing was.
    std::string SaveAs(const std::string& name);
    // Opens the file through File > Open.
    void Open(const std::string& path);
    static std::string FileText(const std::string& path);

    // Lets queued events run, as the message loop would between two user actions.
    static void Settle();

    // Whether the window's picture holds the colour within two pixels of where (x, y) maps.
    static bool ShowsColorAt(const TGenericForm& window, platform::TColor color, Extended x, Extended y);
    // How many pixels of the colour the window's plot shows.
    static int CountColor(const TGenericForm& window, platform::TColor color);

    std::string UserFolder() const;
    std::string InstallFolder() const;
    std::string InHome(const std::string& name) const;

    // Messages shown, in order: catalogue messages as "ERROR 14 ...", plain ones as written.
    std::vector<std::string> shown;
    bool ShownStartsWith(const std::string& start) const;
    int messageAnswer = platform::mrOk;
    // Modal windows other than messages, handled in order; none left cancels.
    std::deque<std::function<int(QDialog&)>> dialogs;
    // Names the file dialogs answer with, in order; none left cancels.
    std::deque<std::string> openNames;
    std::deque<std::string> saveNames;
    // The file dialogs shown, in order: their filter as the dialog shows it and the name or
    // folder they propose.
    struct FileDialog {
        std::string filter;
        std::string initial;
    };
    std::vector<FileDialog> fileDialogs;
    // When set, these answer what the queues above leave unanswered: a message (given the
    // answers its buttons allow), a modal window, a file dialog, a colour or font choice.
    std::function<int(const std::string& text, const std::vector<int>& answers)> answerMessage;
    std::function<int(QDialog&)> answerDialog;
    std::function<std::optional<std::string>(bool save, const std::string& filter)> answerFile;
    std::function<std::optional<platform::TColor>(platform::TColor initial)> answerColor;
    QSize screen{1280, 1024};
    std::optional<int> terminated;

    QTemporaryDir home;
    TStartedProgram program;

private:
    platform::ScopedHooks hooks_;
};
