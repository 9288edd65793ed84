// Every way to an empty document leaves the program as a start on an empty document leaves it:
// nothing of the document before stays in the lists, the windows or the animation.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "editor/animate_form.h"
#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/shared_declarations.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/reference_chooser.h"
#include "shell/settings_form.h"
#include "views/animation_resume_hook.h"

namespace {

std::string Flag(bool value) { return value ? "yes" : "no"; }

class FreshDocumentTest : public ProgramTest {
protected:
    // What the program keeps of its document, in its lists and its windows. The file name and
    // the view are left out: each way names its document and keeps or reads a view.
    std::vector<std::string> ProgramWideState() const {
        const TProgramWindows& w = *program.windows;
        std::string declarations;
        for (const std::string& line : SharedDeclarations().Functions().Lines()) declarations += line + ";";
        return {
            "functions " + std::to_string(FunctionList.Count()),
            "items " + std::to_string(ItemList.Count()),
            "parameters " + std::to_string(ParameterList.Count()),
            "parsers " + std::to_string(ParserList.Count()),
            "declaration lines " + declarations,
            "current item " + Flag(CurrentItem != nullptr),
            "current function " + Flag(CurrentFunktion != nullptr),
            "current parsers " + Flag(CurrentParser != nullptr || CurrentParser2 != nullptr),
            "inspected " +
                std::to_string(InspectVariables.Count() + InspectParams.Count() + InspectFunctions.Count()),
            "changed " + Flag(DocumentChanged),
            "valid functions " + std::to_string(w.mainForm->Valid_Functions_list.size()),
            "selection list " + std::to_string(w.functionsForm->Auswahlliste->count()),
            "input line " + w.functionsForm->ed_EingabeFunktion->text().toStdString(),
            "item grid rows " + std::to_string(w.functionsForm->DrawGrid1->RowCount()),
            "editor enabled " + Flag(w.functionsForm->isEnabled()),
            "animate button " + Flag(w.functionsForm->Button3->isVisibleTo(w.functionsForm.get())),
            "tree nodes " + std::to_string(w.treeviewForm->treeview1->topLevelItemCount()),
            "legend entries " + std::to_string(w.legendeForm->Displayliste->count()),
            "legend status " + w.legendeForm->StatusBar1Panel->text().toStdString(),
            "reference choices " + std::to_string(w.settingsForm->ComboBox1->count()),
            "animation window " + Flag(w.animateForm->isVisible()),
            "animation running " + Flag(w.animateForm->AnimateTimer->isActive()),
            "resume hook " + Flag(MouseHookHandle != nullptr),
        };
    }

    // Starts on a document without functions, saved by the program itself; its file.
    std::string StartOnEmptyDocument() {
        // Start runs without parameters; New followed by Save As then writes a document without
        // functions to a file in the home folder.
        EXPECT_TRUE(Start());
        Main().Neu1->trigger();
        const std::string path = InHome("empty.fx");
        // Gives the Save As dialog its name; the check after Settle proves the dialog took it from
        // saveNames.
        saveNames.push_back(path);
        Main().Speichern1->trigger();  // Save As
        Settle();
        EXPECT_TRUE(saveNames.empty()) << "Save As asked for no name";
        // The state the tests call fresh is therefore that of a program started with this saved
        // file as its parameter.
        Restart({path});
        return path;
    }

    void Restart(const std::vector<std::string>& parameters) {
        // The old windows are destroyed before Start builds new ones, so nothing shown or running
        // in them carries into the restart.
        program.windows.reset();
        EXPECT_TRUE(Start(parameters));
    }

    // A family of curves being animated, its legend entry clicked, and the document changed.
    void AnimateAFamily() {
        // G takes the parameter A; its line is dropped on the row just past the last item, so the
        // program now holds more items than at the fresh start.
        TypeDefinition("G(X)=A*X");
        DragLineToRow(0, ItemList.Count());
        TFunctionsForm& editor = *program.windows->functionsForm;
        ASSERT_TRUE(editor.Button3->isVisible()) << "no Animate button right after the drop";
        TLegendeForm& legend = *program.windows->legendeForm;
        legend.show();
        Settle();
        QListWidget& entries = *legend.Displayliste;
        ASSERT_EQ(entries.count(), 1);
        // Clicks the centre of the first entry's rectangle, as a user would; the status panel then
        // reads G(X), which shows the click selected the entry.
        QTest::mouseClick(entries.viewport(), Qt::LeftButton, {},
                          entries.visualItemRect(entries.item(0)).center());
        ASSERT_EQ(legend.StatusBar1Panel->text(), "G(X)");
        // The Animate button opens the animation and the play call starts it, so the animation
        // window and its timer are among the things each way must clear.
        QTest::mouseClick(editor.Button3, Qt::LeftButton);
        program.windows->animateForm->AniPlayright_btnClick();
        Settle();
        ASSERT_TRUE(DocumentChanged);
        // Answers No when the changed document is about to be left, so no way saves it and the
        // empty file on disk stays empty.
        messageAnswer = platform::mrNo;  // the changes are not saved
    }
};

// Each way runs after the same AnimateAFamily setup; the ASSERT_NE proves the setup changed the
// state, so a passing EXPECT_EQ means the way itself cleared it.
TEST_F(FreshDocumentTest, NewOpenAndADropLeaveWhatAFreshStartLeaves) {
    const std::string empty = StartOnEmptyDocument();
    const std::vector<std::string> fresh = ProgramWideState();
    struct Way {
        const char* name;
        std::function<void()> go;
    };
    // Open and the drop both load the file the fixture saved, so each of the three ways should end
    // in the same state as the fresh start.
    const Way ways[] = {
        {"New", [this] { Main().Neu1->trigger(); }},
        {"Open",
         [&] {
             // The Open dialog takes its answer from openNames.
             openNames.push_back(empty);
             Main().ffnen1->trigger();
         }},
        {"a dropped file", [&] { Main().DropFiles({empty}); }},
    };
    // All ways run in one program, one after another; each starts from the state the previous way
    // left, so a way that fails also changes what the next way starts from.
    for (const Way& way : ways) {
        AnimateAFamily();
        ASSERT_NE(ProgramWideState(), fresh);
        way.go();
        Settle();
        EXPECT_EQ(ProgramWideState(), fresh) << "after " << way.name;
    }
}

TEST_F(FreshDocumentTest, AStartDocumentThatCannotBeReadLeavesWhatAFreshStartLeaves) {
    StartOnEmptyDocument();
    const std::vector<std::string> fresh = ProgramWideState();
    const std::string damaged = InHome("damaged.fx");
    platform::StringList lines;
    // These three lines are not a document the program can read at start; the test checks only
    // that it reports ERROR 16 and then ends in the fresh state.
    lines.Add("CurveWorkshop        ");
    lines.Add("1004");
    lines.Add("no more");
    platform::SaveToFile(lines, damaged);
    // Emptied so that only messages shown during the restart are checked.
    shown.clear();
    Restart({damaged});
    EXPECT_TRUE(ShownStartsWith("ERROR 16 ")) << "the damaged document went unmentioned";
    EXPECT_EQ(ProgramWideState(), fresh);
}

}  // namespace
