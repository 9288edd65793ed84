/*
 * Starts the installed program for each test and swaps its platform hooks for scripted answers.
 * The constructor's hooks log every message and file dialog, then answer from the queues
 * (`dialogs`, `openNames`, `saveNames`) or from the optional answer callbacks, and otherwise fall
 * back to cancel or `messageAnswer`. The constructor also points HOME at a temporary folder before
 * any start. The helpers drive the windows through menu actions and simulated mouse and key input,
 * each followed by `Settle` so that queued events run. The remaining helpers read state back:
 * colour counts, document lines, visible sample points and the text of saved files.
 */
#include "program_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/message_window.h"
#include "editor/styles_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/number_text.h"
#include "platform/panel.h"
#include "platform/qt_colors.h"
#include "platform/radio_group.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "shell/about_box.h"
#include "shell/main_form.h"
#include "shell/settings_form.h"
#include "support/plot_pictures.h"
#include "views/plot_image.h"
#include "views/plot_window.h"

namespace {

// Takes the front name off the queue; an empty queue yields nullopt, which the file hooks return
// unchanged as a dialog given no file.
std::optional<std::string> Next(std::deque<std::string>& names) {
    if (names.empty()) return std::nullopt;
    std::string name = names.front();
    names.pop_front();
    return name;
}

// Reads the button set from whichever panel is visible, checking the three-button panel first;
// with neither panel shown only OK is offered.
std::vector<int> Answers(const TMeldungsForm& message) {
    if (!message.Pa_yesnocancel->isHidden()) return {platform::mrYes, platform::mrNo, platform::mrCancel};
    if (!message.Pa_yesno->isHidden()) return {platform::mrYes, platform::mrNo};
    return {platform::mrOk};
}

// Any button set not listed here, plain OK included, offers only `mrOk`.
std::vector<int> Answers(platform::MessageButtons buttons) {
    switch (buttons) {
        case platform::MessageButtons::YesNo:
            return {platform::mrYes, platform::mrNo};
        case platform::MessageButtons::YesNoCancel:
            return {platform::mrYes, platform::mrNo, platform::mrCancel};
        case platform::MessageButtons::OkCancel:
            return {platform::mrOk, platform::mrCancel};
        default:
            return {platform::mrOk};
    }
}

}  // namespace

ProgramTest::ProgramTest()
    : hooks_(platform::Hooks{
          .modal =
              [this](QDialog& dialog) {
                  // Messages that arrive as a modal message form are logged by their label text,
                  // like direct message requests, so `shown` keeps both kinds in the order they
                  // appeared.
                  if (auto* message = dynamic_cast<TMeldungsForm*>(&dialog)) {
                      shown.push_back(message->Label1->text().toStdString());
                      return answerMessage ? answerMessage(shown.back(), Answers(*message)) : messageAnswer;
                  }
                  // The handler is taken off the queue before it runs, so a dialog that the
                  // handler itself opens is given the next queued handler rather than the same one
                  // again.
                  if (dialogs.empty()) return answerDialog ? answerDialog(dialog) : int(platform::mrCancel);
                  auto handle = std::move(dialogs.front());
                  dialogs.pop_front();
                  return handle(dialog);
              },
          .message =
              [this](const platform::MessageRequest& request) {
                  shown.push_back(request.text);
                  return answerMessage ? answerMessage(request.text, Answers(request.buttons)) : messageAnswer;
              },
          .openFile =
              [this](const std::string&, const std::string& filter, const std::string& initial) {
                  fileDialogs.push_back({filter, initial});
                  // A queued name always wins; `answerFile` is asked only once the queue is empty.
                  // Each dialog is logged in `fileDialogs` before it is answered, even when it
                  // ends up cancelled.
                  if (openNames.empty() && answerFile) return answerFile(false, filter);
                  return Next(openNames);
              },
          .saveFile =
              [this](const std::string&, const std::string& filter, const std::string& initial) {
                  fileDialogs.push_back({filter, initial});
                  if (saveNames.empty() && answerFile) return answerFile(true, filter);
                  return Next(saveNames);
              },
          .chooseColor =
              [this](platform::TColor initial) {
                  // Without `answerColor` the colour choice is cancelled; the font choice is
                  // always cancelled, and `terminate` only records the exit code.
                  return answerColor ? answerColor(initial) : std::optional<platform::TColor>{};
              },
          .chooseFont = [](const platform::TFont&) { return std::optional<platform::TFont>{}; },
          .screenSize = [this] { return screen; },
          .terminate = [this](int code) { terminated = code; },
          .shellOpen = [](const std::string&) { return true; },
      }) {
    // Set before any `Start`, so the program looks for its user folder (see `UserFolder`) inside
    // the temporary home.
    qputenv("HOME", home.path().toUtf8());
}

