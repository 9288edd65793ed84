// The grid settings, zooming with a band and panning: the main window and the preview agree.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "model/document.h"
#include "model/globals.h"
#include "platform/qt_colors.h"
#include "platform/radio_group.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/arrow_button.h"
#include "views/mouse_events.h"
#include "views/plot_image.h"
#include "views/slider.h"

namespace {

class NavigationTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        Main().Neu1->trigger();
        TypeDefinition("F1(X)=X*X");
        DragLineToRow(0, 0);
        ASSERT_EQ(ItemList.Count(), 1);
    }
    // The preview shows the main window's view as a red frame: its four edges are red lines
    // (grid lines may be red too, but they do not run along all four edges).
    void ExpectPreviewFrame() {
        const TPreviewForm& preview = *program.windows->previewForm;
        const TMainForm& main = Main();
        const TPixelPoint lowerLeft = TPlotView::WorldToPixel(preview, main.xmin, main.ymin);
        const TPixelPoint upperRight = TPlotView::WorldToPixel(preview, main.xmax, main.ymax);
        ASSERT_TRUE(lowerLeft.valid && upperRight.valid);
        const QImage& picture = preview.Image1->Picture();
        const QColor red = platform::ToQColor(platform::clRed);
        // Whether the line from (x1, y1) to (x2, y2), one of them fixed, is red within a pixel.
        auto redLine = [&](int x1, int y1, int x2, int y2) {
            int missing = 0;
            for (int x = std::min(x1, x2) + 3; x <= std::max(x1, x2) - 3; ++x)
                for (int y = std::min(y1, y2) + 3; y <= std::max(y1, y2) - 3; ++y) {
                    bool found = false;
                    for (int d = -1; d <= 1; ++d)
                        found =
                            found || picture.pixelColor(x1 == x2 ? x + d : x, y1 == y2 ? y + d : y) == red;
                    if (!found) ++missing;
                }
            return missing == 0;
        };
        const int l = lowerLeft.ix, b = lowerLeft.iy, r = upperRight.ix, t = upperRight.iy;
        EXPECT_GT(r - l, 8);
        EXPECT_GT(b - t, 8);
        EXPECT_TRUE(redLine(l, t, r, t)) << "top edge at " << t;
        EXPECT_TRUE(redLine(l, b, r, b)) << "bottom edge at " << b;
        EXPECT_TRUE(redLine(l, t, l, b)) << "left edge at " << l;
        EXPECT_TRUE(redLine(r, t, r, b)) << "right edge at " << r;
    }
};

TEST_F(NavigationTest, LogLogGridZoomAndPan) {
    TPreviewForm& preview = *program.windows->previewForm;
    if (!preview.isVisible()) Main().ZoomPosition1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    Main().Settings1->trigger();
    Settle();
    TSettingsForm& settings = *program.windows->settingsForm;
    Choose(*settings.RadioGroup4, 1);
    Choose(*settings.RadioGroup5, 1);
    EXPECT_EQ(settings.GetGridId(), gtloglog);
    const TFktItem& item = *ItemList[0];
    for (Extended x : {0.005L, 0.03L, 0.3L, 3.0L})
        EXPECT_TRUE(ShowsColorAt(Main(), item.Color, x, x * x)) << "log-log at x = " << double(x);
    ExpectPreviewFrame();

    // A band from (0.01, 1e-4) to (5, 8) becomes the view.
    QWidget& image = *Main().Image1;
    const TPixelPoint from = TPlotView::WorldToPixel(Main(), 0.01L, 1e-4L);
    const TPixelPoint to = TPlotView::WorldToPixel(Main(), 5, 8);
    SendMouse(image, QEvent::MouseButtonPress, {from.ix, from.iy});
    SendMouse(image, QEvent::MouseMove, {(from.ix + to.ix) / 2, (from.iy + to.iy) / 2});
    SendMouse(image, QEvent::MouseMove, {to.ix, to.iy});
    SendMouse(image, QEvent::MouseButtonRelease, {to.ix, to.iy});
    Settle();
    EXPECT_NEAR(std::log10(double(Main().xmin)), -2, 0.05);
    EXPECT_NEAR(std::log10(double(Main().xmax)), std::log10(5.0), 0.05);
    EXPECT_NEAR(std::log10(double(Main().ymin)), -4, 0.05);
    EXPECT_NEAR(std::log10(double(Main().ymax)), std::log10(8.0), 0.05);
    for (Extended x : {0.02L, 0.2L, 2.0L})
        EXPECT_TRUE(ShowsColorAt(Main(), item.Color, x, x * x)) << "zoomed at x = " << double(x);
    ExpectPreviewFrame();

    // Each step moves the view, and the preview's frame with it. The main window has no
    // arrows or sliders of its own: the preview's move the main view.
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"right arrow", [&] { QTest::mouseClick(preview.ArrowButtonRight, Qt::LeftButton); }},
        {"up arrow", [&] { QTest::mouseClick(preview.ArrowButtonup, Qt::LeftButton); }},
        {"slider",
         [&] {
             TSlider& slider = *preview.Slider4;
             const QPoint middle = slider.rect().center();
             SendMouse(slider, QEvent::MouseButtonPress, middle);
             SendMouse(slider, QEvent::MouseMove, middle + QPoint(20, 0));
             SendMouse(slider, QEvent::MouseButtonRelease, middle + QPoint(20, 0));
         }},
        {"wheel",
         [&] {
             QWheelEvent wheel({400, 400}, Main().mapToGlobal(QPointF(400, 400)), {}, {0, -120}, Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(&Main(), &wheel);
         }},
    };
    for (const Step& step : steps) {
        const Extended before[] = {Main().xmin, Main().xmax, Main().ymin, Main().ymax};
        step.act();
        Settle();
        const Extended after[] = {Main().xmin, Main().xmax, Main().ymin, Main().ymax};
        EXPECT_FALSE(std::equal(std::begin(before), std::end(before), std::begin(after))) << step.name;
        ExpectPreviewFrame();
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

// The preview's wheel steps as the main window's do: up widens the view, down narrows it.
TEST_F(NavigationTest, PreviewWheelZoomsBothWays) {
    TPreviewForm& preview = *program.windows->previewForm;
    auto span = [this] { return Main().xmax - Main().xmin; };
    for (const int delta : {120, -120}) {
        const Extended before = span();
        QWheelEvent wheel({50, 50}, preview.mapToGlobal(QPointF(50, 50)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&preview, &wheel);
        Settle();
        if (delta > 0)
            EXPECT_GT(span(), before * 1.2L) << "wheel up";
        else
            EXPECT_LT(span(), before / 1.2L) << "wheel down";
    }
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
