/*
 * Tests the plotter window and its settings window against a prepared plot. Covered: plotting to a
 * file, sending to a pseudo-terminal port, failed and cancelled sends, drawing by an external
 * HP-GL reader, the serial line defaults and the buttons that switch windows. PlotterFormTest's
 * SetUp fills the main window's grid, ranges and one function, and each test calls FormReCalc
 * before plotting. Its TestPortNames member maps COM1 to the pty peer. Dialogs and messages are
 * answered through ScopedHooks, so no test waits for a user. Saved files and sent bytes are
 * compared byte for byte with HpglText.
 */
#include "plotter/plotter_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "editor/localization.h"
#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"
#include "platform/hooks.h"
#include "platform/radio_group.h"
#include "plotter/com_port.h"
#include "plotter/comm_settings_form.h"
#include "plotter/plotter_settings_form.h"
#include "port_fixture.h"
#include "views/plot_window_fixture.h"

namespace {

// Returns the whole file as raw bytes. A file that cannot be opened gives the marker "(no file)",
// so a missing file shows up in the failure message as that marker instead of as an empty string.
std::string FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(no file)";
    return file.readAll().toStdString();
}

// The program's two plotter windows over a ready main window of 400 x 300 that shows
// F(X)=SIN(X)*X over -10..10 with its grid and labels, sampled through the engine; the
// plotter's port COM1 is a pseudo-terminal whose peer stands in for the plotter.
class PlotterFormTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        // Points the globals PlotterSettingsForm and PlotterForm at this fixture's windows, so
        // code that reaches the windows through them finds these instances; TearDown resets both
        // to null before the unique_ptrs destroy the windows.
        PlotterSettingsForm = plotterSettings.get();
        PlotterForm = plotter.get();
        form->GridColor1 = platform::clBlack;
        form->GridColor2 = platform::clGray;
        form->GridColor3 = platform::clSilver;
        // The chained assignment sets all four label and grid flags to 1.
        form->lb_xaxis = form->lb_yaxis = form->lb_MainGrid = form->lb_HelpGrid = 1;
        form->Grid_Visible = true;
        form->heightX = 16;
        // Gives the drawing the 400 x 300 size the fixture's comment states.
        form->Panel1->resize(400, 300);
        form->phimin = -10;
        form->phimax = 10;
        settings->setphiminphimax();
        // The one function every test plots; only the EXP test adds a second.
        AddFunctionItem("F(X)=SIN(X)*X", 101);
        form->Ready = form->Valid = true;
        // Global scaling; the EXP test switches to stuser so that its own y range -10..10 applies.
        CurrentViewState().scalemode = stglobal;
    }
    void TearDown() override {
        // Globals are cleared before the base TearDown, so the next test starts with no current
        // item, function or parser.
        PlotterForm = nullptr;
        PlotterSettingsForm = nullptr;
        CurrentItem = nullptr;
        FunctionList.Clear();
        ParserList.Clear();
        PlotWindowFixture::TearDown();
    }

    // Plot to File, answering the file dialog with name (nothing: cancelled).
    void PlotToFile(std::optional<std::string> name) {
        // The hook replaces the save-file dialog only for this call. It checks the filter offered
        // and returns name; std::nullopt plays the part of Cancel.
        platform::ScopedHooks hooks(
            {.saveFile = [&](const std::string&, const std::string& filter, const std::string&) {
                EXPECT_EQ(filter, "Plotterfiles (*.plt);;all Files (*)");
                return name;
            }});
        // The click runs the whole save path synchronously, so the file exists when this returns.
        plotter->plottofile->click();
    }

    // What the independent HP-GL reader reports on drawing plot.plt into plot.png.
    QString Hp2xx() const {
        QProcess process;
        // Merged channels put the reader's stderr into the report as well, which is where the
        // ignored-command and coordinate lines are searched for.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("hp2xx", {"-m", "png", "-f", ports.folder.filePath("plot.png"),
                                ports.folder.filePath("plot.plt")});
        // Waits at most 30 s. A nonzero exit code prints the report to show why.
        EXPECT_TRUE(process.waitForFinished(30000));
        const QString report = QString::fromLocal8Bit(process.readAll());
        EXPECT_EQ(process.exitCode(), 0) << report.toStdString();
        return report;
    }

    // Members are built in declaration order and destroyed in reverse, so the COM1 mapping exists
    // before the two windows below are built and outlives them.
    TestPortNames ports;
    std::unique_ptr<TPlotterSettingsForm> plotterSettings = std::make_unique<TPlotterSettingsForm>();
    std::unique_ptr<TPlotterForm> plotter = std::make_unique<TPlotterForm>();
};

