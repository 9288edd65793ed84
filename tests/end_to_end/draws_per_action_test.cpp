// Each action draws the curves at most once in each plot window, however many refreshes it
// asks for, and leaves the picture the windows' own layout step draws.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor/functions_form.h"
#include "editor/item_clicks.h"
#include "editor/item_drop.h"
#include "editor/parameter_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "views/arrow_button.h"
#include "views/mouse_events.h"
#include "views/plot_area.h"
#include "views/plot_image.h"

namespace {

// Fixture for both tests below. Each test starts with a new document, the preview shown and four
// definitions dragged into item rows 0 to 3, so every step acts on four drawn curves in both plot
// windows.
class DrawsPerActionTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        // Settle lets the new document's pending events run before the preview's visibility is
        // read below.
        Main().Neu1->trigger();
        Settle();
        // The preview menu item is triggered only while the preview is hidden, because that item
        // is what shows it.
        if (!Preview().isVisible()) Main().ZoomPosition1->trigger();
        // Drawings are counted in the preview too, so it must be on screen before any step runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Preview()));
        TypeDefinition("F1(X)=SIN(X)*X");
        TypeDefinition("F2(X)=A*X+1");
        // F3 calls F1 and F2 uses the parameter A. The second test's expected rows depend on this:
        // redefining F1 resamples rows 0 and 2, and the parameter dialog touches row 1 only.
        TypeDefinition("F3(X)=F1(X)/2");
        TypeDefinition("F4(X)=X*X/4");
        // Editor line i goes to item row i, so row i draws F(i+1).
        for (int line = 0; line < 4; ++line) DragLineToRow(line, line);
        ASSERT_EQ(ItemList.Count(), 4);
        // Google Test streams the message only when the check fails, so front() is never read from
        // an empty list.
        ASSERT_TRUE(shown.empty()) << shown.front();
    }

    TPreviewForm& Preview() const { return *program.windows->previewForm; }

    // One notch is an angle delta of -120, at point (200, 200) of the main window. sendEvent
    // delivers it at once, and the view ranges it changes make every item sample again.
    void WheelNotch() const {
        QWheelEvent wheel({200, 200}, Main().mapToGlobal(QPointF(200, 200)), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Main(), &wheel);
    }
    TFunctionsForm& Editor() const { return *program.windows->functionsForm; }

    void ClickLine(int line) {
        QListWidget& list = *Editor().Auswahlliste;
        // The editor is shown first so that the click reaches a laid-out list.
        Editor().show();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(line)).center());
    }

    // The parameter dialog of F2, answered with OK after the values are typed, or as it shows
    // them without values.
    void ParameterOk(const char* values) {
        // The handler is queued before the double click that opens the dialog. Its return value
        // becomes the dialog's outcome.
        dialogs.push_back([values](QDialog& dialog) {
            auto& form = dynamic_cast<TParameterForm&>(dialog);
            form.show();
            Settle();
            if (values) {
                // The value-list source is chosen before the values are typed into the memo.
                Choose(*form.RadioGroup1, ptfromList);
                form.Memo1->setPlainText(values);
            }
            // The result is cleared first, so that result() afterwards reflects only what this OK
            // click set. A refused OK leaves it at 0.
            form.setResult(0);
            QTest::mouseClick(form.ok, Qt::LeftButton);
            form.hide();
            return form.result();
        });
        QListWidget& list = *Editor().Auswahlliste;
        // Row 1 is F2 = A*X+1, the only line with a parameter.
        const QPoint at = list.visualItemRect(list.item(1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        // The single click selects the line; the double click opens the parameter dialog.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(DrawsPerActionTest, EachActionDrawsTheCurvesOncePerWindow) {
    // The save step and the Open step use this same file, so Open reads back what save wrote.
    const std::string saved = InHome("drawn.fx");
    struct Step {
        const char* name;
        std::function<void()> act;
        // This is the expected rise of the curve-drawing count in the main window and in the
        // preview alike.
        long draws;  // in each window
    };
    // The steps run in order on the state the earlier ones leave. For example, "remove" removes
    // row 4, which "drop" just added; save changes nothing on screen, so it draws 0; and an OK
    // that changes nothing draws 0.
    const Step steps[] = {
        {"Enter", [&] { TypeDefinition("F5(X)=COS(X)"); }, 1},
        {"Enter again", [&] { TypeDefinition("F5(X)=COS(X)+1"); }, 1},
        {"Redraw", [&] { QTest::mouseClick(Editor().BitBtn1, Qt::LeftButton); }, 1},
        {"parameter OK with new values", [&] { ParameterOk("1\n2\n3"); }, 1},
        {"drop", [&] { DragLineToRow(4, 4); }, 1},
        {"remove",
         [&] {
             // The global grid cell tells Remove1 which item to act on.
             GridCol = kFirstFunctionCol;
             GridRow = 4;
             Editor().Remove1->trigger();
         },
         1},
        {"delete a drawn function's callee",
         [&] {
             ClickLine(0);
             Editor().Delete2->trigger();
         },
         1},
        {"wheel", [&] { WheelNotch(); }, 1},
        {"band zoom",
         [&] {
             QWidget& image = *Main().Image1;
             // The press, two moves and the release drag a band from (100, 100) to (200, 180) over
             // the main picture.
             SendMouse(image, QEvent::MouseButtonPress, {100, 100});
             SendMouse(image, QEvent::MouseMove, {150, 140});
             SendMouse(image, QEvent::MouseMove, {200, 180});
             SendMouse(image, QEvent::MouseButtonRelease, {200, 180});
         },
         1},
        {"arrow", [&] { QTest::mouseClick(Preview().ArrowButtonRight, Qt::LeftButton); }, 1},
        {"save",
         [&] {
             // The queued name answers the save file dialog.
             saveNames.push_back(saved);
             Main().Speichern1->trigger();
         },
         0},
        {"Open",
         [&] {
             // Opening the saved file redraws once in each window.
             openNames.push_back(saved);
             Main().ffnen1->trigger();
         },
         1},
        {"parameter OK without a change", [&] { ParameterOk(nullptr); }, 0},
    };
    for (const Step& step : steps) {
        const long mainBefore = CurveDrawings(Main());
        const long previewBefore = CurveDrawings(Preview());
        step.act();
        // Redraws queued in the event loop run here. Without Settle a deferred drawing would go
        // uncounted, or fall into the next step.
        Settle();
        // The difference must match exactly, so a step that draws twice fails as surely as one
        // that draws nothing.
        EXPECT_EQ(CurveDrawings(Main()) - mainBefore, step.draws) << step.name;
        EXPECT_EQ(CurveDrawings(Preview()) - previewBefore, step.draws) << step.name;
        // The picture is the one the layout step of each window draws.
        const QImage mainPicture = Main().Image1->Picture().copy();
        const QImage previewPicture = Preview().Image1->Picture().copy();
        // Running each window's layout step redraws it. An action that left a different picture
        // than layout would produce fails the comparisons below.
        Main().FormResize();
        Preview().FormResize();
        EXPECT_TRUE(Main().Image1->Picture() == mainPicture) << step.name;
        EXPECT_TRUE(Preview().Image1->Picture() == previewPicture) << step.name;
    }
    // By now the last step was an OK without a change, and it must not mark the document as
    // modified.
    EXPECT_FALSE(Main().windowTitle().endsWith(" (*modified*)")) << "the OK that changed nothing marked";
    EXPECT_TRUE(shown.empty()) << shown.front();
}

// The samples of an item's lists in both windows, each third sample moved by a hair so that
// a list sampled again shows.
using MovedSamples = std::vector<std::vector<Extended>>;

// For each item in item order, adds 1e-9 to the y of the third sample (index 2) of every list in
// both lists and records the moved values. For example, y = 0.5 becomes 0.500000001, and
// resampling would restore 0.5.
MovedSamples MoveSamples() {
    MovedSamples moved;
    for (const auto& item : ItemList) {
        std::vector<Extended>& values = moved.emplace_back();
        for (PointLists* lists : {&item->FeldListenListem, &item->FeldListenListep})
            for (PointList& list : *lists) values.push_back(list[2].y += 1e-9L);
    }
    return moved;
}

// The rows of the items with a list sampled again since the samples were moved.
std::set<int> SampledAgain(const MovedSamples& moved) {
    // A row counts as sampled again when any of its third samples no longer equals the recorded
    // value. A changed number of lists also makes the vectors differ.
    std::set<int> rows;
    for (int row = 0; row < ItemList.Count(); ++row) {
        std::vector<Extended> now;
        for (PointLists* lists : {&ItemList[row]->FeldListenListem, &ItemList[row]->FeldListenListep})
            for (const PointList& list : *lists) now.push_back(list[2].y);
        // moved is indexed by row, so the item count must not change between MoveSamples and this
        // call.
        if (now != moved[static_cast<std::size_t>(row)]) rows.insert(row);
    }
    return rows;
}

// An action samples again the items whose inputs it changed, and only those: a function
// redefined also changes every function calling it.
TEST_F(DrawsPerActionTest, AnActionSamplesAgainTheItemsWhoseInputsItChanged) {
    struct Step {
        const char* name;
        std::function<void()> act;
        // These are the item rows expected to be sampled again by the step.
        std::set<int> rows;  // F1, F2 = A*X+1, F3 = F1/2, F4
    };
    // F5 is drawn by no item, and Redraw leaves every row alone. Redefining F1 touches F1 and its
    // caller F3. Parameter values touch only F2. The wheel changes the ranges of all four rows.
    const Step steps[] = {
        {"Enter of a function no item draws", [&] { TypeDefinition("F5(X)=COS(X)"); }, {}},
        {"Redraw", [&] { QTest::mouseClick(Editor().BitBtn1, Qt::LeftButton); }, {}},
        {"a called function redefined", [&] { TypeDefinition("F1(X)=SIN(X)*X+1"); }, {0, 2}},
        {"new parameter values", [&] { ParameterOk("1\n2\n3"); }, {1}},
        {"one parameter value changed", [&] { ParameterOk("1\n2\n4"); }, {1}},
        {"wheel", [&] { WheelNotch(); }, {0, 1, 2, 3}},
    };
    for (const Step& step : steps) {
        // The samples are moved afresh before each step, so each step is judged on its own
        // changes.
        const MovedSamples moved = MoveSamples();
        step.act();
        Settle();
        EXPECT_EQ(SampledAgain(moved), step.rows) << step.name;
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
