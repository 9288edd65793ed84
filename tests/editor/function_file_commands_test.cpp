/*
 * Tests the function editor's file commands: Save and Save As, Open with its handling of changed,
 * foreign, altered, unreadable or cancelled files, and a save-and-reopen round trip. The fixture
 * installs platform hooks that answer modal messages, message boxes and file dialogs from its
 * fields (answer, openAnswer, saveAnswer) and record them in shown and dialogs, which each test
 * compares with what it expects. Each test works in its own temporary folder, created in the
 * constructor and removed in the destructor, and the global form pointers are set before any
 * command runs and cleared afterward. Definitions are entered through handleinput with the Enter
 * key.
 */
#include "editor/function_file_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/functions_form.h"
#include "editor/message_window.h"
#include "model/document_fixture.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/shared_declarations.h"
#include "platform/folders.h"
#include "platform/hooks.h"
#include "platform/text_file.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"

namespace {

using Lines = std::vector<std::string>;

// The main window with its function editor, grid settings and overview on an empty document;
// file dialogs and catalogue messages are answered here and recorded.
class FunctionFileCommandsTest : public DocumentTest {
protected:
    FunctionFileCommandsTest()
        : hooks_(platform::Hooks{
              .modal =
                  [this](QDialog& dialog) {
                      // dynamic_cast to a reference throws std::bad_cast if the modal dialog is
                      // not a TMeldungsForm, so any other modal dialog fails the test.
                      const std::string text =
                          dynamic_cast<TMeldungsForm&>(dialog).Label1->text().toStdString();
                      // Keeps the text up to its second space: find(' ') gives the first space,
                      // and the next find starts one past it. For example, "Question 100 ..." is
                      // recorded as "Question 100". With no second space, find returns npos and
                      // the whole text is kept.
                      shown.push_back(text.substr(0, text.find(' ', text.find(' ') + 1)));
                      // The test picks the button through answer, e.g. mrCancel, mrNo or mrYes in
                      // OpenAsksToSaveAChangedDocumentFirst.
                      return answer;
                  },
              .message =
                  [this](const platform::MessageRequest& request) {
                      shown.push_back(request.text);
                      // Every message box is answered with 1 and its text recorded whole.
                      return 1;
                  },
              .openFile =
                  [this](const std::string&, const std::string& filter, const std::string& initial) {
                      dialogs.push_back("open " + filter + " in " + initial);
                      // An empty openAnswer is the dialog's answer when no file is chosen.
                      return openAnswer;
                  },
              .saveFile =
                  [this](const std::string&, const std::string& filter, const std::string& initial) {
                      dialogs.push_back("save " + filter + " as " + initial);
                      // With an empty saveAnswer nothing is written, as the "save as cancelled"
                      // case checks.
                      return saveAnswer;
                  }}) {
        ErrorNumber = 0;
        ProgramFolder = "/opt/cw/";
        MainForm = &mainForm;
        MainView = &mainForm;
        FunctionsForm = &editor;
        SettingsForm = &settings;
        PreviewForm = &preview;
        InstallFunctionFileRequests();
        std::filesystem::create_directories(folder);
        // A named document in the test folder, so a plain Save writes there without asking.
        CurrentFileName = Path("doc.fx");
        saveItem.setObjectName("SpeichernAls1");
    }
    ~FunctionFileCommandsTest() override {
        // Parsers are cleared and CurrentParser reset in the destructor so that no pointer into
        // the cleared list is left for the next test.
        ParserList.Clear();
        CurrentParser = nullptr;
        PreviewForm = nullptr;
        SettingsForm = nullptr;
        FunctionsForm = nullptr;
        MainView = nullptr;
        MainForm = nullptr;
        // Removes everything the test wrote, including files the open tests created.
        std::filesystem::remove_all(folder);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    void Type(const std::string& definition) {
        // handleinput takes the key by reference and may change it, so it must be passed as a
        // variable.
        char Key = TFunctionsForm::Enter;
        editor.handleinput(definition, Key);
    }
    // The document "doc.fx" with G(X)=X, saved as it is; nothing shown yet.
    void OpenOneFunctionUnchanged() {
        ParameterList.Clear();
        ItemList.Clear();
        FunctionList.Clear();
        SharedDeclarations().Functions().Clear();
        Type("G(X)=X");
        // Entering a new function marks the document changed; the mark is cleared here so it
        // stands as saved and unchanged.
        mainForm.SetFileChanged(false);
        CurrentFileName = Path("doc.fx");
        // Drops any message from the entry above, so a test sees only what its own command shows.
        shown.clear();
    }
    Lines SelectionList() const {
        Lines lines;
        for (int i = 0; i < editor.Auswahlliste->count(); ++i)
            lines.push_back(editor.Auswahlliste->item(i)->text().toStdString());
        return lines;
    }

    TMainForm mainForm;
    TFunctionsForm editor;
    TSettingsForm settings;
    TPreviewForm preview;
    QAction saveItem;
    // The folder name joins the run's random seed and the test name, so each test and each seeded
    // run uses its own folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("fxcmd_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // mrOk unless a test sets another answer.
    int answer = platform::mrOk;
    std::optional<std::string> openAnswer;
    std::optional<std::string> saveAnswer;
    Lines shown;
    Lines dialogs;

private:
    // Declared last, so it is built after the forms and fields its lambdas use and destroyed
    // before them.
    platform::ScopedHooks hooks_;
};

// Save As offers the document's own name; an untitled document is offered "test.fx" among the
// user's documents.
std::string SaveDialog(const std::string& proposed) {
    // An untitled document (empty name) is offered "test.fx" in the documents folder; otherwise
    // its own name.
    return "save Functionfile *.fx (*.fx);;All *.* (*) as " +
           (proposed.empty() ? platform::DocumentsDir() + "test.fx" : proposed);
}
// The initial folder is ProgramFolder ("/opt/cw/") followed by "Examples".
const std::string kOpenDialog =
    "open  Functionfiles (*.fx);;Configurationfiles (*.cwf);;All Files (*) in /opt/cw/Examples";

// The dialog appears only for Save As or an untitled document; after a written save the file
// exists, the name is the written path, the changed mark is cleared and the title shows the path.
TEST_F(FunctionFileCommandsTest, SaveAsksForANameOnlyForSaveAsAndForAnUntitledDocument) {
    struct Case {
        const char* what;
        bool saveAs;
        std::string fileName;
        std::optional<std::string> chosen;
        std::string written;
    };
    const Case cases[] = {
        {"save", false, Path("doc.fx"), std::nullopt, Path("doc.fx")},
        {"save after new", false, "", Path("named"), Path("named.fx")},
        {"save as", true, Path("doc.fx"), Path("other.fx"), Path("other.fx")},
        {"save as cancelled", true, Path("doc.fx"), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        dialogs.clear();
        CurrentFileName = c.fileName;
        saveAnswer = c.chosen;
        mainForm.SetFileChanged(true);

        // The main form as sender selects Save As; saveItem selects a plain save.
        editor.Speichern1Click(c.saveAs ? static_cast<QObject*>(&mainForm) : &saveItem);

        // A plain save of a named document goes straight to the file; an untitled one still needs
        // a name.
        const bool asked = c.saveAs || c.fileName.empty();
        EXPECT_EQ(dialogs, asked ? Lines{SaveDialog(c.fileName)} : Lines{});
        // An empty written path means nothing was saved: the folder stays empty, and the old name
        // and changed mark remain.
        if (c.written.empty()) {
            EXPECT_TRUE(std::filesystem::is_empty(folder));
            EXPECT_EQ(CurrentFileName, c.fileName);
            EXPECT_TRUE(mainForm.FileChanged());
        } else {
            EXPECT_TRUE(std::filesystem::exists(c.written));
            EXPECT_EQ(CurrentFileName, c.written);
            EXPECT_FALSE(mainForm.FileChanged());
            EXPECT_EQ(mainForm.windowTitle().toStdString(), "CurveWorkshop        " + c.written);
        }
    }
}

TEST_F(FunctionFileCommandsTest, FailedSaveAsKeepsTheNameAndTheChangedMark) {
    // The folder "missing" does not exist, so the write fails.
    saveAnswer = Path("missing/new.fx");
    mainForm.SetFileChanged(true);
    // The error propagates out of Speichern1Click, yet the name and changed mark must stay as
    // before.
    EXPECT_THROW(editor.Speichern1Click(&mainForm), platform::EFileError);
    EXPECT_EQ(CurrentFileName, Path("doc.fx"));
    EXPECT_TRUE(mainForm.FileChanged());
}

TEST_F(FunctionFileCommandsTest, OpenTakesTheFileByItsExtension) {
    Type("F1(X)=X*2");
    CurrentFileName = Path("doc.fx");
    // Saves the one-function document under an upper-case extension, which Open must still accept.
    savefunctionfile(Path("other.FX"));
    platform::WriteTextFile(Path("old.fx"), "CurveWorkshop        \r\n1003\r\n*****\r\n0\r\n");
    platform::WriteTextFile(Path("layout.cwf"), "");
    platform::WriteTextFile(Path("notes.txt"), "");
    // A character changed without the checksum: opened all the same, and the user is told.
    platform::StringList changed;
    platform::LoadFromFile(changed, Path("other.FX"));
    // Replaces the third line of a copy of the saved file; that copy is expected to open with
    // ERROR 16 and show the new definition.
    changed.Put(2, "F1(X)=X*3");
    platform::SaveToFile(changed, Path("changed.fx"));
    // A directory named like a function file, which Open must report as unreadable.
    std::filesystem::create_directories(Path("folder.fx"));
    struct Case {
        std::string file;
        Lines messages;
        std::string currentFileName;
        Lines selection;
    };
    // A .txt file and the hand-written old.fx are refused with ERROR 36; a .cwf file opens nothing
    // and says nothing; in each refusal the document keeps doc.fx and G(X)=X.
    const Case cases[] = {
        {Path("notes.txt"), {"ERROR 36"}, Path("doc.fx"), {"G(X)=X"}},
        {Path("old.fx"), {"ERROR 36"}, Path("doc.fx"), {"G(X)=X"}},
        {Path("layout.cwf"), {}, Path("doc.fx"), {"G(X)=X"}},
        {Path("other.FX"), {}, Path("other.FX"), {"F1(X)=X*2"}},
        {Path("changed.fx"), {"ERROR 16"}, Path("changed.fx"), {"F1(X)=X*3"}},
        {Path("folder.fx"),
         {"Cannot read file \"" + Path("folder.fx") + "\". Is a directory."},
         Path("doc.fx"),
         {"G(X)=X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        OpenOneFunctionUnchanged();
        dialogs.clear();
        ErrorNumber = 0;
        openAnswer = c.file;

        editor.Laden1Click(&mainForm);

        EXPECT_EQ(dialogs, Lines{kOpenDialog});
        EXPECT_EQ(shown, c.messages);
        // Each problem is shown as a message, never left in ErrorNumber.
        EXPECT_EQ(ErrorNumber, 0);
        EXPECT_EQ(CurrentFileName, c.currentFileName);
        EXPECT_EQ(SelectionList(), c.selection);
    }
}

TEST_F(FunctionFileCommandsTest, OpenAsksToSaveAChangedDocumentFirst) {
    struct Case {
        int answer;
        bool saved;
        bool opened;
    };
    const Case cases[] = {
        {platform::mrCancel, false, false}, {platform::mrNo, false, true}, {platform::mrYes, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Removes doc.fx so its existence afterwards tells whether the Yes answer saved it.
        std::filesystem::remove(Path("doc.fx"));
        mainForm.SetFileChanged(true);
        answer = c.answer;
        shown.clear();
        dialogs.clear();
        // The open dialog chooses nothing, so only the question and the dialog itself are checked.
        openAnswer = std::nullopt;

        editor.Laden1Click(&mainForm);

        // Every answer is preceded by exactly one question; Cancel stops before the open dialog,
        // No opens without saving, Yes saves first.
        EXPECT_EQ(shown, Lines{"Question 100"});
        EXPECT_EQ(std::filesystem::exists(Path("doc.fx")), c.saved);
        EXPECT_EQ(dialogs, c.opened ? Lines{kOpenDialog} : Lines{});
    }
}

// Cancel pressed at any step of an open: while the file is being read the open document stays
// as it was, named and unmarked, and nothing is reported; once the old document is gone the
// open runs to its end. Never a mix of both.
TEST_F(FunctionFileCommandsTest, ACancelledOpenKeepsTheDocumentTheUserHad) {
    const Lines opened = {"F1(X)=X*2", "F2(X)=F1(X)+1", "F3(X)=F2(X)*X"};
    for (const std::string& definition : opened) Type(definition);
    savefunctionfile(Path("other.fx"));
    // Opens other.fx over the one-function document, cancelling at the step-th progress report
    // (counted from 1) and recording whether each report offered Cancel.
    const auto openWithCancelAt = [&](std::uint64_t step) {
        OpenOneFunctionUnchanged();
        openAnswer = Path("other.fx");
        std::vector<bool> cancellable;
        platform::Hooks answers = platform::TestHooks();
        answers.progress = [&](const platform::ProgressState& state) {
            EXPECT_EQ(state.label, "Opening the document");
            cancellable.push_back(state.cancellable);
            // With step 0 the count never matches, because it is at least 1 after each push, so
            // the whole file is read.
            return cancellable.size() == step ? platform::ProgressAnswer::Cancel : platform::ProgressAnswer::GoOn;
        };
        const platform::ScopedHooks hooks(answers);
        // Laden1Click reports whether the file was read; a cancelled read returns false.
        const bool read = editor.Laden1Click(&mainForm);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(ErrorNumber, 0);
        EXPECT_FALSE(mainForm.FileChanged());
        return std::make_pair(read, cancellable);
    };
    const auto [readWhole, steps] = openWithCancelAt(0);
    ASSERT_TRUE(readWhole);
    // At least one progress report per definition in the file.
    ASSERT_GE(steps.size(), opened.size());
    ASSERT_TRUE(steps.front());
    for (std::uint64_t step = 1; step <= steps.size(); ++step) {
        SCOPED_TRACE(step);
        // Whether a step offered Cancel in the uncancelled run decides the outcome: a cancellable
        // step keeps G(X)=X and doc.fx, any later step ends with all three functions and other.fx.
        const bool kept = steps[step - 1];
        EXPECT_EQ(openWithCancelAt(step).first, !kept);
        EXPECT_EQ(SelectionList(), kept ? Lines{"G(X)=X"} : opened);
        EXPECT_EQ(CurrentFileName, Path(kept ? "doc.fx" : "other.fx"));
        EXPECT_EQ(FunctionList.Count(), kept ? 1 : 3);
    }
}

// An older document may hold definitions the input now refuses: they open invalid, and the
// user is told why as the input would have said it.
TEST_F(FunctionFileCommandsTest, OpenSaysWhyAnOldDefinitionCannotDraw) {
    const std::string sideBySide =
        "Values stand side by side without an operator between them: write * to multiply, and '.' as the "
        "decimal point.";
    struct Case {
        std::string term;
        std::string cause;
    } cases[] = {
        {"LOG(X)", "LOG takes two arguments: LOG(base;x)"},
        {"2,5*LOG(X)", sideBySide},
        {"(X+1)(X-1)*LOG(X)", sideBySide},
        {"IF(X>0;1)", "IF takes three arguments: IF(condition;then;else)"},
        {"SQRT(X;)", "SQRT takes one argument: SQRT(x)"},
        {"3!+0*X",
         "'!' is NOT and stands only in front of its value, at the start of the term; the factorial "
         "is FAC(x)."},
        {"X+(,)", "A value is missing: empty parentheses, or ';' or ',' with nothing beside it."},
        {"X%G(X)", "G cannot be called behind '%': put the call in parentheses, as %(G(x))."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        ParameterList.Clear();
        ItemList.Clear();
        FunctionList.Clear();
        SharedDeclarations().Functions().Clear();
        for (const std::string& definition : {std::string("G(X)=X"), "F(X)=" + c.term}) {
            // Functions are built directly and marked valid, so the file holds definitions the
            // input line would refuse.
            auto f = std::make_shared<TFunktion>();
            f->SetFunktionsname(definition.substr(0, 1));
            f->SetVariable("X");
            // substr(0, 1) is the one-letter name and substr(5) the term after the five characters
            // of "F(X)=".
            f->SetTerm(definition.substr(5));
            f->SetInputString(definition);
            f->SetFunktion_Valid(true);
            f->SetnFu(200);
            FunctionList.Add(f);
        }
        platform::StringList lines;
        // DocumentView{} is passed as is, with no settings of its own.
        WriteFunctionFileLines(lines, DocumentView{});
        platform::SaveToFile(lines, Path("old.fx"));
        FunctionList.Clear();
        mainForm.SetFileChanged(false);
        shown.clear();
        openAnswer = Path("old.fx");

        editor.Laden1Click(&mainForm);

        const auto f = TFunktion::FindFunctionByName("F");
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->Funktion_Valid());
        // The message names the function by its Leftname twice and adds the same cause the input
        // line gives for that term.
        EXPECT_EQ(shown, Lines{"A function turned invalid: " + f->Leftname() + ".\r\n" + f->Leftname() +
                               ": " + c.cause});
    }
}

TEST_F(FunctionFileCommandsTest, SavedDocumentReopensWithTheSameCurves) {
    mainForm.Panel1->resize(400, 300);
    mainForm.Image1->SetPictureSize(400, 300);
    // Grid, scale mode and the range 1..5 are set before saving so the reopen can be checked to
    // restore them.
    CurrentViewState().gridId = gtlinlog;
    CurrentViewState().scalemode = stglobal;
    mainForm.phimin = 1;
    mainForm.phimax = 5;
    settings.setphiminphimax();
    Type("F1(X)=X*A");
    Type("F2(X)=F1(X)+1");
    auto item = std::make_unique<TFktItem>();
    item->Funktion1 = FunctionList[1];
    item->Darstellung = item->Item_Valid = item->active = true;
    // One field list per parameter value, for both m and p lists, sized from F2's parameter count.
    item->FeldlistenListeanpassen(item->FeldListenListem, FunctionList[1]->getParameterCount());
    item->FeldlistenListeanpassen(item->FeldListenListep, FunctionList[1]->getParameterCount());
    item->SetN(50);
    CurrentItem = item.get();
    ItemList.Add(std::move(item));
    mainForm.Ready = mainForm.Valid = true;
    mainForm.FormReCalc();
    const auto samples = [] {
        std::vector<Extended> ys;
        for (int list = 0; list < ItemList[0]->FeldListenListem.Count(); ++list)
            for (const TFeldfty& point : ItemList[0]->FeldListenListem[list].ExplicitSamples())
                ys.push_back(point.y);
        return ys;
    };
    const std::vector<Extended> before = samples();
    // Five lists of 50 samples each.
    ASSERT_EQ(before.size(), 5u * 50u);
    // before[49] is the last sample of the first list: F2(5) = 5*1+1 = 6.
    EXPECT_EQ(before[49], 6);  // F2(5) for the first value of A, 1

    // A plain save to doc.fx, the fixture's current name.
    editor.Speichern1Click(&saveItem);
    ItemList.Clear();
    FunctionList.Clear();
    ParameterList.Clear();
    SharedDeclarations().Functions().Clear();
    // Grid, scale mode, range end and ready flags are changed after saving, so the checks below
    // pass only if Open restores them from the file.
    CurrentViewState().gridId = gtlinlin;
    CurrentViewState().scalemode = stuser;
    mainForm.phimax = 9;
    mainForm.Ready = mainForm.Valid = false;
    openAnswer = Path("doc.fx");

    editor.Laden1Click(&mainForm);

    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(SelectionList(), (Lines{"F1(X)=X*A", "F2(X)=F1(X)+1"}));
    EXPECT_EQ(settings.GetGridId(), gtlinlog);
    EXPECT_EQ(preview.scalemode(), stglobal);
    EXPECT_EQ(settings.editphimax->text(), "5");
    EXPECT_TRUE(SettingsFormFilled);
    EXPECT_TRUE(mainForm.Ready && mainForm.Valid);
    // After opening, the input line holds the file's last definition.
    EXPECT_EQ(editor.ed_EingabeFunktion->text(), "F2(X)=F1(X)+1");
    // The reopened document must recompute exactly the samples computed before saving.
    EXPECT_EQ(samples(), before);
}

}  // namespace
