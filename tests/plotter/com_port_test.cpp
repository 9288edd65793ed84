/*
 * Checks TComPort against a pseudo-terminal peer from the PortTest fixture, whose ports file maps
 * COM names to device paths and whose default COM1 entry reaches `peer_`. Each test opens a port,
 * sends or receives through `peer_`, and compares byte counts, received bytes, raised error texts
 * or device settings. A transfer issued with the last argument false is left running and returns
 * `kPending`. Its result comes later from `WaitForLastIO`, or it ends by `AbortAllIO` or `Close`.
 * Settings are checked twice: through the control block `DeviceControlBlock` returns and through
 * the termios state of the open handle. Events are driven by calling `Notify` directly.
 */
#include "plotter/com_port.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <termios.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "port_fixture.h"

namespace {

// `Write`, `Read` and `ReadString` return this when called with the last argument false and the
// transfer could not finish at once.
constexpr std::uint32_t kPending = 0xFFFFFFFF;
// `WaitForLastIO` returns this when no transfer is waiting to be collected, whether the port is
// closed, open and idle, or just finished a synchronous call.
constexpr std::uint32_t kNothingPending = 0xFFFFFFFE;

// Runs the action and returns the message of an `EComPort` it raises. Exceptions of other types
// propagate. A clean run gives "(nothing raised)", so a case that must not raise is compared with
// the same `EXPECT_EQ` as one that must.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const EComPort& error) {
        return error.what();
    }
    return "(nothing raised)";
}

using ComPortTest = PortTest;

// COM2 names a device that does not exist, COM3 a plain file, which is left as it was.
TEST_F(ComPortTest, OpeningWhatIsNoPortSaysWhyAndStaysClosed) {
    // The plain file gets known content, so the end of the test can show that a failed `Open`
    // neither truncated nor wrote it.
    const std::string plain = folder_.filePath("plain").toStdString();
    std::ofstream(plain) << "keep";
    // COM2 points at a path that is never created and COM3 at the plain file, so the two cases
    // fail for different reasons.
    ports_.file.Write("COM2=" + folder_.filePath("no-such-tty").toStdString() + "\nCOM3=" + plain + "\n");
    struct Case {
        TPortType port;
        std::string expected;
    };
    const Case cases[] = {
        {COM2,
         "Unable to open com port: " + folder_.filePath("no-such-tty").toStdString() + " does not exist"},
        {COM3, "Unable to open com port: " + plain + " is not a serial device"},
    };
    // A fresh port per case; after each failed `Open` the port must report closed with handle -1.
    for (const Case& c : cases) {
        TComPort port;
        port.SetPort(c.port);
        EXPECT_EQ(ErrorText([&] { port.Open(); }), c.expected);
        EXPECT_FALSE(port.Connected());
        EXPECT_EQ(port.Handle(), -1);
    }
    // Reading the file back proves the failed `Open` left its content as it was.
    std::string kept;
    std::ifstream(plain) >> kept;
    EXPECT_EQ(kept, "keep");
}

