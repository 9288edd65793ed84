// The view Save writes is the view the user sees, and a saved document opens in that view,
// whichever way it is opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "editor/functions_form.h"
#include "model/document.h"
#include "model/text_checksum.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/reference_chooser.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"
#include "views/plot_view.h"
#include "views/view_state.h"

namespace {

class SavedViewTest : public ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    TFunctionsForm& Editor() const { return *program.windows->functionsForm; }

    void ChooseGlobalView() {
        QTest::mouseClick(program.windows->previewForm->global, Qt::LeftButton);
        Settle();
        ASSERT_EQ(CurrentScaleMode(), stglobal);
    }

    void DeleteFunction(const std::string& line) {
        QListWidget& list = *Editor().Auswahlliste;
        const auto lines = list.findItems(QString::fromStdString(line), Qt::MatchExactly);
        ASSERT_EQ(lines.size(), 1);
        Editor().show();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(lines[0]).center());
        Editor().Delete2->trigger();
        Settle();
    }

    // The installed start document with its lines changed and its checksum mended, written
    // under the path.
    void StartDocumentWith(const std::string& path, const std::function<void(platform::StringList&)>& change) {
        platform::StringList lines;
        platform::LoadFromFile(lines, InstallFolder() + "start.fx");
        change(lines);
        lines.Delete(lines.Count() - 1);
        lines.Add(std::to_string(StringListChecksum(lines, 0)));
        platform::SaveToFile(lines, path);
    }
};

// The curve of the active item goes with its function: the global view then spans the curves
// that are left, on the screen and in the file, and the file opens with the same view.
TEST_F(SavedViewTest, AGlobalViewSpansTheCurvesLeftWhenTheActiveOneIsDeleted) {
    ChooseGlobalView();
    // F1 draws x sin x over -10..10, up to about 8; F3 = F1/2 + 5 goes with it.
    ASSERT_TRUE(CurrentItem && CurrentItem->Funktion1->Funktionsname() == "F1");
    DeleteFunction("F1(X)=SIN(X)*X");
    ASSERT_EQ(TFunktion::FindFunctionByName("F1"), nullptr);
    // The family F2 with A = 2, 4, 6 is what is left drawn: 6 at its peak, x = 0 between samples.
    EXPECT_NEAR(double(MainView->ymax), 6.0, 0.05);
    const std::string saved = SaveAs("left.fx");
    Open(InHome("left.fx"));
    EXPECT_NEAR(double(MainView->ymax), 6.0, 0.05);
    EXPECT_EQ(SaveAs("left_again.fx"), saved);
}

// A view button pressed while the curve variable's edit holds no number says so and leaves the
// view as it was, not switched halfway.
TEST_F(SavedViewTest, AViewButtonRefusedForAnEditWithoutANumberChangesNothing) {
    ChooseGlobalView();
    const std::string saved = SaveAs("view.fx");
    program.windows->settingsForm->editphimin->setText("NAN");
    shown.clear();
    QTest::mouseClick(program.windows->previewForm->user, Qt::LeftButton);
    Settle();
    EXPECT_EQ(shown, std::vector<std::string>{"'NAN' is not a valid floating point value."});
    EXPECT_EQ(CurrentScaleMode(), stglobal);
    EXPECT_EQ(SaveAs("view_again.fx"), saved);
}

// A reference curve chosen in the grid settings while the reference view is shown scales the
// view at once: the file keeps the bounds shown, and opens with them.
TEST_F(SavedViewTest, AReferenceChosenInTheSettingsScalesTheReferenceView) {
    QTest::mouseClick(program.windows->previewForm->ref, Qt::LeftButton);
    Settle();
    ASSERT_EQ(CurrentScaleMode(), streference);
    TReferenceChooser& chooser = *program.windows->settingsForm->ComboBox1;
    int family = -1;
    for (int k = 0; k < chooser.count() && family < 0; ++k)
        if (chooser.EntryItem(k) && !chooser.EntryItem(k)->Referenz &&
            chooser.EntryItem(k)->Funktion1->Funktionsname() == "F2")
            family = k;
    ASSERT_GE(family, 0);
    chooser.setCurrentIndex(family);
    emit chooser.activated(family);
    Settle();
    // F2 = A exp(-x^2/20) cos 2x with A = 2, 4, 6 peaks at 6 for x = 0; F1 = x sin x reaches about 8.
    EXPECT_NEAR(double(MainView->ymax), 6.0, 0.05);
    const std::vector<Extended> shown = {MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax};
    const std::string saved = SaveAs("chosen.fx");
    Open(InHome("chosen.fx"));
    EXPECT_EQ((std::vector<Extended>{MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax}), shown);
    EXPECT_EQ(SaveAs("chosen_again.fx"), saved);
}

// A drag of the preview's rectangle that is not applied leaves the main view as it was: the
// view shown is the view saved, whether the release came back to where the press was or left
// the range empty.
struct UnappliedDrag {
    const char* name;
    const char* ymin;
    const char* ymax;
    int endX;  // the release's distance from the press, in pixels
};

class UnappliedDragTest : public SavedViewTest, public ::testing::WithParamInterface<UnappliedDrag> {};