TEST_F(PlotterFormTest, PlotToFileSavesThePlotTextByteForByte) {
    form->FormReCalc();
    plotter->show();
    // The name is given without an extension and the file appears as plot.plt, so the form adds
    // ".plt"; the later tests pass "plot.plt" and still get plot.plt, so the extension is not
    // doubled.
    PlotToFile(ports.folder.filePath("plot").toStdString());

    const std::string saved = FileBytes(ports.folder.filePath("plot.plt"));
    // The file equals HpglText exactly, with no header, trailer or line-ending conversion of its
    // own.
    EXPECT_EQ(saved, HpglText);
    // The file must open with init, pen 1 and the force, speed and acceleration settings, each
    // ending in CR LF.
    EXPECT_TRUE(saved.starts_with("IN;\r\nSP1;\r\nFS3,1;\r\nVS30,1;\r\nAS3,1;\r\n")) << saved.substr(0, 40);
    EXPECT_NE(saved.find("\r\nPU;PA"), std::string::npos) << "the curve";
    EXPECT_NE(saved.find(";LB"), std::string::npos) << "the labels";
    // The plot must end with pen up and the pen put away, with no trailing line break.
    EXPECT_TRUE(saved.ends_with("PU;\r\nSP0;")) << saved.substr(saved.size() - 20);
    // A successful save hides the plotter window.
    EXPECT_FALSE(plotter->isVisible());
}

TEST_F(PlotterFormTest, CancelledFileDialogWritesNothingAndKeepsTheWindow) {
    form->FormReCalc();
    plotter->show();
    // A sentinel: if cancelling regenerated the text, this value would be overwritten.
    HpglText = "earlier";
    PlotToFile(std::nullopt);
    EXPECT_EQ(HpglText, "earlier");
    EXPECT_TRUE(plotter->isVisible());
    // The folder must still exist, so the missing plot.plt below means nothing was written, not
    // that the folder is gone.
    EXPECT_TRUE(ports.folder.isValid());
    EXPECT_FALSE(QFile::exists(ports.folder.filePath("plot.plt")));
}

TEST_F(PlotterFormTest, EveryPlotSendsTheSameBytesAsTheFileAndClosesThePort) {
    form->FormReCalc();
    plotter->show();
    PlotToFile(ports.folder.filePath("plot.plt").toStdString());
    const std::string saved = FileBytes(ports.folder.filePath("plot.plt"));
    // More than 1000 bytes shows a real plot was saved, so the byte comparisons below mean
    // something.
    ASSERT_GT(saved.size(), 1000u);

    // Shown again because the save just hid the window.
    plotter->show();
    for (int plot = 1; plot <= 3; ++plot) {
        // Clearing HpglText before each click shows that Plot generates the text again itself
        // instead of resending what is stored.
        HpglText.clear();
        plotter->Plot->click();
        // Three plots in a row each deliver exactly the file's bytes. Quiet then shows nothing
        // extra followed, and the port is closed again after every plot.
        EXPECT_EQ(ports.peer.Receive(saved.size()), saved) << "plot " << plot;
        EXPECT_TRUE(ports.peer.Quiet());
        EXPECT_FALSE(plotter->ComPort1->Connected());
    }
    // Unlike saving, plotting to the port keeps the window open.
    EXPECT_TRUE(plotter->isVisible());
}

TEST_F(PlotterFormTest, AFailedSendClosesThePortBeforeTheErrorIsShown) {
    form->FormReCalc();
    // The peer hangs up the moment the port opens, so the first write fails.
    plotter->ComPort1->OnOpen = [&](QObject*) { ports.peer.Hangup(); };
    std::string shown;
    bool openWhileShown = true;
    // The hook records the message and whether the port was still connected while it was shown.
    // openWhileShown starts true, so a message shown with the port still open fails the check.
    platform::ScopedHooks hooks({.message = [&](const platform::MessageRequest& request) {
        shown = request.text;
        openWhileShown = plotter->ComPort1->Connected();
        return int(platform::mrOk);
    }});
    plotter->Plot->click();
    EXPECT_EQ(shown, "Operation failed: " + ports.peer.Path() + ": the device hung up.");
    EXPECT_FALSE(openWhileShown);
}

