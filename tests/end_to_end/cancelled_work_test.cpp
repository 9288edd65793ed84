// Long work cancelled from its progress window, as the user presses Cancel: the document, its
// caption and mark, and the user's files stay as they were.
#include <gtest/gtest.h>

#include <QAction>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "end_to_end/program_fixture.h"
#include "model/globals.h"
#include "platform/hooks.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"

namespace {

class CancelledWorkTest : public ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // The fixture's answers, with Cancel pressed at the step of the work.
    static platform::Hooks CancelAtStep(std::uint64_t step) {
        // Starts from the fixture's own hooks and replaces only the progress answer: Look at every
        // step, and Cancel at the one whose done count equals step. For example, CancelAtStep(1)
        // cancels as soon as one step is reported done.
        platform::Hooks hooks = platform::TestHooks();
        hooks.progress = [step](const platform::ProgressState& state) {
            return state.done == step ? platform::ProgressAnswer::Cancel : platform::ProgressAnswer::Look;
        };
        return hooks;
    }

    std::string Example() const { return InstallFolder() + "Examples/powers.fx"; }
};

TEST_F(CancelledWorkTest, OpenAndDropCancelledKeepTheDocument) {
    const std::vector<std::string> before = DocumentLines();
    const QString caption = Main().windowTitle();
    {
        // The hooks hold only inside this block, so the Open and the drop are both cancelled while
        // the later drop runs with the fixture's own answers.
        const platform::ScopedHooks cancel(CancelAtStep(1));
        // The queued name is the answer to the Open dialog.
        openNames.push_back(Example());
        Main().ffnen1->trigger();
        Settle();
        Main().DropFiles({Example()});
        Settle();
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(DocumentLines(), before);
    EXPECT_EQ(Main().windowTitle(), caption);
    // The title ends with the file name after its last space. For example, "CurveWorkshop
    // /home/start.fx" gives "/home/start.fx", so the current name is still the one shown before.
    EXPECT_EQ(CurrentFileName, caption.toStdString().substr(caption.toStdString().rfind(' ') + 1));

    // The same drop without the cancelling hooks loads the example, so it was the cancel, not the
    // file, that kept the document.
    Main().DropFiles({Example()});
    Settle();
    EXPECT_NE(DocumentLines(), before);
    EXPECT_EQ(CurrentFileName, Example());
}

TEST_F(CancelledWorkTest, ACancelledValueTableLeavesTheUsersFileOfThatName) {
    const std::string table = InHome("F1.tfx");
    // A file of the user's own, under the name the value table will be saved as.
    std::ofstream(table, std::ios::binary) << "mine\r\n";
    {
        // Cancel partway through writing the table, after 100 steps.
        const platform::ScopedHooks cancel(CancelAtStep(100));
        saveNames.push_back(table);
        program.windows->legendeForm->SavetoFile1->trigger();
        Settle();
    }
    const auto content = [&table] {
        std::ifstream in(table, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The cancelled save must leave the user's bytes untouched, not a partial table.
    EXPECT_EQ(content(), "mine\r\n");
    EXPECT_TRUE(shown.empty()) << shown.front();

    saveNames.push_back(table);
    program.windows->legendeForm->SavetoFile1->trigger();
    Settle();
    // Uncancelled, the same save replaces the file with a table whose first line is
    // ";Wertetabelle" ended by CR LF.
    EXPECT_EQ(content().substr(0, 14), ";Wertetabelle\r");
}

}  // namespace