// Another program holding the line keeps it, root or not.
TEST_F(ComPortTest, APortLockedByAnotherHolderIsRefused) {
    // The test opens the peer's device path itself and takes a non-blocking exclusive `flock`,
    // standing in for another program that holds the line.
    const int holder = open(peer_.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    TComPort port;
    EXPECT_EQ(ErrorText([&] { port.Open(); }),
              "Unable to open com port: " + peer_.Path() + " is in use by another program");
    EXPECT_FALSE(port.Connected());
    // Releasing the lock lets the same port object open, which shows that the refused `Open` left
    // it reusable.
    close(holder);
    port.Open();
    EXPECT_TRUE(port.Connected());
}

// 2400 baud, even parity with checking, then a synchronous write of the five command bytes.
// Nothing is left pending afterwards, and `Quiet` confirms the peer got no bytes beyond the five.
TEST_F(ComPortTest, SendsThePlotterCommandAsTheProgramDoes) {
    TComPort port;
    port.SetBaudRate(br2400);
    port.Parity().SetBits(prEven);
    port.Parity().SetCheck(true);
    port.Open();
    EXPECT_EQ(port.WriteString("IN;\r\n", true), 5u);
    EXPECT_EQ(port.WaitForLastIO(), kNothingPending);
    port.Close();
    EXPECT_EQ(peer_.Receive(5), "IN;\r\n");
    EXPECT_TRUE(peer_.Quiet());
}

// Closing purges the port; what has left it stays with the plotter, however soon the close
// follows the write (on a pseudo-terminal a careless purge reaches into the peer's input).
TEST_F(ComPortTest, ClosingRightAfterAWriteKeepsWhatWasSent) {
    // Twenty open-write-close rounds on one object make a timing-dependent loss of the
    // just-written bytes likely to show.
    TComPort port;
    for (int send = 0; send < 20; ++send) {
        port.Open();
        EXPECT_EQ(port.WriteString("PU;", true), 3u);
        port.Close();
        EXPECT_EQ(peer_.Receive(3), "PU;") << "send " << send;
    }
}

TEST_F(ComPortTest, WriteStringSendsOneBytePerCharacterInTheFileCodePage) {
    TComPort port;
    port.Open();
    // The literal is nine bytes of UTF-8 (L, B, two bytes for "§", three for "€", 0x03), and the
    // device receives five: one byte for each character.
    EXPECT_EQ(port.WriteString("LB\xC2\xA7\xE2\x82\xAC\x03", true), 5u);  // "§" and "€" are one byte each
    EXPECT_EQ(peer_.Receive(5), "LB\xA7\x80\x03");
}

TEST_F(ComPortTest, ReadsWhatThePeerSentWithinTheReadTimeouts) {
    TComPort port;
    port.Open();
    std::string text = "untouched";
    // With nothing waiting, the read returns 0 at once and still replaces the string's old content
    // with an empty one.
    EXPECT_EQ(port.ReadString(text, 10, true), 0u) << "the default timeouts return at once";
    EXPECT_EQ(text, "");

    peer_.Send("PA\xA7");
    // Polling `InQue` until all three bytes arrive keeps the read from racing the peer's send.
    ASSERT_TRUE(WaitUntil([&] { return port.InQue() == 3; }));
    EXPECT_EQ(port.ReadString(text, 10, true), 3u);
    // Three bytes are read, but the text holds four: the byte 0xA7 comes back as its two-byte
    // UTF-8 form.
    EXPECT_EQ(text, "PA\xC2\xA7");

    // Interval 0 with a 150 ms total constant: an 8-byte read with only 2 bytes waiting ends at
    // the total timeout and returns 2.
    port.Timeouts().SetReadInterval(0);
    port.Timeouts().SetReadTotalConstant(150);
    peer_.Send("OK");
    ASSERT_TRUE(WaitUntil([&] { return port.InQue() == 2; }));
    char buffer[8] = {};
    EXPECT_EQ(port.Read(buffer, sizeof buffer, true), 2u) << "a total timeout ends a short read";
    EXPECT_EQ(std::string(buffer), "OK");
}

TEST_F(ComPortTest, DiscardNullDropsNullBytesOnReading) {
    TComPort port;
    port.SetDiscardNull(true);
    port.Open();
    // Four bytes arrive, two of them zero; the read reports only the two non-null bytes, so the
    // count excludes the discarded nulls.
    peer_.Send(std::string("A\0B\0", 4));
    ASSERT_TRUE(WaitUntil([&] { return port.InQue() == 4; }));
    std::string text;
    EXPECT_EQ(port.ReadString(text, 4, true), 2u);
    EXPECT_EQ(text, "AB");
}

// The peer reads nothing, so a large write cannot finish at once.
TEST_F(ComPortTest, PendingWriteKeepsItsOwnCopyUntilCollected) {
    TComPort port;
    // Both write-total settings at zero, with a peer that is not reading, let the 200000-byte
    // write stay pending instead of finishing or timing out.
    port.Timeouts().SetWriteTotalMultiplier(0);
    port.Timeouts().SetWriteTotalConstant(0);
    port.Open();
    std::string expected(200000, '\0');
    // A repeating A–Z pattern makes a lost, repeated or reordered chunk visible in the comparison.
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>('A' + i % 26);
    {
        std::vector<char> data(expected.begin(), expected.end());
        EXPECT_EQ(port.Write(data.data(), static_cast<std::uint32_t>(data.size()), false), kPending);
        // Overwriting the caller's buffer and letting it go out of scope while the write is
        // pending shows the port sends from its own copy: the peer still receives the pattern.
        std::fill(data.begin(), data.end(), 'x');
    }
    EXPECT_TRUE(port.PendingIO());
    EXPECT_EQ(peer_.Receive(expected.size()), expected);
    // Collecting the write returns its full byte count and clears `PendingIO`.
    EXPECT_EQ(port.WaitForLastIO(), expected.size());
    EXPECT_FALSE(port.PendingIO());
}

TEST_F(ComPortTest, PendingReadFillsTheBufferWhenCollected) {
    TComPort port;
    port.Timeouts().SetReadInterval(0);
    port.Open();
    // The fourth byte stays zero, so the three collected bytes read back as a terminated string.
    char buffer[4] = {};
    EXPECT_EQ(port.Read(buffer, 3, false), kPending);
    peer_.Send("abc");
    EXPECT_EQ(port.WaitForLastIO(), 3u);
    EXPECT_EQ(std::string(buffer), "abc");
}

// The read may wait 30 s for its bytes; the hang-up ends it long before, as a failure.
TEST_F(ComPortTest, AHangUpEndsAPendingReadWithAnErrorAndTheCloseSucceeds) {
    TComPort port;
    port.Timeouts().SetReadInterval(0);
    // A 30 s total timeout; the 25 s bound below shows the hang-up, not the timeout, ended the
    // read.
    port.Timeouts().SetReadTotalConstant(30000);
    port.Open();
    std::string text;
    EXPECT_EQ(port.ReadString(text, 10, false), kPending);
    peer_.Hangup();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ErrorText([&] { port.WaitForLastIO(); }),
              "Operation failed: " + peer_.Path() + ": the device hung up");
    EXPECT_LT(clock.elapsed(), 25000);

    // After the failure the port still takes a new pending read, and `Close` cancels it without
    // raising.
    EXPECT_EQ(port.ReadString(text, 10, false), kPending);
    EXPECT_EQ(ErrorText([&] { port.Close(); }), "(nothing raised)");
    EXPECT_FALSE(port.Connected());
}

