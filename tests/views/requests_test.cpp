// Requests the program's windows keep installed stop a debug build when asked uninstalled; those
// of windows that come and go are simply not answered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/samples.h"
#include "model/window_requests.h"
#include "views/main_window_requests.h"
#include "views/plot_text_requests.h"
#include "views/plot_window.h"
#include "views/view_requests.h"

namespace {

// One must-have request: the name its failure message begins with, how to uninstall it, and a call
// that asks it. The checks inside ask are what a release build answers with no window.
struct MustHave {
    std::string asker;
    std::function<void()> uninstall;
    std::function<void()> ask;
};

const std::vector<MustHave> kMustHave = {
    {"MarkFileChanged", [] { InstalledMainWindowRequests().setFileChanged = nullptr; },
     [] { MarkFileChanged(true); }},
    {"RefreshSelectionList", [] { InstalledMainWindowRequests().refreshSelectionList = nullptr; },
     [] { EXPECT_FALSE(RefreshSelectionList()); }},
    {"ValidFunctions", [] { InstalledMainWindowRequests().validFunctions = nullptr; },
     [] { EXPECT_TRUE(ValidFunctions().empty()); }},
    {"ZoomMainWindow", [] { InstalledMainWindowRequests().zoom = nullptr; }, [] { ZoomMainWindow(); }},
    {"ReadRangeEdits", [] { InstalledViewRequests().readRangeEdits = nullptr; },
     [] { EXPECT_TRUE(ReadRangeEdits()); }},
    {"ChangeGridId", [] { InstalledViewRequests().setGridId = nullptr; }, [] { ChangeGridId(gtpolar); }},
    {"OverviewWindow", [] { InstalledViewRequests().overviewWindow = nullptr; },
     [] { EXPECT_EQ(OverviewWindow(), nullptr); }},
    {"RefreshItemGrid", [] { InstalledWindowRequests().refreshItemGrid = nullptr; },
     [] { RefreshItemGrid(); }},
};

class RequestsDeathTest : public testing::TestWithParam<MustHave> {};

// In a release build the statement runs and answers as a missing window would.
TEST_P(RequestsDeathTest, AMustHaveRequestAskedUninstalledStopsADebugBuildNamingTheAsker) {
    // In the threadsafe style the child process reruns the whole test, so the uninstall below also
    // happens there before the asking call must die.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GetParam().uninstall();
    // The expected message is the asker's name followed by this fixed text.
    EXPECT_DEBUG_DEATH(GetParam().ask(), GetParam().asker + " asked a request no window installed");
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestsDeathTest, testing::ValuesIn(kMustHave),
                         [](const testing::TestParamInfo<MustHave>& info) { return info.param.asker; });

TEST(Requests, WindowsThatComeAndGoMayLeaveTheirRequestsUninstalled) {
    InstalledWindowRequests().refreshLegend = nullptr;
    InstalledWindowRequests().endAnimation = nullptr;
    InstalledPlotTextRequests().appendCurve = nullptr;
    // Passing means these requests, asked while uninstalled, neither stop a debug build nor fail.
    RefreshLegend();
    EndAnimation();
    const TGenericForm window;
    AppendCurveToPlotText(PointList(fty, 2), window);
}

TEST(Requests, AnInstalledRequestIsAnsweredUntilItsWindowTakesItBack) {
    int marked = 0;
    // true adds 1 and false adds 10, so 11 shows that each call arrived once with its own
    // argument.
    InstalledMainWindowRequests().setFileChanged = [&](bool changed) { marked += changed ? 1 : 10; };
    MarkFileChanged(true);
    MarkFileChanged(false);
    EXPECT_EQ(marked, 11);

    int refreshed = 0;
    InstalledWindowRequests().refreshLegend = [&] { ++refreshed; };
    RefreshLegend();
    // With the request taken back, the next RefreshLegend does nothing and the count stays 1.
    InstalledWindowRequests().refreshLegend = nullptr;
    RefreshLegend();
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