ProgramTest::~ProgramTest() {
    program.windows.reset();
    // An about box frees itself when its fade ends, through an event loop the tests do not run.
    // Found first: a box takes its fading picture, another window, with it.
    std::vector<TTMyAbout*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<TTMyAbout*>(window)) boxes.push_back(box);
    for (TTMyAbout* box : boxes) delete box;
}

// Settles after start-up so that events it posted have run before the test checks anything; the
// result is false when start-up left no windows.
bool ProgramTest::Start(const std::vector<std::string>& parameters) {
    program = StartProgram("curveworkshop", parameters);
    Settle();
    return program.windows != nullptr;
}

TMainForm& ProgramTest::Main() const { return *program.windows->mainForm; }

// The modal hook stands in for running the dialog, so the handler shows it and calls its
// activation handler by hand before clicking OK; the value returned is whatever result that click
// set.
int ProgramTest::PlainOkInStyleDialog(QDialog& dialog) {
    auto& styles = dynamic_cast<TStylesForm&>(dialog);
    styles.show();
    styles.FormActivate();
    QTest::mouseClick(styles.okbtn, Qt::LeftButton);
    styles.hide();
    return styles.result();
}

// Runs three passes, so an event posted while one pass runs still gets up to two more passes;
// longer chains of posted events may be left pending.
void ProgramTest::Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool ProgramTest::ShowsColorAt(const TGenericForm& window, platform::TColor color, Extended x, Extended y) {
    return ShowsColorNear(window, color, x, y);
}

// Compares colours exactly, so blended shades near the colour are not counted.
int ProgramTest::CountColor(const TGenericForm& window, platform::TColor color) {
    const QImage& picture = window.Image1->Picture();
    const QColor wanted = platform::ToQColor(color);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == wanted) ++count;
    return count;
}

std::string ProgramTest::UserFolder() const {
    return home.path().toStdString() + "/.local/share/CurveWorkshop/";
}
std::string ProgramTest::InstallFolder() const { return CW_INSTALL_PREFIX "/share/curveworkshop/"; }
std::string ProgramTest::InHome(const std::string& name) const {
    return home.path().toStdString() + "/" + name;
}

// Queues the name for the save hook and then triggers the save action; if the program asks for no
// name, the path stays queued for the next save dialog.
std::string ProgramTest::SaveAs(const std::string& name) {
    const std::string path = InHome(name);
    saveNames.push_back(path);
    Main().Speichern1->trigger();
    Settle();
    return FileText(path);
}

void ProgramTest::Open(const std::string& path) {
    openNames.push_back(path);
    Main().ffnen1->trigger();
    Settle();
}

// A missing file yields an empty string instead of a load attempt, so a save that wrote nothing
// compares as empty.
std::string ProgramTest::FileText(const std::string& path) {
    platform::StringList lines;
    if (!QFile::exists(QString::fromStdString(path))) return {};
    platform::LoadFromFile(lines, path);
    return lines.Text();
}