// The peer reads in a thread of its own while the test waits for the port.
TEST_F(ComPortTest, TransfersOfOneDirectionRunOneAtATimeInTheOrderIssued) {
    TComPort port;
    port.Timeouts().SetReadInterval(0);
    port.Timeouts().SetWriteTotalMultiplier(0);
    port.Timeouts().SetWriteTotalConstant(0);
    port.Open();
    const std::string first(300000, 'a');
    const std::string second(300000, 'b');
    // The plotter starts reading only once both writes are under way: neither fits the line's
    // buffer, so however the threads are scheduled, both stay pending.
    EXPECT_EQ(port.WriteString(first, false), kPending);
    EXPECT_EQ(port.WriteString(second, false), kPending);
    std::string received;
    // The peer reads in its own thread because the synchronous write below blocks until the
    // earlier writes are taken in.
    std::thread plotter([&] { received = peer_.Receive(first.size() + second.size() + 3); });
    EXPECT_EQ(port.WriteString("end", true), 3u);
    plotter.join();
    // The bytes arrive as first, second, then "end", in the order the writes were issued.
    EXPECT_EQ(received, first + second + "end") << "sizes " << received.size();
    // Each pending write is collected by its own `WaitForLastIO` call, each returning 300000.
    EXPECT_EQ(port.WaitForLastIO(), second.size());
    EXPECT_EQ(port.WaitForLastIO(), first.size());

    char one[4] = {};
    char two[4] = {};
    EXPECT_EQ(port.Read(one, 3, false), kPending);
    EXPECT_EQ(port.Read(two, 3, false), kPending);
    // Six bytes sent at once fill the two 3-byte reads in issue order: "abc" into `one`, "def"
    // into `two`.
    peer_.Send("abcdef");
    EXPECT_EQ(port.WaitForLastIO(), 3u);
    EXPECT_EQ(port.WaitForLastIO(), 3u);
    EXPECT_EQ(std::string(one) + std::string(two), "abcdef");
}

