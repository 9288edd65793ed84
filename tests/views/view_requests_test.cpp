/*
 * Checks that the view requests answer only through the program's own windows, the forms the
 * fixture registers as SettingsForm and PreviewForm. With none registered, or with forms created
 * but not registered, reads give defaults and writes change nothing; registered forms are actually
 * read and written.
 */
#include "views/view_requests.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "view_fixture.h"
#include "views/plot_window.h"
#include "views/view_state.h"

namespace {

// The plot routines run on as if the windows were not there: nothing is asked, nothing refused.
void ExpectNoWindowAnswers(const char* when) {
    EXPECT_FALSE(GridSettingsExist()) << when;
    EXPECT_TRUE(ReadRangeEdits()) << when;
    EXPECT_EQ(OverviewWindow(), nullptr) << when;
    WriteRangeEdits();
    ChangeGridId(gtpolar);
    ShowScalemodeInSettings(streference);
    ActivateGridSettings();
    ChangeScalemode(stglobal);
    ShowZoomText("50%");
    EnablePreviewHelp(false);
    EndPreviewDrag();
    EXPECT_EQ(CurrentGridId(), gtlinlin) << when;
    EXPECT_EQ(CurrentScaleMode(), stuser) << when;
}

TEST(ViewRequestsTest, WindowsThatAreNotTheProgramsOnesAnswerNothing) {
    // The shared view state is reset so that the grid id and scale mode checks start from their
    // defaults.
    CurrentViewState() = ViewState{};
    ExpectNoWindowAnswers("before any window");
    TSettingsForm settings;
    TPreviewForm preview;
    settings.editphimin->setText("abc");
    ExpectNoWindowAnswers("windows not the program's");
    EXPECT_EQ(settings.editphimin->text(), "abc");
    EXPECT_EQ(preview.Label1->text(), "100%");
    EXPECT_TRUE(preview.SpeedButton1->isEnabled());
}

using ProgramWindowsTest = ViewFixture;

TEST_F(ProgramWindowsTest, TheProgramsWindowsAnswer) {
    EXPECT_TRUE(GridSettingsExist());
    EXPECT_EQ(OverviewWindow(), preview.get());
    settings->editphimin->setText("abc");
    // The registered settings form is now read, and "abc" holds no number, so the read fails.
    EXPECT_FALSE(ReadRangeEdits());
    ShowZoomText("50%");
    EXPECT_EQ(preview->Label1->text(), "50%");
}

}  // namespace
