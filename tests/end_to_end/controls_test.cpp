// Every control of the plot windows and the grid settings that moves the view, clicked as the
// user clicks it, with the view it must give.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>

#include "model/document.h"
#include "model/globals.h"
#include "platform/radio_group.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/reference_chooser.h"
#include "shell/settings_form.h"
#include "views/arrow_button.h"
#include "views/pan_zoom.h"

namespace {

// The smallest value of X*X over the 200 samples of -10..10: at the sample next to 0, 10/199 away.
constexpr Extended kLeastSquare = (10.0L / 199) * (10.0L / 199);

class ControlsTest : public ProgramTest {
protected:
    // F1 = X*X (0..100 over -10..10) and F2 = X+1 (-9..11), each an item of its own.
    void SetUp() override {
        // A new document with F1 dragged to row 0 and F2 to row 1 gives two items, so the global
        // and reference views differ.
        ASSERT_TRUE(Start());
        Main().Neu1->trigger();
        TypeDefinition("F1(X)=X*X");
        DragLineToRow(0, 0);
        TypeDefinition("F2(X)=X+1");
        DragLineToRow(1, 1);
        ASSERT_EQ(ItemList.Count(), 2);
        Settle();
    }
    TPreviewForm& Preview() const { return *program.windows->previewForm; }
    TSettingsForm& Settings() const { return *program.windows->settingsForm; }

