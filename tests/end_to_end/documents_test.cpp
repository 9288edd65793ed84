// A document saved, closed with New and opened again is the same document, drawn the same.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QListWidget>

#include "editor/functions_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/text_checksum.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"

namespace {

using DocumentsTest = ProgramTest;

TEST_F(DocumentsTest, SaveNewAndOpenGiveBackTheSameDocument) {
    ASSERT_TRUE(Start());
    // The start document with a function of the user's own, zoomed out, on a logarithmic x axis.
    TypeDefinition("F9(X)=X/2-1");
    DragLineToRow(program.windows->functionsForm->Auswahlliste->count() - 1, ItemList.Count());
    Main().UnZoom1->trigger();
    Main().Settings1->trigger();
    TSettingsForm& settings = *program.windows->settingsForm;
    Choose(*settings.RadioGroup4, 1);
    ASSERT_EQ(settings.GetGridId(), gtloglin);
    const std::vector<std::string> before = DocumentLines();
    const QImage picture = Main().Image1->Picture().copy();

    const std::string path = InHome("mine.fx");
    saveNames.push_back(path);
    Main().Speichern1->trigger();  // Save As
    Settle();
    ASSERT_TRUE(saveNames.empty()) << "Save As asked for no name";
    EXPECT_EQ(CurrentFileName, path);
    EXPECT_EQ(Main().windowTitle().toStdString(), "CurveWorkshop        " + path);
    platform::StringList lines;
    platform::LoadFromFile(lines, path);
    ASSERT_GT(lines.Count(), 2);
    EXPECT_EQ(lines[1], "1004");
    EXPECT_EQ(lines[lines.Count() - 1], std::to_string(StringListChecksum(lines, 1)));

    Main().Neu1->trigger();
    Settle();
    EXPECT_EQ(FunctionList.Count(), 0);
    EXPECT_EQ(ItemList.Count(), 0);
    EXPECT_NE(Main().Image1->Picture(), picture);
    Choose(*settings.RadioGroup4, 0);  // the file must bring its grid back

    // The grid is saved with the document, so its change is asked about.
    messageAnswer = platform::mrNo;
    openNames.push_back(path);
    Main().ffnen1->trigger();
    Settle();
    ASSERT_TRUE(openNames.empty()) << "Open asked for no name";
    EXPECT_EQ(DocumentLines(), before);
    EXPECT_TRUE(Main().Image1->Picture() == picture) << "the plot differs after opening";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(ShownStartsWith("Question 100"));
}

}  // namespace
