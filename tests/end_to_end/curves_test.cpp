// A user types functions, drags them onto the item grid and sees their curves.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <sstream>

#include "editor/animate_form.h"
#include "editor/functions_form.h"
#include "editor/parameter_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/radio_group.h"
#include "program_fixture.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "views/arrow_button.h"

namespace {

// The reference for SIN(X)*X+1, the definition the tests type.
Extended SinTimesXPlusOne(Extended x) { return std::sin(x) * x + 1; }

class CurvesTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        Main().Neu1->trigger();
        Settle();
        // Every test starts from a new document with no items.
        ASSERT_EQ(ItemList.Count(), 0);
    }
    // Gives the parameter an automatic series in the parameter dialog.
    void SetSeries(const char* start, const char* stop, const char* count, bool animated = false) {
        dialogs.push_back([=](QDialog& dialog) {
            auto& form = dynamic_cast<TParameterForm&>(dialog);
            form.show();
            form.RadioGroup1->SetItemIndex(ptautomatic);
            emit form.RadioGroup1->Click();
            form.Edit4->setText(start);
            form.Edit5->setText(stop);
            form.Edit6->setText(count);
            form.AnimateCheckBox->setChecked(animated);
            form.setResult(0);
            QTest::mouseClick(form.ok, Qt::LeftButton);
            form.hide();
            return form.result();
        });
    }
};