TEST_P(UnappliedDragTest, LeavesTheMainViewAsItWas) {
    const std::string path = InHome("view.fx");
    StartDocumentWith(path, [](platform::StringList& lines) {
        const int view = lines.IndexOf("%%%%%");
        lines.Put(view + 3, GetParam().ymin);
        lines.Put(view + 4, GetParam().ymax);
        lines.Put(view + 8, std::to_string(stuser));
    });
    Open(path);
    ASSERT_EQ(CurrentScaleMode(), stuser);
    const std::vector<Extended> before = {MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax};
    const std::string saved = SaveAs("before.fx");

    TPreviewForm& preview = *program.windows->previewForm;
    QWidget& image = *preview.Image1;
    const QPoint press = image.rect().center();
    QTest::mousePress(&image, Qt::LeftButton, {}, press);
    QTest::mouseMove(&image, press + QPoint(30, 20));
    QTest::mouseRelease(&image, Qt::LeftButton, {}, press + QPoint(GetParam().endX, 0));
    Settle();

    EXPECT_EQ((std::vector<Extended>{MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax}), before);
    EXPECT_EQ(SaveAs("after.fx"), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, UnappliedDragTest,
    ::testing::Values(UnappliedDrag{"BackToThePress", "-5", "5", 1},
                      // A y range far below the smallest one a view may take.
                      UnappliedDrag{"EmptyRange", "1E-30", "2E-30", 30}),
    [](const auto& info) { return std::string(info.param.name); });

// Tests that start the program themselves.
class StartViewTest : public SavedViewTest {
protected:
    void SetUp() override {}
};

// A document given on the command line opens in the view it was saved in, with its ranges,
// reference and active item, as File > Open opens it.
class CommandLineViewTest : public StartViewTest, public ::testing::WithParamInterface<TScale> {};

TEST_P(CommandLineViewTest, OpensInTheViewItWasSavedIn) {
    const std::string path = InHome("mine.fx");
    const TScale mode = GetParam();
    StartDocumentWith(path, [mode](platform::StringList& lines) {
        const int items = lines.IndexOf("*****") + 1;
        // The second item active instead of the first, and the reference in the reference view.
        lines.Put(items + 10, "0");
        lines.Put(items + 14 + 10, "1");
        if (mode == streference) lines.Put(items + 14 + 8, "1");
        const int view = lines.IndexOf("%%%%%");
        const char* ranges[] = {"0.5", "4", "-3", "2.5"};
        for (int k = 0; k < 4; ++k) lines.Put(view + 1 + k, ranges[k]);
        lines.Put(view + 8, std::to_string(mode));
    });

    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(CurrentScaleMode(), GetParam());
    if (GetParam() == stuser) {
        EXPECT_EQ((std::vector<Extended>{MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax}),
                  (std::vector<Extended>{0.5L, 4, -3, 2.5L}));
    }
    ASSERT_EQ(ItemList.Count(), 3);
    EXPECT_EQ((std::vector<bool>{ItemList[0]->active, ItemList[1]->active, ItemList[2]->active}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ((std::vector<bool>{ItemList[0]->Referenz, ItemList[1]->Referenz, ItemList[2]->Referenz}),
              (std::vector<bool>{false, GetParam() == streference, false}));
    EXPECT_FALSE(Main().FileChanged());
}

INSTANTIATE_TEST_SUITE_P(UserAndReference, CommandLineViewTest, ::testing::Values(stuser, streference));

// A document whose items were saved invalid, though their functions are sound: once the
// program has checked them it draws them and scales the global view to them, at the start
// and through Open alike.
TEST_F(StartViewTest, ItemsSavedInvalidAreDrawnAndScaledToWhenTheyTurnValid) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(UserFolder())));
    const std::string start = UserFolder() + "start.fx";
    StartDocumentWith(start, [](platform::StringList& lines) {
        for (int item = lines.IndexOf("*****") + 1; lines[item] != "§§§§§"; item += 14) lines.Put(item + 9, "0");
        lines.Put(lines.IndexOf("%%%%%") + 8, std::to_string(stglobal));
    });

    ASSERT_TRUE(Start());
    const std::vector<Extended> shown = {MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax};
    // F3 = x sin x / 2 + 5 reaches about 9 near x = -8 and 8.
    EXPECT_GT(double(MainView->ymax), 8.5);
    Open(start);
    EXPECT_GT(double(MainView->ymax), 8.5);
    EXPECT_EQ((std::vector<Extended>{MainView->xmin, MainView->xmax, MainView->ymin, MainView->ymax}), shown);
}

// Equal bounds on a logarithmic y axis widen as soon as the curves are sampled: the file holds
// the view shown, and opens with it.
TEST_F(SavedViewTest, EqualBoundsOnALogarithmicAxisAreSavedAsShown) {
    const std::string path = InHome("log.fx");
    StartDocumentWith(path, [](platform::StringList& lines) {
        const int view = lines.IndexOf("%%%%%");
        lines.Put(view + 3, "1E-5");
        lines.Put(view + 4, "1E-5");
        lines.Put(view + 7, std::to_string(gtloglin));
    });
    Open(path);
    EXPECT_LT(double(MainView->ymin), 1e-5);
    EXPECT_GT(double(MainView->ymax), 1e-5);
    const std::string saved = SaveAs("log_again.fx");
    Open(InHome("log_again.fx"));
    EXPECT_EQ(SaveAs("log_third.fx"), saved);
}

}  // namespace