// `rfind` from position 0 matches only at the start of the text, which makes it a prefix test.
bool ProgramTest::ShownStartsWith(const std::string& start) const {
    for (const std::string& text : shown)
        if (text.rfind(start, 0) == 0) return true;
    return false;
}

// Clears the line first so that earlier text does not end up in front of the new definition.
void ProgramTest::TypeDefinition(const std::string& definition) {
    QLineEdit& input = *program.windows->functionsForm->ed_EingabeFunktion;
    input.clear();
    QTest::keyClicks(&input, QString::fromStdString(definition));
    QTest::keyClick(&input, Qt::Key_Return);
    Settle();
}

// Calls the grid's drag-over and drop handlers directly, without a real drag; if drag-over
// refuses, the `ASSERT` ends the test before any drop.
void ProgramTest::DragLineToRow(int line, int row) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    editor.show();
    QListWidget& list = *editor.Auswahlliste;
    ASSERT_LT(line, list.count());
    // The press that starts a drag picks the line.
    const QPoint at = list.visualItemRect(list.item(line)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(editor.DrawGrid1DragOver(&list, kFirstFunctionCol, row));
    editor.DrawGrid1DragDrop(&list, kFirstFunctionCol, row);
    Settle();
}

// Takes `count` evenly spaced interior samples and leaves out both ends: with x from -10 to 10 and
// `count` 9 the step is 20/10 = 2, giving x = -8, -6, …, 8. Only points strictly inside the y
// range are kept.
std::vector<std::pair<Extended, Extended>> ProgramTest::VisiblePoints(Extended (*f)(Extended),
                                                                      int count) const {
    const TMainForm& main = Main();
    std::vector<std::pair<Extended, Extended>> points;
    for (int i = 1; i <= count; ++i) {
        const Extended x = main.xmin + (main.xmax - main.xmin) * i / (count + 1);
        const Extended y = f(x);
        if (y > main.ymin && y < main.ymax) points.emplace_back(x, y);
    }
    return points;
}

// Lists functions, then items, then parameters, then one grid line, with numbers formatted by
// `FormatGeneral`, so that two documents compare line by line.
std::vector<std::string> ProgramTest::DocumentLines() const {
    std::vector<std::string> lines;
    auto number = [](Extended value) { return platform::FormatGeneral(value); };
    for (const auto& f : FunctionList)
        lines.push_back("function " + f->InputString() + " colour " + std::to_string(f->Linienfarbe()));
    for (const auto& item : ItemList) {
        std::string line = "item kind " + std::to_string(item->fkttyp()) + " colour " +
                           std::to_string(item->Color) + " shown " + std::to_string(item->Darstellung) +
                           " samples " + std::to_string(item->n());
        if (item->Funktion1) line += " " + item->Funktion1->InputString();
        if (item->Funktion2) line += " / " + item->Funktion2->InputString();
        lines.push_back(line);
    }
    for (const auto& p : ParameterList) {
        std::string line = "parameter " + p->ParameterName() + " =";
        for (int i = 0; i < p->Anzahl_ParameterWerte_for_specific_Parametername(); ++i)
            line += " " + number(ParameterList.getParameterWert(p->ParameterName(), i));
        lines.push_back(line);
    }
    const TMainForm& main = Main();
    lines.push_back("grid " + std::to_string(CurrentGridId()) + " x " + number(main.xmin) + ".." +
                    number(main.xmax) + " y " + number(main.ymin) + ".." + number(main.ymax));
    return lines;
}

// `index` counts the radio buttons in the order `findChildren` returns them; an index out of range
// fails the test through the `ASSERT`.
void ProgramTest::Choose(platform::RadioGroup& group, int index) {
    const auto buttons = group.findChildren<QRadioButton*>();
    ASSERT_LT(index, buttons.size());
    // On its round mark: a button wider than its text takes no click beside the text.
    QRadioButton& button = *buttons[index];
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect mark = button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
    QTest::mouseClick(&button, Qt::LeftButton, {}, mark.center());
    Settle();
}
