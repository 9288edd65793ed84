// Double-clicking a curve opens its style, and the curve is drawn as chosen.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QPushButton>
#include <QTest>

#include "editor/functions_form.h"
#include "editor/styles_form.h"
#include "model/document.h"
#include "platform/hooks.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "views/plot_image.h"

namespace {

using CurveStyleTest = ProgramTest;

TEST_F(CurveStyleTest, ADoubleClickedCurveTakesTheChosenColour) {
    ASSERT_TRUE(Start());
    Main().Neu1->trigger();
    TypeDefinition("F1(X)=X/2+1");
    DragLineToRow(0, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    // (4, 3) lies on X/2+1 and is not yet red, so the later check proves the change.
    ASSERT_FALSE(ShowsColorAt(Main(), platform::clRed, 4, 3));

    // Whatever colour is offered, the chooser hook answers red.
    platform::TestHooks().chooseColor = [](platform::TColor) { return platform::clRed; };
    bool opened = false;
    // The hook clicks Button1, whose colour comes from the chooser hook, then OK. Setting the
    // result to 0 first means only OK's own result can be returned.
    dialogs.push_back([&opened](QDialog& dialog) {
        auto& styles = dynamic_cast<TStylesForm&>(dialog);
        opened = true;
        styles.show();
        QTest::mouseClick(styles.Button1, Qt::LeftButton);
        styles.setResult(0);
        QTest::mouseClick(styles.okbtn, Qt::LeftButton);
        styles.hide();
        return styles.result();
    });
    QWidget& image = *Main().Image1;
    // Both the cursor and the double-click are put on the pixel of the point (4, 3).
    const TPixelPoint on = TPlotView::WorldToPixel(Main(), 4, 3);
    QCursor::setPos(image.mapToGlobal(QPoint(on.ix, on.iy)));
    QTest::mouseDClick(&image, Qt::LeftButton, {}, {on.ix, on.iy});
    Settle();
    ASSERT_TRUE(opened) << "no curve-style dialog";
    EXPECT_EQ(ItemList[0]->Color, platform::clRed);
    EXPECT_TRUE(ShowsColorAt(Main(), platform::clRed, 4, 3));
    // (-4, -1) also lies on X/2+1 and is far from the click, so the whole curve is red, not just
    // the clicked place.
    EXPECT_TRUE(ShowsColorAt(Main(), platform::clRed, -4, -1));
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
