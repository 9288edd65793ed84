#include "plotter/com_thread.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QThread>
#include <atomic>
#include <functional>

#include "plotter/com_port.h"
#include "port_fixture.h"

namespace {

using ComThreadTest = PortTest;

TEST_F(ComThreadTest, ReceivedCharactersAreReportedOncePerArrival) {
    TComPort port;
    std::vector<int> reports;
    port.OnRxChar = [&](QObject* sender, int inQue) {
        EXPECT_EQ(sender, &port);
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        reports.push_back(inQue);
    };
    port.Open();
    peer_.Send("abc");
    ASSERT_TRUE(WaitUntil([&] { return !reports.empty(); }));
    Idle(200);  // the bytes stay unread: no further reports
    EXPECT_EQ(reports, std::vector<int>{3});
    peer_.Send("de");
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports[1], 5);
}

// The handler reads what was reported; more comes before it returns, fewer bytes than
// were waiting before.
TEST_F(ComThreadTest, BytesArrivingWhileAHandlerRunsAreReported) {
    TComPort port;
    std::vector<int> reports;
    port.OnRxChar = [&](QObject*, int inQue) {
        reports.push_back(inQue);
        if (reports.size() > 1) return;
        std::string text;
        port.ReadString(text, 3, true);
        peer_.Send("de");
        QElapsedTimer clock;
        clock.start();
        while (port.InQue() < 2 && clock.elapsed() < 5000) QThread::msleep(1);
    };
    port.Open();
    peer_.Send("abc");
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<int>{3, 2}));
}

TEST_F(ComThreadTest, EveryMethodDeliversOnItsThread) {
    struct Case {
        TSyncMethod method;
        bool onUserInterface;
    };
    for (const Case c : {Case{smSynchronize, true}, Case{smWindow, true}, Case{smNone, false}}) {
        SCOPED_TRACE(int(c.method));
        TComPort port;
        port.SetSyncMethod(c.method);
        std::atomic<int> reports = 0;
        std::atomic<bool> onUi = false;
        port.OnRxChar = [&](QObject*, int) {
            onUi = QThread::currentThread() == qApp->thread();
            ++reports;
        };
        port.Open();
        peer_.Send("x");
        ASSERT_TRUE(WaitUntil([&] { return reports == 1; }));
        EXPECT_EQ(onUi, c.onUserInterface);
        std::string text;
        port.ReadString(text, 1, true);
        port.Close();
    }
}

TEST_F(ComThreadTest, TransmitQueueRunningEmptyIsReported) {
    TComPort port;
    int empties = 0;
    port.OnTxEmpty = [&](QObject*) { ++empties; };
    port.Open();
    port.WriteString("PU;", true);
    ASSERT_TRUE(WaitUntil([&] { return empties == 1; }));
    EXPECT_EQ(peer_.Receive(3), "PU;");
}

TEST_F(ComThreadTest, NoThreadWithoutEvents) {
    TComPort port;
    port.SetEvents({});
    int reports = 0;
    port.OnRxChar = [&](QObject*, int) { ++reports; };
    port.Open();
    peer_.Send("x");
    Idle(100);
    EXPECT_EQ(reports, 0);
}

TEST_F(ComThreadTest, CloseFromAHandlerOnTheUserInterfaceThreadReturns) {
    for (TSyncMethod method : {smSynchronize, smWindow}) {
        SCOPED_TRACE(int(method));
        TComPort port;
        port.SetSyncMethod(method);
        int reports = 0;
        port.OnRxChar = [&](QObject*, int) {
            ++reports;
            port.Close();
        };
        port.Open();
        peer_.Send("x");
        ASSERT_TRUE(WaitUntil([&] { return !port.Connected(); }));
        EXPECT_EQ(reports, 1);
    }
}

// Catches the event thread's hand-over of an event as it reaches the user-interface thread:
// from then until the hand-over has run, the event thread waits for it. There the test acts,
// and says whether the hand-over is dropped.
class AtHandOver : public QObject {
public:
    AtHandOver(QObject& port, std::function<bool()> act) : act_(std::move(act)) {
        port.installEventFilter(this);
    }

    bool Reached() const { return reached_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MetaCall || reached_) return false;
        reached_ = true;
        return act_();
    }

private:
    std::function<bool()> act_;
    bool reached_ = false;
};

// The event thread waits for the user-interface thread, which is busy closing; the hand-over
// then runs on a closed port.
TEST_F(ComThreadTest, CloseWhileAnEventWaitsForDeliveryReturns) {
    TComPort port;
    int reports = 0;
    port.OnRxChar = [&](QObject*, int) { ++reports; };
    AtHandOver closing(port, [&] {
        port.Close();
        return false;
    });
    port.Open();
    peer_.Send("x");
    ASSERT_TRUE(WaitUntil([&] { return closing.Reached(); }));
    EXPECT_FALSE(port.Connected());
    Idle(50);
    EXPECT_EQ(reports, 0) << "a closed port delivers nothing more";
}

// The hand-over is dropped, so only the port can end the thread's wait: the destructor returns.
TEST_F(ComThreadTest, DestroyingAnOpenPortStopsItsThread) {
    auto port = std::make_unique<TComPort>();
    int reports = 0;
    port->OnRxChar = [&](QObject*, int) { ++reports; };
    AtHandOver dropping(*port, [] { return true; });
    port->Open();
    peer_.Send("x");
    ASSERT_TRUE(WaitUntil([&] { return dropping.Reached(); }));
    port.reset();
    EXPECT_EQ(reports, 0);
}

}  // namespace