TEST_F(ComPortTest, AWriteTheLineDoesNotTakeInTimeFails) {
    TComPort port;
    // With XON/XOFF output flow control on and the peer holding the line with XOFF through the
    // fixture's `HoldWithXoff`, no byte can leave. The 300 ms total constant then makes writes
    // time out.
    port.FlowControl().SetXonXoffOut(true);
    port.Timeouts().SetWriteTotalMultiplier(0);
    port.Timeouts().SetWriteTotalConstant(300);
    HoldWithXoff(port, peer_);
    port.Open();
    const std::string late = "Operation failed: " + peer_.Path() + ": the device did not answer in time";
    // The same timeout text comes from a synchronous write as it is raised, and from a pending
    // write when it is collected.
    EXPECT_EQ(ErrorText([&] { port.WriteString("IN;", true); }), late);
    EXPECT_EQ(port.WriteString("SP1;", false), kPending);
    EXPECT_EQ(ErrorText([&] { port.WaitForLastIO(); }), late);
    port.Close();
    // `Quiet` shows neither command reached the peer, even after `Close`.
    EXPECT_TRUE(peer_.Quiet());
}

TEST_F(ComPortTest, AbortAndCloseCancelPendingTransfersAndFreeThem) {
    TComPort port;
    port.Timeouts().SetReadInterval(0);
    port.Open();
    std::string text;
    EXPECT_EQ(port.ReadString(text, 5, false), kPending);
    EXPECT_EQ(port.ReadString(text, 5, false), kPending);
    // `AbortAllIO` cancels both pending reads at once; nothing is left for `WaitForLastIO` to
    // collect.
    port.AbortAllIO();
    EXPECT_FALSE(port.PendingIO());
    EXPECT_EQ(port.WaitForLastIO(), kNothingPending);

    EXPECT_EQ(port.ReadString(text, 5, false), kPending);
    // `Close` cancels a pending read as well, and the cancelled read leaves the string empty.
    port.Close();
    EXPECT_FALSE(port.PendingIO());
    EXPECT_EQ(text, "");
}

TEST_F(ComPortTest, WaitForLastIOWithNothingPendingRaisesNothing) {
    TComPort port;
    // Holds for a port never opened as much as for an open, idle one.
    EXPECT_EQ(port.WaitForLastIO(), kNothingPending);
    port.Open();
    EXPECT_EQ(port.WaitForLastIO(), kNothingPending);
}

TEST_F(ComPortTest, FailuresNameTheOperationTheDeviceAndTheReason) {
    TComPort port;
    std::string text;
    char byte = 0;
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string expected;
    };
    // A closed port has no device; a pseudo-terminal has no modem lines.
    const Case closed[] = {
        {"Write", [&] { port.Write(&byte, 1, true); }, "Operation failed: COM1 is not open"},
        {"Read", [&] { port.Read(&byte, 1, true); }, "Operation failed: COM1 is not open"},
        {"ReadString", [&] { port.ReadString(text, 1, true); }, "Operation aborted: COM1 is not open"},
        {"InQue", [&] { port.InQue(); }, "Unable to read com status: COM1 is not open"},
        {"OutQue", [&] { port.OutQue(); }, "Unable to read com status: COM1 is not open"},
    };
    for (const Case& c : closed) EXPECT_EQ(ErrorText(c.action), c.expected) << c.what;

    port.Open();
    const std::string noLines = peer_.Path() + " is not a serial device";
    const Case open[] = {
        {"HighCTS", [&] { port.HighCTS(); }, "Unable to read com status: " + noLines},
        {"HighDSR", [&] { port.HighDSR(); }, "Unable to read com status: " + noLines},
        {"HighRLSD", [&] { port.HighRLSD(); }, "Unable to read com status: " + noLines},
        {"HighRing", [&] { port.HighRing(); }, "Unable to read com status: " + noLines},
        {"SetDTR", [&] { port.SetDTR(true); }, "Unable to set signal: " + noLines},
        {"SetRTS", [&] { port.SetRTS(false); }, "Unable to set signal: " + noLines},
        {"SetBreak", [&] { port.SetBreak(true); }, "(nothing raised)"},
        {"SetXonXoff", [&] { port.SetXonXoff(true); }, "(nothing raised)"},
        {"SetReadBufSize", [&] { port.SetReadBufSize(0); },
         "Unable to set com state: " + peer_.Path() + ": Invalid argument"},
    };
    for (const Case& c : open) EXPECT_EQ(ErrorText(c.action), c.expected) << c.what;
    // After all these failures the port is still open and answers queue queries, each queue empty.
    EXPECT_EQ(port.InQue(), 0u);
    EXPECT_EQ(port.OutQue(), 0u);
}

