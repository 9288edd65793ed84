// A user types functions, drags them onto the item grid and sees their curves.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "editor/functions_form.h"
#include "editor/parameter_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/radio_group.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"

namespace {

Extended SinTimesXPlusOne(Extended x) { return std::sin(x) * x + 1; }

class CurvesTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        Main().Neu1->trigger();
        Settle();
        ASSERT_EQ(ItemList.Count(), 0);
    }
    // Gives the parameter an automatic series in the parameter dialog.
    void SetSeries(const char* start, const char* stop, const char* count) {
        dialogs.push_back([=](QDialog& dialog) {
            auto& form = dynamic_cast<TParameterForm&>(dialog);
            form.show();
            form.RadioGroup1->SetItemIndex(ptautomatic);
            emit form.RadioGroup1->Click();
            form.Edit4->setText(start);
            form.Edit5->setText(stop);
            form.Edit6->setText(count);
            form.setResult(0);
            QTest::mouseClick(form.ok, Qt::LeftButton);
            form.hide();
            return form.result();
        });
    }
};

TEST_F(CurvesTest, ATypedFunctionDroppedOnTheGridIsDrawnWhereItsValuesMap) {
    TypeDefinition("F1(X)=SIN(X)*X+1");
    ASSERT_EQ(program.windows->functionsForm->Auswahlliste->count(), 1);
    EXPECT_TRUE(shown.empty()) << shown.front();
    DragLineToRow(0, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    const TFktItem& item = *ItemList[0];
    ASSERT_TRUE(item.Darstellung);
    const auto points = VisiblePoints(SinTimesXPlusOne);
    ASSERT_GE(points.size(), 5u);
    for (const auto& [x, y] : points) {
        EXPECT_TRUE(ShowsColorAt(Main(), item.Color, x, y)) << "main window at x = " << double(x);
        EXPECT_TRUE(ShowsColorAt(*program.windows->previewForm, item.Color, x, y))
            << "preview at x = " << double(x);
    }
    // Nothing where the function does not go: f(5) is about -3.8.
    EXPECT_FALSE(ShowsColorAt(Main(), item.Color, 5, 5));
}

TEST_F(CurvesTest, AParameterFamilyDrawsOneCurvePerValue) {
    TypeDefinition("G(X)=A*X");
    DragLineToRow(0, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    SetSeries("1", "3", "3");
    QListWidget& list = *program.windows->functionsForm->Auswahlliste;
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Settle();
    ASSERT_TRUE(dialogs.empty()) << "the parameter dialog never opened";
    // New values show after Redraw, as for any change in the editor.
    QTest::mouseClick(program.windows->functionsForm->BitBtn1, Qt::LeftButton);
    Settle();
    const TFktItem& item = *ItemList[0];
    ASSERT_EQ(item.FeldListenListem.Count(), 3);
    // Where x is a fifth of the way in, each slope A gives its own point.
    const TMainForm& main = Main();
    const Extended x = main.xmax / 5;
    for (int a = 1; a <= 3; ++a) EXPECT_TRUE(ShowsColorAt(main, item.Color, x, a * x)) << "A = " << a;
    EXPECT_FALSE(ShowsColorAt(main, item.Color, x, 4 * x));
}

// The legend, the value tables, the function information and the animation of a family are
// reached from here once those windows are part of the program.

}  // namespace