TEST_F(CurvesTest, ATypedFunctionDroppedOnTheGridIsDrawnWhereItsValuesMap) {
    TypeDefinition("F1(X)=SIN(X)*X+1");
    // The typed definition appears as one entry of the editor's list.
    ASSERT_EQ(program.windows->functionsForm->Auswahlliste->count(), 1);
    EXPECT_TRUE(shown.empty()) << shown.front();
    DragLineToRow(0, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    const TFktItem& item = *ItemList[0];
    ASSERT_TRUE(item.Darstellung);
    // Points of the function inside the view. At least five are needed for the check to mean
    // anything.
    const auto points = VisiblePoints(SinTimesXPlusOne);
    ASSERT_GE(points.size(), 5u);
    for (const auto& [x, y] : points) {
        // Each point must show the item's colour both in the main window and in the preview.
        EXPECT_TRUE(ShowsColorAt(Main(), item.Color, x, y)) << "main window at x = " << double(x);
        EXPECT_TRUE(ShowsColorAt(*program.windows->previewForm, item.Color, x, y))
            << "preview at x = " << double(x);
    }
    // Nothing where the function does not go: f(5) is about -3.8.
    EXPECT_FALSE(ShowsColorAt(Main(), item.Color, 5, 5));
}

// LN(-X) has no value right of 0, where the sampling ends: a failed sample is no refusal.
TEST_F(CurvesTest, ADrawnDefinitionWhoseLastSampleFailsIsTakenWithoutAWord) {
    // F1 is drawn first, so the new definition replaces that of a drawn item.
    TypeDefinition("F1(X)=X");
    DragLineToRow(0, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    shown.clear();
    TypeDefinition("F1(X)=LN(-X)");
    EXPECT_TRUE(shown.empty()) << shown.front();
    // The item keeps a valid function even though one of its samples has no value.
    EXPECT_TRUE(ItemList[0]->Funktion1->Funktion_Valid());
}

TEST_F(CurvesTest, AParameterFamilyDrawsOneCurvePerValue) {
    TypeDefinition("G(X)=A*X");
    DragLineToRow(0, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    // Start 1, stop 3 and a count of 3 give the slopes A = 1, 2 and 3.
    SetSeries("1", "3", "3");
    QListWidget& list = *program.windows->functionsForm->Auswahlliste;
    // A double-click on the first entry opens the parameter dialog, which takes the queued answer.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Settle();
    ASSERT_TRUE(dialogs.empty()) << "the parameter dialog never opened";
    // New values show after Redraw, as for any change in the editor.
    QTest::mouseClick(program.windows->functionsForm->BitBtn1, Qt::LeftButton);
    Settle();
    const TFktItem& item = *ItemList[0];
    // One value list per parameter value.
    ASSERT_EQ(item.FeldListenListem.Count(), 3);
    // Where x is a fifth of the way in, each slope A gives its own point.
    const TMainForm& main = Main();
    // With x = xmax/5, slope a passes through (x, a*x); slope 4 is not in the family, so (x, 4x)
    // stays unlit.
    const Extended x = main.xmax / 5;
    for (int a = 1; a <= 3; ++a) EXPECT_TRUE(ShowsColorAt(main, item.Color, x, a * x)) << "A = " << a;
    EXPECT_FALSE(ShowsColorAt(main, item.Color, x, 4 * x));
}

TEST_F(CurvesTest, AChangedParameterShowsAtOnceAndIsNeverLost) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    TypeDefinition("G(X)=A*X");
    DragLineToRow(0, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    QTest::mouseClick(editor.BitBtn1, Qt::LeftButton);
    Settle();
    // The modified mark is cleared so the title later proves that the dialog's change set it.
    Main().SetFileChanged(false);
    // The editor is active when the dialog opens, so the activation can go back to either window.
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const TFktItem& item = *ItemList[0];
    const TMainForm& main = Main();
    const Extended x = main.xmax / 10;
    // A new document's parameter starts with the automatic values 1, 3.25, 5.5, 7.75 and 10.
    ASSERT_FALSE(ShowsColorAt(main, item.Color, x, 2 * x));

    // 1 to 8 in 8 steps gives the whole slopes 1..8; this family is animated.
    SetSeries("1", "8", "8", true);
    QListWidget& list = *editor.Auswahlliste;
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Settle();
    ASSERT_TRUE(dialogs.empty()) << "the parameter dialog never opened";
    // The change shows as the dialog closes, whichever window the activation goes to: no Redraw.
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    Settle();
    // The new eight-value family is in place once the dialog closes, with no Redraw click.
    EXPECT_EQ(item.FeldListenListem.Count(), 8);
    for (int a = 1; a <= 8; ++a) EXPECT_TRUE(ShowsColorAt(main, item.Color, x, a * x)) << "A = " << a;
    EXPECT_TRUE(main.windowTitle().endsWith(" (*modified*)")) << main.windowTitle().toStdString();
    // Button3 is the Animate button, shown only for an animated family.
    EXPECT_FALSE(editor.Button3->isHidden()) << "no Animate button for the animated family";

    // Cancel at the question about unsaved changes keeps the document, so its one item and the new
    // family stay.
    messageAnswer = platform::mrCancel;
    Main().Neu1->trigger();
    Settle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 13), "Question 100 ");
    EXPECT_EQ(ItemList.Count(), 1);
}

// Reads a text file the program wrote, one entry per CR LF ended line.
std::vector<std::string> FileLines(const std::string& name) {
    // The whole file is read as bytes, so the CR LF endings stay in the text.
    std::ifstream file(name, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::string> lines;
    // at marks the start of a line and end the next CR LF; text after the last CR LF is dropped.
    // For example, "a\r\nb" gives only "a".
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST_F(CurvesTest, TheLegendListsTheCurveAndExportsItsTableAndInformation) {
    TypeDefinition("F1(X)=SIN(X)*X+1");
    DragLineToRow(0, 0);
    TLegendeForm& legend = *program.windows->legendeForm;
    ASSERT_EQ(legend.Displayliste->count(), 1);
    EXPECT_EQ(legend.Displayliste->item(0)->text(), "F1(X)");
    QListWidget& list = *legend.Displayliste;
    legend.show();
    // Clicking the legend entry makes its item current, and both exports work on the current item.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Settle();
    const TFktItem& item = *ItemList[0];
    ASSERT_EQ(CurrentItem, &item);

    saveNames.push_back(InHome("curve.tfx"));
    legend.SavetoFile1->trigger();
    Settle();
    const auto table = FileLines(InHome("curve.tfx"));
    ASSERT_GE(table.size(), 9u) << "no value table";
    // Eight header lines; the last is ";" followed by 29 dashes.
    const std::vector<std::string> header{";Wertetabelle",          ";------------",           ";",
                                          ";CurveWorkshop        ", ";TFX_FILEVERSION: 1000",  ";",
                                          ";        X           Y", ";" + std::string(29, '-')};
    EXPECT_EQ(std::vector<std::string>(table.begin(), table.begin() + 8), header);
    // After the header comes one row for each sample.
    EXPECT_EQ(table.size() - 8, std::size_t(item.n()));
    // A row in the middle holds x and the function's value there.
    std::istringstream row(table[8 + item.n() / 2]);
    double x = 0, y = 0;
    ASSERT_TRUE(row >> x >> y) << row.str();
    // The tolerance grows with the value: 1e-12 times (1 + |y|).
    EXPECT_NEAR(y, double(SinTimesXPlusOne(x)), 1e-12 * (1 + std::fabs(y))) << row.str();
    // The middle row lies to the right of the left end of the range.
    EXPECT_GT(x, double(Main().xmin));

    legend.Funktionsinfo1->trigger();
    Settle();
    TFunktionsinfoForm& info = *program.windows->functionInfoForm;
    ASSERT_TRUE(info.isVisible());
    const QStringList shownLines = info.Memo1->toPlainText().split('\n');
    ASSERT_GE(shownLines.size(), 8);
    // The window speaks the interface's language; the file keeps the labels of its format.
    EXPECT_EQ(shownLines[4], "Function type: y=f(x)");
    EXPECT_EQ(shownLines[5], "Function: F1(X)=SIN(X)*X+1");
    EXPECT_EQ(shownLines[6], "Parameters: 0");
    EXPECT_EQ(shownLines[7], "Samples: " + QString::number(item.n()));

    saveNames.push_back(InHome("curve.fif"));
    info.SavetoFile1->trigger();
    Settle();
    const auto saved = FileLines(InHome("curve.fif"));
    ASSERT_EQ(saved.size(), 8u) << "no function information file";
    // The first four lines are the same in the window and in the file; from the fifth on, the file
    // uses its format's German labels.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(saved[i], shownLines[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(saved[4], "Funktionstyp: y=f(x)");
    EXPECT_EQ(saved[5], "Funktion: F1(X)=SIN(X)*X+1");
    EXPECT_EQ(saved[6], "Parameteranzahl: 0");
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(CurvesTest, AnAnimatedFamilyMovesFromFrameToFrameBothWays) {
    TypeDefinition("G(X)=A*X");
    DragLineToRow(0, 0);
    SetSeries("1", "3", "3", true);
    QListWidget& list = *program.windows->functionsForm->Auswahlliste;
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Settle();
    TFunctionsForm& editor = *program.windows->functionsForm;
    QTest::mouseClick(editor.BitBtn1, Qt::LeftButton);
    Settle();
    // The Animate button shows only after Redraw has applied the animated series.
    ASSERT_TRUE(editor.Button3->isVisible()) << "no Animate button for an animated family";
    QTest::mouseClick(editor.Button3, Qt::LeftButton);
    Settle();
    TAnimateForm& animation = *program.windows->animateForm;
    ASSERT_TRUE(animation.isVisible());

    const TFktItem& item = *ItemList[0];
    const TMainForm& main = Main();
    const Extended x = main.xmax / 5;
    // Which members of the family the main window shows, as slopes.
    auto shownSlopes = [&] {
        std::string slopes;
        for (int a = 1; a <= 3; ++a)
            if (ShowsColorAt(main, item.Color, x, a * x)) slopes += std::to_string(a);
        return slopes;
    };
    // No events run between the steps, so only the ticks given here move the family.
    TArrowButton& play = *animation.AniPlayright_btn;
    // The play button has a region only after it has been drawn, and the click needs that region
    // to land on it.
    ASSERT_TRUE(play.Region()) << "the play button was never drawn";
    // Play starts the timer, disables the editor and shows the first member.
    QTest::mouseClick(&play, Qt::LeftButton);
    EXPECT_TRUE(animation.AnimateTimer->isActive());
    EXPECT_FALSE(editor.isEnabled());
    EXPECT_EQ(shownSlopes(), "1");
    // Each direct call of the timer slot is one tick.
    animation.AnimateTimerTimer(animation.AnimateTimer);
    EXPECT_EQ(shownSlopes(), "2");
    animation.AnimateTimerTimer(animation.AnimateTimer);
    EXPECT_EQ(shownSlopes(), "3");
    // Backwards from the first member: with YoYo ticked (as at first) the family stays there for
    // a tick and turns forwards; without, it wraps round to the last member.
    ASSERT_TRUE(animation.AniYoYoCheckBox->isChecked());
    // Playing backwards restarts from the first member.
    QTest::mouseClick(animation.AniPlayleft_btn, Qt::LeftButton);
    EXPECT_TRUE(animation.AnimateTimer->isActive());
    EXPECT_EQ(shownSlopes(), "1");
    animation.AnimateTimerTimer(animation.AnimateTimer);
    EXPECT_EQ(shownSlopes(), "1");
    animation.AnimateTimerTimer(animation.AnimateTimer);
    EXPECT_EQ(shownSlopes(), "2");
    // This click unticks YoYo. Playing backwards again starts at the first member, so the first
    // tick wraps to slope 3 and the next steps back to 2.
    QTest::mouseClick(animation.AniYoYoCheckBox, Qt::LeftButton);
    QTest::mouseClick(animation.AniPlayleft_btn, Qt::LeftButton);
    animation.AnimateTimerTimer(animation.AnimateTimer);
    EXPECT_EQ(shownSlopes(), "3");
    animation.AnimateTimerTimer(animation.AnimateTimer);
    EXPECT_EQ(shownSlopes(), "2");

    // Closing stops the timer and enables the editor again.
    QTest::mouseClick(animation.CloseButton, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(animation.AnimateTimer->isActive());
    EXPECT_TRUE(editor.isEnabled());
}

}  // namespace
