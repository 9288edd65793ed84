// A document saved, closed with New and opened again is the same document, drawn the same.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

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

// The view comes back as it was saved on every grid type: the polar grid's x range is not the
// angle's, whatever choosing that grid writes into the x edits.
TEST_F(DocumentsTest, EveryGridTypeReopensWithItsView) {
    ASSERT_TRUE(Start());
    TSettingsForm& settings = *program.windows->settingsForm;
    const std::string path = InHome("view.fx");
    for (int grid = gtlinlin; grid <= gtpolar; ++grid) {
        SCOPED_TRACE("grid type " + std::to_string(grid));
        settings.SetGridId(static_cast<TGridtype>(grid));
        const bool logX = HasLogX(static_cast<TGridtype>(grid)), logY = HasLogY(static_cast<TGridtype>(grid));
        struct Typed {
            std::string text;
            Extended value;
        };
        const Typed typed[] = {logX ? Typed{"0.5", 0.5L} : Typed{"-2.5", -2.5L},
                               logX ? Typed{"40", 40} : Typed{"2.5", 2.5L},
                               logY ? Typed{"0.25", 0.25L} : Typed{"-2.5", -2.5L},
                               logY ? Typed{"30", 30} : Typed{"2.5", 2.5L},
                               {"0", 0},
                               {"6.28318530717959", 6.28318530717959L}};
        QLineEdit* const edits[] = {settings.Edit3, settings.Edit4,      settings.Edit1,
                                    settings.Edit2, settings.editphimin, settings.editphimax};
        for (int k = 0; k < 6; ++k) edits[k]->setText(QString::fromStdString(typed[k].text));
        QTest::mouseClick(settings.Redraw, Qt::LeftButton);
        Settle();
        const TMainForm& main = Main();
        const std::vector<Extended> drawn = {main.xmin, main.xmax,   main.ymin,
                                             main.ymax, main.phimin, main.phimax};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(drawn[k], typed[k].value) << "as typed, range " << k;

        saveNames.push_back(path);
        Main().Speichern1->trigger();  // Save As
        Main().Neu1->trigger();
        openNames.push_back(path);
        Main().ffnen1->trigger();
        Settle();
        ASSERT_TRUE(saveNames.empty() && openNames.empty());
        EXPECT_EQ(settings.GetGridId(), grid);
        const std::vector<Extended> reopened = {main.xmin, main.xmax,   main.ymin,
                                                main.ymax, main.phimin, main.phimax};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(reopened[k], drawn[k]) << "range " << k;
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