TEST_F(ComPortTest, FailedSettingsCloseThePortAgain) {
    TComPort port;
    // A read buffer size of 0 is accepted while closed and fails only when `Open` applies the
    // state. The port then closes itself again, with handle -1.
    port.SetReadBufSize(0);
    EXPECT_EQ(ErrorText([&] { port.Open(); }),
              "Unable to set com state: " + peer_.Path() + ": Invalid argument");
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), -1);
    port.SetReadBufSize(1024);
    port.Open();
    EXPECT_TRUE(port.Connected());
}

TEST_F(ComPortTest, OpenOnAnOpenPortReopensAndCloseOnAClosedPortDoesNothing) {
    TComPort port;
    // Counting open and close events shows what `Open`, `Close` and `SetPort` actually do.
    int opened = 0;
    int closed = 0;
    port.OnOpen = [&](QObject*) { ++opened; };
    port.OnClose = [&](QObject*) { ++closed; };
    port.Close();
    EXPECT_EQ(closed, 0);
    port.Open();
    // A second `Open` on an open port closes it first: two opens, one close.
    port.Open();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(port.Connected());
    // Setting the current port again fires no close or open.
    port.SetPort(COM1);
    EXPECT_EQ(opened, 2) << "the same port is no change";
    port.Close();
    EXPECT_EQ(closed, 2);
}

TEST_F(ComPortTest, ChangingThePortWhileOpenReopensOnTheNewOne) {
    TComPort port;
    port.Open();
    // `SetPort` on an open port reopens on the new one. The failure is raised from `SetPort`
    // itself, and the port is left closed but set to COM2.
    EXPECT_EQ(
        ErrorText([&] { port.SetPort(COM2); }),
        "Unable to open com port: " + folder_.filePath("no-such-tty").toStdString() + " does not exist");
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Port(), COM2);
}

TEST_F(ComPortTest, SyncMethodChangesOnlyWhileClosed) {
    TComPort port;
    port.SetSyncMethod(smNone);
    port.Open();
    // Setting the same method while connected passes; a different one raises and leaves the method
    // unchanged.
    EXPECT_EQ(ErrorText([&] { port.SetSyncMethod(smNone); }), "(nothing raised)");
    EXPECT_EQ(ErrorText([&] { port.SetSyncMethod(smWindow); }), "Cannot set SyncMethod while connected");
    EXPECT_EQ(port.SyncMethod(), smNone);
    port.Close();
    port.SetSyncMethod(smWindow);
    EXPECT_EQ(port.SyncMethod(), smWindow);
}

// In the event table's order of delivery: each event's bit reaches that event's handler
// alone, the received-character one with the bytes waiting; any other value reaches none.
TEST_F(ComPortTest, EachEventBitReachesItsOwnHandlerAlone) {
    std::vector<std::string> calls;
    TComPort port;
    // With no events the port runs no event thread, so handler calls below come only from
    // `Notify`.
    port.SetEvents({});  // no event thread: only the calls below notify
    port.Open();
    const auto record = [&](const char* name) {
        // Each handler records its name and checks that the sender is the port itself.
        return [&calls, &port, name](QObject* sender) {
            EXPECT_EQ(sender, &port) << name;
            calls.emplace_back(name);
        };
    };
    port.OnRxChar = [&](QObject* sender, int InQue) {
        EXPECT_EQ(sender, &port);
        calls.push_back("OnRxChar " + std::to_string(InQue));
    };
    port.OnTxEmpty = record("OnTxEmpty");
    port.OnBreak = record("OnBreak");
    port.OnRing = record("OnRing");
    port.OnCTS = record("OnCTS");
    port.OnDSR = record("OnDSR");
    port.OnRLSD = record("OnRLSD");
    port.OnRxFlag = record("OnRxFlag");
    port.OnError = record("OnError");
    // `OnOpen` and `OnClose` are recorded too, so a `Notify` that fired either would show in
    // `calls`.
    port.OnOpen = record("OnOpen");
    port.OnClose = record("OnClose");
    port.OnRx80Full = record("OnRx80Full");
    // Three waiting bytes make the received-character handler's count checkable as 3.
    peer_.Send("abc");
    ASSERT_TRUE(WaitUntil([&] { return port.InQue() == 3; }));

    struct Case {
        TEvent event;
        std::uint32_t bit;
        const char* handler;
    };
    const Case table[] = {
        {evRxChar, 0x1, "OnRxChar 3"},     {evTxEmpty, 0x4, "OnTxEmpty"}, {evBreak, 0x40, "OnBreak"},
        {evRing, 0x100, "OnRing"},         {evCTS, 0x8, "OnCTS"},         {evDSR, 0x10, "OnDSR"},
        {evRxFlag, 0x2, "OnRxFlag"},       {evRLSD, 0x20, "OnRLSD"},      {evError, 0x80, "OnError"},
        {evRx80Full, 0x400, "OnRx80Full"},
    };
    // `kEventTable` must have exactly these ten rows, in this order, with these mask bits.
    ASSERT_EQ(std::size(kEventTable), std::size(table));
    for (std::size_t row = 0; row < std::size(table); ++row) {
        const Case& c = table[row];
        SCOPED_TRACE(c.handler);
        EXPECT_EQ(kEventTable[row].Event, c.event);
        EXPECT_EQ(kEventTable[row].MaskBit, c.bit);
        calls.clear();
        port.Notify(c.bit);
        EXPECT_EQ(calls, std::vector<std::string>{c.handler});
    }
    // 0x200 and 0x800 are bits outside the table and 0x80000000 is a high bit. 0x5 combines the
    // RxChar and TxEmpty bits. That none of these reaches a handler shows `Notify` matches a table
    // value as a whole, not bit by bit.
    for (const std::uint32_t value : {0x0u, 0x200u, 0x800u, 0x5u, 0x80000000u}) {
        calls.clear();
        port.Notify(value);
        EXPECT_EQ(calls, std::vector<std::string>{}) << std::hex << value;
    }
}