// The plotter holds the line: the send ends with its timeout as a failure, or with Cancel in
// the progress window long before, which says the plot was cut off; the port is closed either way.
TEST_F(PlotterFormTest, AHeldSendFailsAfterItsTimeoutOrEndsWithCancel) {
    form->FormReCalc();
    TComPort& port = *plotter->ComPort1;
    // HoldWithXoff needs Xon/Xoff output flow control, or the XOFF it sends would not stop the
    // output.
    port.FlowControl().SetXonXoffOut(true);
    HoldWithXoff(port, ports.peer);
    std::vector<std::string> shown;
    platform::ScopedHooks hooks({.message = [&](const platform::MessageRequest& request) {
        shown.push_back(request.text);
        return int(platform::mrOk);
    }});

    // With a zero per-byte multiplier the write timeout no longer grows with the plot's length,
    // leaving a flat 300 ms before the held send fails.
    port.Timeouts().SetWriteTotalMultiplier(0);
    port.Timeouts().SetWriteTotalConstant(300);
    plotter->Plot->click();
    EXPECT_EQ(shown, std::vector<std::string>{"Operation failed: " + ports.peer.Path() +
                                              ": the device did not answer in time."});
    EXPECT_FALSE(port.Connected());

    // With the plotter window's own timeouts the send could last for hours.
    port.Timeouts().SetWriteTotalMultiplier(100);
    port.Timeouts().SetWriteTotalConstant(1000);
    bool cancelled = false;
    // The callback polls every 20 ms until the progress dialog is visible, then clicks its only
    // button. The std::function captures itself by reference so it can reschedule itself. It fires
    // only while the send processes events, so reaching the dialog also shows that the send keeps
    // the event loop running.
    std::function<void()> cancelWhenShown = [&] {
        auto* progress = plotter->findChild<QProgressDialog*>();
        if (progress == nullptr || !progress->isVisible()) {
            QTimer::singleShot(20, cancelWhenShown);
            return;
        }
        EXPECT_EQ(progress->labelText(), "Sending the plot to the plotter");
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        cancelled = true;
    };
    // Queued before the click, so it first runs inside the send's own event processing.
    QTimer::singleShot(0, cancelWhenShown);
    plotter->Plot->click();
    EXPECT_TRUE(cancelled);
    // Two messages in all: the timeout message from the first send and the cut-off message from
    // the cancelled one.
    ASSERT_EQ(shown.size(), 2u) << "a cancelled send says so";
    EXPECT_EQ(shown[1], "The plot was cut off: the plotter received only its beginning.");
    EXPECT_FALSE(port.Connected());
    EXPECT_TRUE(ports.peer.Quiet());
}

// An independent HP-GL reader draws the saved plot, curves, grid and labels, knowing every
// command but the pen force and acceleration, which only a pen plotter has.
TEST_F(PlotterFormTest, Hp2xxRendersTheSavedPlot) {
    // Fails, rather than skips, when the reader is missing.
    ASSERT_FALSE(QStandardPaths::findExecutable("hp2xx").isEmpty())
        << "hp2xx is not installed (scripts/setup installs it)";
    // The linear grid and the polar grid both go through the same save and render path.
    for (TGridtype grid : {gtlinlin, gtpolar}) {
        SCOPED_TRACE(int(grid));
        SetGrid(grid);
        form->FormReCalc();
        PlotToFile(ports.folder.filePath("plot.plt").toStdString());
        const QString report = Hp2xx();
        // Exactly two commands, FS and AS, may be ignored; any other command the reader skipped
        // would raise the count.
        EXPECT_TRUE(report.contains("FS: ignored") && report.contains("AS: ignored")) << report.toStdString();
        EXPECT_TRUE(report.contains("HPGL command(s) ignored: 2")) << report.toStdString();

        const QImage image(ports.folder.filePath("plot.png"));
        ASSERT_FALSE(image.isNull());
        // Counts pixels darker than mid-gray; over 2000 shows that curves, grid and labels were
        // actually drawn, not just a blank page.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 2000);
    }
}

// EXP(X) over -10..10 runs some ninety thousand pixels above the plot: on paper it is cut
// where the screen cuts it, and the reader finds the page of the input window (P1, P2 at
// 430,7200 and 9000,800), give or take the margins and labels.
TEST_F(PlotterFormTest, ACurveLeavingThePlotIsCutAtItsFrame) {
    ASSERT_FALSE(QStandardPaths::findExecutable("hp2xx").isEmpty())
        << "hp2xx is not installed (scripts/setup installs it)";
    AddFunctionItem("G(X)=EXP(X)", 101);
    // User scaling with y fixed to -10..10 sends EXP(X) far above the frame on the right side.
    CurrentViewState().scalemode = stuser;
    SetRanges(-10, 10, -10, 10);
    form->FormReCalc();
    PlotToFile(ports.folder.filePath("plot.plt").toStdString());
    const QString report = Hp2xx();
    // Captures the reader's minimum x, minimum y, maximum x and maximum y, in that order.
    const QRegularExpressionMatch range =
        QRegularExpression(
            R"(Coordinate range: \(([-\d.e+]+), ([-\d.e+]+)\) \.\.\. \(([-\d.e+]+), ([-\d.e+]+)\))")
            .match(report);
    ASSERT_TRUE(range.hasMatch()) << report.toStdString();
    // Expected about 9000 - 430 = 8570 wide and 7200 - 800 = 6400 high, each within 900. An uncut
    // curve would stretch the height far beyond that.
    const double width = range.captured(3).toDouble() - range.captured(1).toDouble();
    const double height = range.captured(4).toDouble() - range.captured(2).toDouble();
    EXPECT_NEAR(width, 9000 - 430, 900) << report.toStdString();
    EXPECT_NEAR(height, 7200 - 800, 900) << report.toStdString();
}

