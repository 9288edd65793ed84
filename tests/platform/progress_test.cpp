/*
 * Drives the progress indicator through its test hook. A Progress object scopes a piece of work,
 * WorkSteps sets how many steps it has, and each StepDone reports done, total and whether Cancel
 * is offered. The hook's answer decides whether the work goes on, throws EWorkCancelled, or lets
 * the windows repaint. Only the outermost Progress counts, and WorkNoLongerCancellable withdraws
 * Cancel for the rest of that work.
 */
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/hooks.h"
#include "platform/work_steps.h"

namespace {

using namespace platform;

// One hook call as recorded, compared as a whole through the defaulted equality.
struct Seen {
    std::uint64_t done;
    std::uint64_t total;
    bool cancellable;
    bool operator==(const Seen&) const = default;
};

// Answers every step with answer(done) and records what the step showed.
class ProgressTest : public ::testing::Test {
protected:
    // The hook calls answer, which a test may replace between steps to change the reply it gets.
    ScopedHooks hooks_{{.progress = [this](const ProgressState& state) {
        seen.push_back({state.done, state.total, state.cancellable});
        return answer(state.done);
    }}};
    // By default every step is allowed to go on.
    std::function<ProgressAnswer(std::uint64_t done)> answer = [](std::uint64_t) {
        return ProgressAnswer::GoOn;
    };
    std::vector<Seen> seen;
};

TEST_F(ProgressTest, StepsCountInTheOutermostWorkAndNothingCountsWithoutIt) {
    StepDone();
    EXPECT_TRUE(seen.empty());
    {
        const Progress work("Working", "Cancel");
        WorkSteps(2);
        StepDone();
        {
            // Work inside other work is part of it: its own Cancel text is not shown either.
            const Progress inner("Inner", "");
            StepDone();
        }
        WorkNoLongerCancellable();
        // The new total applies from here on. StepDone(3) makes exactly one hook call, recorded as
        // done 3, total 3, not cancellable.
        WorkSteps(3);
        StepDone(3);
    }
    StepDone();
    EXPECT_EQ(seen, (std::vector<Seen>{{1, 2, true}, {2, 2, true}, {3, 3, false}}));
}

TEST_F(ProgressTest, CancelledWorkPutsBackWhatItChangedWithoutBeingStoppedAgain) {
    answer = [](std::uint64_t done) { return done == 2 ? ProgressAnswer::Cancel : ProgressAnswer::GoOn; };
    const Progress work("Working", "Cancel");
    WorkSteps(4);
    EXPECT_NO_THROW(StepDone());
    // The second step reaches done 2, where the hook answers Cancel, so StepDone throws.
    EXPECT_THROW(StepDone(), EWorkCancelled);
    // Putting back the old document: every step answered Cancel would drop it half restored.
    answer = [](std::uint64_t) { return ProgressAnswer::Cancel; };
    // After the cancellation the work no longer offers Cancel, so even a hook answering Cancel
    // throws nothing.
    EXPECT_NO_THROW(StepDone(3));
    EXPECT_FALSE(seen.back().cancellable);
}

TEST_F(ProgressTest, WorkWithoutCancelRunsToItsEnd) {
    // The hook answers Cancel to everything, yet neither work may throw. The first has no Cancel
    // text, and the second has withdrawn it before its steps.
    answer = [](std::uint64_t) { return ProgressAnswer::Cancel; };
    {
        const Progress work("Drawing", "");
        WorkSteps(3);
        EXPECT_NO_THROW(StepDone(3));
    }
    {
        const Progress work("Opening", "Cancel");
        WorkSteps(3);
        WorkNoLongerCancellable();
        EXPECT_NO_THROW(StepDone(3));
    }
}

// Counts paint and resize events, so the test can tell which kinds were delivered while the work
// ran.
class Counted : public QWidget {
public:
    int paints = 0;
    int resizes = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void resizeEvent(QResizeEvent*) override { ++resizes; }
};

// The windows repaint while the indicator shows; a timer's tick or a resize, which would start
// work of their own on the lists the work walks, come once it ended.
TEST_F(ProgressTest, WindowsRepaintDuringTheWorkWhileTheirTimersAndResizesWait) {
    Counted window;
    auto* inside = new Counted;
    inside->setParent(&window);
    window.resize(200, 100);
    window.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    // Counts start from zero only after the window has settled, so only events during the work are
    // counted.
    window.paints = inside->resizes = 0;
    QWidget* modal = nullptr;
    // At step 1 the hook asks for a repaint, queues a resize of the inner widget and answers Look,
    // which lets the windows update. At step 2 it notes the modal widget shown during the work.
    answer = [&](std::uint64_t done) {
        if (done == 2) modal = QApplication::activeModalWidget();
        if (done != 1) return ProgressAnswer::GoOn;
        window.update();
        QMetaObject::invokeMethod(inside, [inside] { inside->resize(50, 40); }, Qt::QueuedConnection);
        return ProgressAnswer::Look;
    };
    {
        const Progress work("Working", "Cancel");
        WorkSteps(2);
        StepDone();
        StepDone();
        EXPECT_GT(window.paints, 0);
        // The resize itself took effect, but its resize event and the zero-interval timer's ticks
        // are held back while the work runs.
        EXPECT_EQ(inside->size(), QSize(50, 40));
        EXPECT_EQ(inside->resizes, 0);
        EXPECT_EQ(ticks, 0);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    // Ending the work removes the modal indicator and the busy cursor. The next processEvents then
    // delivers the held resize event and timer ticks.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(inside->resizes, 1);
    EXPECT_GT(ticks, 0);
}

}  // namespace