    // Expected ranges: the variable range, which is also expected for x, then the y range.
    struct View {
        Extended phimin, phimax, ymin, ymax;
    };
    // The main window's variable range, x range and y range: x and the variable run alike here.
    void ExpectView(const View& expected, const std::string& step) const {
        const TMainForm& m = Main();
        constexpr double kNear = 1e-9;
        EXPECT_NEAR(double(m.phimin), double(expected.phimin), kNear) << step;
        EXPECT_NEAR(double(m.phimax), double(expected.phimax), kNear) << step;
        EXPECT_NEAR(double(m.xmin), double(expected.phimin), kNear) << step;
        EXPECT_NEAR(double(m.xmax), double(expected.phimax), kNear) << step;
        EXPECT_NEAR(double(m.ymin), double(expected.ymin), kNear) << step;
        EXPECT_NEAR(double(m.ymax), double(expected.ymax), kNear) << step;
    }
    // Selecting all first makes the typed keys replace the old text rather than add to it.
    static void Type(QLineEdit& edit, const QString& text) {
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }
};

// The cases are clicked in order and each one starts from the view the one before it left. After
// every click, the preview's scale mode and the main window's ranges are checked.
TEST_F(ControlsTest, EveryViewModeControlGivesItsRanges) {
    struct Case {
        const char* name;
        std::function<void()> click;
        TScale mode;
        View view;
    };
    TPreviewForm& preview = Preview();
    TSettingsForm& settings = Settings();
    Main().Settings1->trigger();
    settings.Grid->setCurrentWidget(settings.TabSheet2);
    // The settings window stays open on TabSheet2 so that its scale-mode group and reference list
    // can be clicked.
    Settle();
    // Without a choice of its own, the reference is the first item.
    const Case cases[] = {
        {"preview's Global",
         [&] { QTest::mouseClick(preview.global, Qt::LeftButton); },
         stglobal,
         {-10, 10, -9, 100}},
        {"preview's Reference",
         [&] { QTest::mouseClick(preview.ref, Qt::LeftButton); },
         streference,
         {-10, 10, kLeastSquare, 100}},
        {"preview's User",
         [&] { QTest::mouseClick(preview.user, Qt::LeftButton); },
         stuser,
         {-10, 10, kLeastSquare, 100}},
        {"settings' Global", [&] { Choose(*settings.ScaleModeRadioGroup, 2); }, stglobal, {-10, 10, -9, 100}},
        {"settings' User", [&] { Choose(*settings.ScaleModeRadioGroup, 0); }, stuser, {-10, 10, -9, 100}},
        {"settings' Reference",
         [&] { Choose(*settings.ScaleModeRadioGroup, 1); },
         streference,
         {-10, 10, kLeastSquare, 100}},
        {"popup's Global", [&] { Main().GlobalView1->trigger(); }, stglobal, {-10, 10, -9, 100}},
        {"popup's User", [&] { Main().UserView1->trigger(); }, stuser, {-10, 10, -9, 100}},
        {"popup's Reference",
         [&] { Main().ReferenceView1->trigger(); },
         streference,
         {-10, 10, kLeastSquare, 100}},
        // The second entry of the reference list is F2's item; Redraw applies the choice.
        {"reference list and Redraw",
         [&] {
             // A failed ASSERT here leaves only this lambda; the loop still checks the case and
             // goes on.
             ASSERT_TRUE(settings.ComboBox1->isVisible());
             settings.ComboBox1->setFocus();
             // The down key moves the list to its second entry, which makes F2's item current at
             // once, before Redraw.
             QTest::keyClick(settings.ComboBox1, Qt::Key_Down);
             EXPECT_EQ(CurrentItem, ItemList[1].get());
             QTest::mouseClick(settings.Redraw, Qt::LeftButton);
         },
         streference,
         {-10, 10, -9, 11}},
    };
    for (const Case& c : cases) {
        c.click();
        // Settling lets the redraws queued by the click run before the ranges are read.
        Settle();
        EXPECT_EQ(preview.scalemode(), c.mode) << c.name;
        ExpectView(c.view, c.name);
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(ControlsTest, DownAndLeftArrowsOfBothWindowsZoomOutAndPan) {
    // Ranges typed into the grid settings become the view at Redraw.
    Main().Settings1->trigger();
    Settle();
    TSettingsForm& settings = Settings();
    settings.Grid->setCurrentWidget(settings.TabSheet2);
    // User mode, index 0, so that the typed ranges are kept rather than replaced by computed ones.
    Choose(*settings.ScaleModeRadioGroup, 0);
    Type(*settings.Edit3, "0");
    Type(*settings.Edit4, "10");
    settings.Grid->setCurrentWidget(settings.TabSheet4);
    Type(*settings.editphimin, "0");
    Type(*settings.editphimax, "10");
    Type(*settings.Edit1, "0");
    Type(*settings.Edit2, "10");
    QTest::mouseClick(settings.Redraw, Qt::LeftButton);
    Settle();
    ExpectView({0, 10, 0, 10}, "Redraw");

    TPreviewForm& preview = Preview();
    // The arrows zoom while ZoomMode holds; the ZOOM/PAN button turns it off.
    ASSERT_TRUE(ZoomMode);
    struct Case {
        const char* name;
        std::function<void()> click;
        View view;
    };
    // Zooming out widens by a fifth of the span on each side; panning moves by a fifth.
    const Case cases[] = {
        {"preview's down, zoom",
         [&] { QTest::mouseClick(preview.ArrowButtonDown, Qt::LeftButton); },
         {0, 10, -2, 12}},
        {"preview's left, zoom",
         [&] { QTest::mouseClick(preview.ArrowButtonleft, Qt::LeftButton); },
         {-2, 12, -2, 12}},
        {"main window's down, zoom", [&] { Main().ArrowButtonDownClick(); }, {-2, 12, -4.8L, 14.8L}},
        {"main window's left, zoom", [&] { Main().ArrowButtonleftClick(); }, {-4.8L, 14.8L, -4.8L, 14.8L}},
        {"ZOOM/PAN",
         [&] { QTest::mouseClick(preview.SpeedButton2, Qt::LeftButton); },
         {-4.8L, 14.8L, -4.8L, 14.8L}},
        {"preview's down, pan",
         [&] { QTest::mouseClick(preview.ArrowButtonDown, Qt::LeftButton); },
         {-4.8L, 14.8L, -8.72L, 10.88L}},
        {"preview's left, pan",
         [&] { QTest::mouseClick(preview.ArrowButtonleft, Qt::LeftButton); },
         {-8.72L, 10.88L, -8.72L, 10.88L}},
        {"main window's down, pan", [&] { Main().ArrowButtonDownClick(); }, {-8.72L, 10.88L, -12.64L, 6.96L}},
        {"main window's left, pan", [&] { Main().ArrowButtonleftClick(); }, {-12.64L, 6.96L, -12.64L, 6.96L}},
    };
    for (const Case& c : cases) {
        c.click();
        Settle();
        ExpectView(c.view, c.name);
    }
    // The ZOOM/PAN click left pan mode on, and the view stays in user mode.
    EXPECT_FALSE(ZoomMode);
    EXPECT_EQ(preview.scalemode(), stuser);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(ControlsTest, SaveWritesTheNamedDocumentWithoutAsking) {
    const std::string path = InHome("saved.fx");
    saveNames.push_back(path);
    // Save As takes the queued name, which is consumed here.
    Main().Speichern1->trigger();  // Save As
    Settle();
    ASSERT_TRUE(saveNames.empty());
    TypeDefinition("F3(X)=X-3");
    // Save then writes to the named document. No name is queued, so a save dialog would get no
    // answer.
    Main().SpeichernAls1->trigger();  // Save
    Settle();
    EXPECT_EQ(CurrentFileName, path);
    platform::StringList lines;
    platform::LoadFromFile(lines, path);
    bool found = false;
    for (int i = 0; i < lines.Count(); ++i) found = found || lines[i] == "F3(X)=X-3";
    EXPECT_TRUE(found) << "the saved file lacks the new definition";
    // The title is the program name, eight spaces and the path, with no modified mark, because the
    // save cleared it.
    EXPECT_EQ(Main().windowTitle().toStdString(), "CurveWorkshop        " + path);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