TEST_F(PlotterFormTest, OpensThePortDialogOnThePlottersLine) {
    const TComPort& port = *plotter->ComPort1;
    // The defaults are COM1 at 2400 baud, 8 data bits, even parity with parity checking, one stop
    // bit, no hardware or software flow control, and DTR and RTS off.
    EXPECT_EQ(port.Port(), COM1);
    const platform::serial::LineSettings line = port.DeviceControlBlock();
    EXPECT_EQ(line.baudRate, 2400u);
    EXPECT_EQ(line.byteSize, 8);
    EXPECT_EQ(line.parity, platform::serial::Parity::Even);
    EXPECT_TRUE(line.checkParity);
    EXPECT_EQ(line.stopBits, platform::serial::StopBits::OneStopBit);
    EXPECT_FALSE(line.outCtsFlow || line.outDsrFlow || line.outX || line.inX);
    EXPECT_EQ(line.dtrControl, platform::serial::DtrControl::Disable);
    EXPECT_EQ(line.rtsControl, platform::serial::RtsControl::Disable);

    bool shown = false;
    // The modal hook inspects the port dialog's choices and answers Cancel, so the line settings
    // stay as they were.
    platform::ScopedHooks hooks({.modal = [&](QDialog& dialog) {
        auto& settings = dynamic_cast<TCommFrm&>(dialog);
        // The dialog writes the port name with a space, "COM 1".
        EXPECT_EQ(settings.ComboBox1->currentText(), "COM 1");
        EXPECT_EQ(settings.ComboBox2->currentText(), "2400");
        EXPECT_EQ(settings.ComboBox5->currentText(), "Even");
        shown = true;
        return int(platform::mrCancel);
    }});
    plotter->Plottersettings->click();
    EXPECT_TRUE(shown);
}

TEST_F(PlotterFormTest, ButtonsMoveBetweenThePlotterWindows) {
    struct Case {
        const char* name;
        QPushButton* button;
        bool plotterBefore, settingsBefore;
        bool plotterAfter, settingsAfter;
    };
    // Each case sets which window is visible before the click and which ones must be visible after
    // it: Cancel closes both, and settings OK goes back to the plotter window.
    const Case cases[] = {
        {"Cancel", plotter->Cancel, true, false, false, false},
        {"Plotter Settings", plotter->Button1, true, false, false, true},
        {"settings OK", plotterSettings->Button1, false, true, true, false},
        {"settings Cancel", plotterSettings->Button2, false, true, false, false},
    };
    for (const Case& c : cases) {
        plotter->setVisible(c.plotterBefore);
        plotterSettings->setVisible(c.settingsBefore);
        c.button->click();
        EXPECT_EQ(plotter->isVisible(), c.plotterAfter) << c.name;
        EXPECT_EQ(plotterSettings->isVisible(), c.settingsAfter) << c.name;
    }
    EXPECT_EQ(plotter->windowTitle(), "Plotter");
}

TEST_F(PlotterFormTest, SettingsWindowStartsAtTheMiddleChoicesInEitherLanguage) {
    TPlotterSettingsForm& window = *plotterSettings;
    for (platform::RadioGroup* group : {window.RadioGroup1, window.RadioGroup2, window.RadioGroup3})
        EXPECT_EQ(group->ItemIndex(), 2);
    struct Case {
        std::uint8_t language;
        std::string title, force, speed, acceleration;
    };
    // German (1) comes first, so the switch back to English (0) shows that the captions are
    // restored and not just kept.
    const Case cases[] = {
        {1, "Plotter Einstellungen", "Anpreßkraft Stift", "Stiftgeschwindigkeit", "Beschleunigung"},
        {0, "Plotter Settings", "Pen Force", "Pen Speed", "Pen Acceleration"},
    };
    for (const Case& c : cases) {
        LocalizeComponent(window, c.language);
        EXPECT_EQ(window.windowTitle().toStdString(), c.title);
        EXPECT_EQ(window.RadioGroup1->title().toStdString(), c.force);
        EXPECT_EQ(window.RadioGroup2->title().toStdString(), c.speed);
        EXPECT_EQ(window.RadioGroup3->title().toStdString(), c.acceleration);
        // The item texts stay the same in both languages; only the window title and group titles
        // change.
        EXPECT_EQ(window.RadioGroup1->Item(7), "66 gramm");
        EXPECT_EQ(window.RadioGroup2->Item(0), "10 cm/s");
        EXPECT_EQ(window.RadioGroup3->Item(5), "6 g");
    }
    EXPECT_EQ(window.RadioGroup1->ItemCount(), 8);
}

}  // namespace
