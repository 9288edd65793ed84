// Help > About and About TFormulaKit show the about box, which fades out and frees itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "program_fixture.h"
#include "shell/about_box.h"
#include "shell/main_form.h"
#include "views/plot_image.h"

namespace {

struct AboutCase {
    const char* name;
    std::function<QAction*(TMainForm&)> command;
    const char* caption;
    // How the user closes the box.
    std::function<void(TTMyAbout&)> close;
};

void PrintTo(const AboutCase& about, std::ostream* out) { *out << about.name; }

class AboutTest : public ProgramTest, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutTest, ShowsTheBoxWhichFadesOutAndFreesItself) {
    ASSERT_TRUE(Start());
    const AboutCase& about = GetParam();
    QPointer<TTMyAbout> box;
    QString caption;
    // The hook stands in for the modal run of the next dialog and returns its result as that run's
    // result. The hook shows the box so that the visibility checks hold. Any other dialog is
    // rejected, which leaves box null so the test fails below.
    dialogs.push_back([&](QDialog& dialog) {
        box = dynamic_cast<TTMyAbout*>(&dialog);
        if (!box) return int(QDialog::Rejected);
        box->show();
        caption = box->windowTitle();
        EXPECT_TRUE(box->Memo1->isVisible());
        // Before F3 the notice memo is visible and the credits timer is still idle.
        EXPECT_FALSE(box->Timer1->isActive());
        // F3 puts the scrolling credits in place of the notice.
        QTest::keyClick(box, Qt::Key_F3);
        EXPECT_FALSE(box->Memo1->isVisible());
        EXPECT_TRUE(box->Timer1->isActive());
        // Whichever way the case closes the box, it must start Timer3, the fade.
        about.close(*box);
        EXPECT_TRUE(box->Timer3->isActive()) << "closing starts no fade";
        return box->result();
    });
    // Triggering the action runs the queued hook; an empty queue afterwards shows that a dialog
    // was really opened.
    about.command(Main())->trigger();
    ASSERT_TRUE(dialogs.empty()) << "no about box";
    ASSERT_FALSE(box.isNull()) << "no about box";
    EXPECT_EQ(caption.toStdString(), about.caption);
    // The fade runs through its timer until the box frees itself.
    for (int tick = 0; box && box->Timer3->isActive() && tick < 100; ++tick) box->Timer3Timer();
    // Objects freed through deleteLater go only when deferred-delete events are delivered, so they
    // are sent here before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()) << "the box outlives its fade";
    // While the box was up the cursor was overridden; once the box is gone no override cursor may
    // remain.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor stays hidden";
    Settle();
    EXPECT_TRUE(shown.empty()) << shown.front();
}

// Each case is named after its name field, through the last argument, so the two runs read as
// AboutClosedByAClick and FormulaKitClosedByEscape.
INSTANTIATE_TEST_SUITE_P(
    HelpMenu, AboutTest,
    ::testing::Values(
        AboutCase{
            "AboutClosedByAClick", [](TMainForm& main) { return main.About1; }, " CurveWorkshop ",
            // Below the title, away from every link.
            [](TTMyAbout& box) { QTest::mouseClick(box.Image1, Qt::LeftButton, {}, QPoint(300, 150)); }},
        AboutCase{"FormulaKitClosedByEscape", [](TMainForm& main) { return main.FormulaKitInfo1; },
                  " TFormulaKit ", [](TTMyAbout& box) { QTest::keyClick(&box, Qt::Key_Escape); }}),
    [](const ::testing::TestParamInfo<AboutCase>& info) { return std::string(info.param.name); });

}  // namespace