// The port is closed: a routine that asked for the bytes waiting without a handler would raise.
TEST(ComPortEvents, WithoutHandlersNoEventBitCallsAnything) {
    TComPort port;
    // Eleven values from 0x1 to 0x400, including 0x200 which is not in the table; none may raise
    // on a closed port with no handlers.
    for (std::uint32_t bit = 0x1; bit <= 0x400; bit <<= 1) EXPECT_NO_THROW(port.Notify(bit)) << bit;
}

// Gives the port each value of one setting and expects the control block's field to carry
// the code paired with it.
template <typename Setting, typename Code>
void ExpectCodes(TComPort& port, const std::function<void(Setting)>& set,
                 Code platform::serial::LineSettings::*field,
                 std::initializer_list<std::pair<Setting, Code>> cases) {
    // Each pair is applied in turn and the field read back through the pointer to member; the
    // setting's ordinal is printed on a mismatch.
    for (const auto& [value, code] : cases) {
        set(value);
        EXPECT_EQ(port.DeviceControlBlock().*field, code) << int(value);
    }
}

// The ordinals of the settings go to the device as the control block's codes.
TEST(ComPortSettings, ControlBlockCodesFollowTheSettings) {
    using platform::serial::DtrControl;
    using platform::serial::LineSettings;
    using platform::serial::Parity;
    using platform::serial::RtsControl;
    using platform::serial::StopBits;
    // Covers all five parity values, three stop-bit values, three DTR values and four RTS values.
    TComPort port;
    ExpectCodes<TParityBits>(port, [&](TParityBits value) { port.Parity().SetBits(value); },
                             &LineSettings::parity,
                             {{prNone, Parity::None},
                              {prOdd, Parity::Odd},
                              {prEven, Parity::Even},
                              {prMark, Parity::Mark},
                              {prSpace, Parity::Space}});
    ExpectCodes<TStopBits>(port, [&](TStopBits value) { port.SetStopBits(value); }, &LineSettings::stopBits,
                           {{sbOneStopBit, StopBits::OneStopBit},
                            {sbOne5StopBits, StopBits::One5StopBits},
                            {sbTwoStopBits, StopBits::TwoStopBits}});
    ExpectCodes<TDtrFlowControl>(port,
                                 [&](TDtrFlowControl value) { port.FlowControl().SetControlDtr(value); },
                                 &LineSettings::dtrControl,
                                 {{dtrDisable, DtrControl::Disable},
                                  {dtrEnable, DtrControl::Enable},
                                  {dtrHandshake, DtrControl::Handshake}});
    ExpectCodes<TRtsFlowControl>(port,
                                 [&](TRtsFlowControl value) { port.FlowControl().SetControlRts(value); },
                                 &LineSettings::rtsControl,
                                 {{rtsDisable, RtsControl::Disable},
                                  {rtsEnable, RtsControl::Enable},
                                  {rtsHandshake, RtsControl::Handshake},
                                  {rtsToggle, RtsControl::Toggle}});
}

TEST(ComPortSettings, ControlBlockCarriesTheSettings) {
    TComPort port;
    platform::serial::LineSettings dcb = port.DeviceControlBlock();
    // The defaults of a new port: 9600 baud, 8 data bits, both flow limits 256, and XON and XOFF
    // characters 17 and 19.
    EXPECT_EQ(dcb.baudRate, 9600u);
    EXPECT_EQ(dcb.byteSize, 8);
    EXPECT_EQ(dcb.xonLim, 256);
    EXPECT_EQ(dcb.xoffLim, 256);
    EXPECT_EQ(dcb.xonChar, 17);
    EXPECT_EQ(dcb.xoffChar, 19);

    port.SetBaudRate(br56000);
    port.SetDataBits(dbSeven);
    port.Parity().SetReplaceChar(63);
    dcb = port.DeviceControlBlock();
    EXPECT_EQ(dcb.baudRate, 56000u);
    EXPECT_EQ(dcb.byteSize, 7);
    // The replacement character only reaches `errorChar` once `Replace` is on.
    EXPECT_EQ(dcb.errorChar, 0) << "the replacement counts only with Replace on";
    port.Parity().SetReplace(true);
    EXPECT_EQ(port.DeviceControlBlock().errorChar, 63);
}

TEST(ComPortSettings, AssignToCopiesEveryFieldWithThePort) {
    TComPort a;
    TComPort b;
    a.Timeouts().SetReadInterval(5);
    a.FlowControl().SetControlRts(rtsToggle);
    a.Parity().SetReplaceChar(9);
    // Each settings object copies into the matching one on the other port.
    a.Timeouts().AssignTo(b.Timeouts());
    a.FlowControl().AssignTo(b.FlowControl());
    a.Parity().AssignTo(b.Parity());
    EXPECT_EQ(b.Timeouts().ReadInterval(), 5);
    EXPECT_EQ(b.FlowControl().ControlRts(), rtsToggle);
    EXPECT_EQ(b.Parity().ReplaceChar(), 9);
    // The copy also takes over the owning-port pointer: `b`'s parity now points at `a`.
    EXPECT_EQ(b.Parity().ComPort, &a);
}

// A pseudo-terminal keeps 8 bits without parity whatever it is told; the rest shows.
TEST_F(ComPortTest, SettingsReachTheDeviceWhenOpenedAndWhenChangedWhileOpen) {
    TComPort port;
    port.SetBaudRate(br2400);
    port.Parity().SetCheck(true);
    port.Open();
    // On the pseudo-terminal only speed, stop bits, RTS/CTS flow, parity checking and XON/XOFF
    // flags are compared, because data bits and parity are not kept.
    termios tio{};
    ASSERT_EQ(tcgetattr(port.Handle(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t{B2400});
    EXPECT_EQ(tio.c_cflag & (CSTOPB | CRTSCTS), tcflag_t{0});
    // Parity checking sets `INPCK`; neither XON/XOFF direction is on by default.
    EXPECT_EQ(tio.c_iflag & (INPCK | IXON | IXOFF), tcflag_t{INPCK});

    // Changes made while open reach the device at once: two stop bits set `CSTOPB`, CTS output
    // flow sets `CRTSCTS`, and XON/XOFF output sets `IXON` only.
    port.SetStopBits(sbTwoStopBits);
    port.FlowControl().SetXonXoffOut(true);
    port.FlowControl().SetOutCtsFlow(true);
    ASSERT_EQ(tcgetattr(port.Handle(), &tio), 0);
    EXPECT_EQ(tio.c_cflag & (CSTOPB | CRTSCTS), tcflag_t{CSTOPB | CRTSCTS});
    EXPECT_EQ(tio.c_iflag & (INPCK | IXON | IXOFF), tcflag_t{INPCK | IXON});

    // 14400 has no termios speed constant, yet the port stays open after setting it.
    port.SetBaudRate(br14400);
    EXPECT_TRUE(port.Connected()) << "speeds outside the termios table are set too";
}

}  // namespace
