// The windows on a real desktop: framed, placed and stacked by a window manager, clicked
// through the display server. tests/desktop/under_window_manager runs these on a virtual screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/animate_form.h"
#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "end_to_end/program_fixture.h"
#include "model/document.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/progress.h"
#include "platform/work_steps.h"
#include "plotter/plotter_form.h"
#include "shell/about_box.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"
#include "views/plot_view.h"

namespace {

// The window's frame as the window manager states it (_NET_FRAME_EXTENTS), empty until it does.
// Not Qt's frameGeometry(): Qt may keep frame margins it read while the window manager was still
// making the frame (a frame of 1x1 pixels then), and never read them again.
std::optional<QRect> FrameOnScreen(const QWidget& window) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window.winId()), "-notype", "_NET_FRAME_EXTENTS"});
    xprop.waitForFinished(30000);  // a loaded machine may take seconds
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput());  // "... = 1, 1, 24, 4"
    const QStringList extents = output.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (!output.contains('=') || extents.size() != 4) return std::nullopt;
    // In the screen's pixels, the window's geometry in Qt's.
    const qreal ratio = window.devicePixelRatioF();
    const auto extent = [&](int i) { return qRound(extents[i].trimmed().toInt() / ratio); };
    return window.geometry().adjusted(-extent(0), -extent(2), extent(1), extent(3));
}

// Waits until the window manager has framed the window and left it in place a while; its frame.
QRect WaitFramed(QWidget& window) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << window.windowTitle().toStdString();
    const bool frameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    QRect last;
    int still = 0;
    // A loaded machine may keep the window manager busy for seconds; past the deadline the test
    // says what it saw rather than measuring a window not yet in place.
    for (QDeadlineTimer deadline(60000); still < 3;) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << window.windowTitle().toStdString()
                          << " not framed in place within a minute: frame " << last.x() << "," << last.y()
                          << " " << last.width() << "x" << last.height();
            break;
        }
        QTest::qWait(100);
        // A window the window manager gives no extents (a tool window made again to stay on
        // top) is measured by Qt's frame, which the check below still refuses while bogus.
        const QRect frame = FrameOnScreen(window).value_or(window.frameGeometry());
        const bool framed = frame.contains(window.geometry()) && (frameless || frame != window.geometry());
        still = framed && frame == last ? still + 1 : 0;
        last = frame;
    }
    return last;
}

// A click of the left mouse button where the display server sends it: to the window on top
// at that point. The server moves the pointer before it presses, in the order asked; xdotool's
// --sync would wait for a move away from where the pointer is, and a click where the last one
// went would stall the event loop for many seconds.
void ClickOnScreen(QPoint at) {
    QProcess::execute("xdotool",
                      {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// Whether the button shows its whole text: laid out no narrower than it asks to be, or, placed
// by hand, with its text inside its edges.
bool TextFits(const QAbstractButton& button) {
    if (!qobject_cast<const QPushButton*>(&button)) return button.sizeHint().width() <= button.width();
    QString text = button.text();
    text.remove('&');
    return button.fontMetrics().horizontalAdvance(text) + 6 <= button.width();
}

// A key pressed where the display server sends it: to the window that has the keyboard.
void KeyOnScreen(const char* key) { QProcess::execute("xdotool", {"key", key}); }

// Waits until the window manager has given the window the keyboard and the activation's own
// work has run; false when it never does.
bool WaitActive(const QWidget& window) {
    for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QTest::qWait(100)) {
        if (window.isActiveWindow() && !QApplication::activeModalWidget()) {
            QTest::qWait(500);
            return window.isActiveWindow();
        }
    }
    return false;
}

// Through the window's own position: the display server may not have told a window without a
// frame where it was put.
QPoint CentreOnScreen(const QWidget& widget) {
    const QWidget& window = *widget.window();
    return window.geometry().topLeft() + widget.mapTo(&window, widget.rect().center());
}

// The top-level windows from the bottom of the stack upwards, as the window manager tells it.
std::vector<WId> StackingOrder() {
    QProcess xprop;
    xprop.start("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished(5000);
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput());
    std::vector<WId> windows;
    for (const QString& part : output.mid(output.indexOf('#') + 1).split(',', Qt::SkipEmptyParts))
        windows.push_back(part.trimmed().toULongLong(nullptr, 16));
    return windows;
}

// Whether the window manager stacks upper above lower.
bool StackedAbove(const QWidget& upper, const QWidget& lower) {
    const std::vector<WId> order = StackingOrder();
    const auto at = [&order](WId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    const auto up = at(upper.winId());
    return up < static_cast<long>(order.size()) && up > at(lower.winId());
}

// Steps that run from the event loop, also within the modal windows they open, each as soon
// as the one before it is done. Past the time allowed the run ends, closing what is open.
class Scenario : public QObject {
public:
    using Step = std::function<bool()>;  // true when done
    explicit Scenario(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(100);
    }
    bool Finished() const { return next_ == steps_.size(); }
    std::size_t StepsDone() const { return next_; }

private:
    void Tick() {
        if (Finished()) return timer_.stop();
        if (deadline_.hasExpired()) {
            // Tick by tick, until the test has its event loop back and fails.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
            return;
        }
        if (steps_[next_]()) ++next_;
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
    QDeadlineTimer deadline_{20000};
};

class DesktopTest : public ProgramTest {
protected:
    DesktopTest() { screen = QGuiApplication::primaryScreen()->size(); }

    void SetUp() override {
        ASSERT_TRUE(Start());
        WaitFramed(Main());
    }
    int MenusBottom() const {
        const QMenuBar& menus = *Main().menuBar();
        return menus.mapToGlobal(QPoint(0, menus.height())).y();
    }
    static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The function editor shown and active, with the keyboard in its emptied input line.
    void ShowEditorWithEmptyInputLine() {
        TFunctionsForm& editor = *program.windows->functionsForm;
        Main().Funktion1->trigger();
        WaitFramed(editor);
        ASSERT_TRUE(WaitActive(editor));
        editor.ed_EingabeFunktion->setFocus();
        editor.ed_EingabeFunktion->clear();
    }
    // Opens the dialog as its command does and notes where its frame stands.
    QRect FrameWhenShown(const std::function<void()>& open) {
        QRect frame;
        dialogs.push_back([&frame](QDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&frame, &dialog] {
                frame = WaitFramed(dialog);
                dialog.reject();
            });
            return dialog.exec();
        });
        open();
        return frame;
    }
};

TEST_F(DesktopTest, AMessageOfTheAboutBoxOpensAboveItAndTheBoxTakesClicksAgainAfterIt) {
    platform::Hooks hooks = platform::TestHooks();
    hooks.message = nullptr;                                     // the desktop's message box
    hooks.shellOpen = [](const std::string&) { return false; };  // no browser
    const platform::ScopedHooks noBrowser(hooks);
    TTMyAbout* about = nullptr;
    QMessageBox* message = nullptr;
    bool messageAbove = false;
    int waits = 0;
    dialogs.push_back([&about](QDialog& dialog) {
        about = dynamic_cast<TTMyAbout*>(&dialog);
        return dialog.exec();
    });
    Scenario scenario({
        [&] {  // the link of the open box, clicked
            if (!about || !about->isVisible()) return false;
            WaitFramed(*about);
            ClickOnScreen(CentreOnScreen(*about->Label3));
            return true;
        },
        [&] {  // the message that nothing could open it, answered with a click on its OK
            message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A click the box took before it was ready for it is given again.
            if (!message && ++waits % 20 == 0) ClickOnScreen(CentreOnScreen(*about->Label3));
            if (!message || !QTest::qWaitForWindowExposed(message)) return false;
            WaitFramed(*message);
            messageAbove = StackedAbove(*message, *about);
            ClickOnScreen(CentreOnScreen(*message->button(QMessageBox::Ok)));
            return true;
        },
        [&] {  // the box again, closed with its close picture
            if (QApplication::activeModalWidget() != about) return false;
            ClickOnScreen(CentreOnScreen(*about->Image3));
            return true;
        },
    });
    Main().About1->trigger();
    EXPECT_TRUE(scenario.Finished()) << "stuck after step " << scenario.StepsDone();
    EXPECT_TRUE(messageAbove);
}

TEST_F(DesktopTest, AnimationAndParameterWindowsStandOnTheScreenBelowTheMenus) {
    AnimateForm->show();
    const QRect animation = WaitFramed(*AnimateForm);
    const QRect inner = AnimateForm->geometry();
    AnimateForm->CloseButtonClick();
    EXPECT_EQ(animation, inner) << "a title bar with its buttons";
    EXPECT_TRUE(Screen().contains(animation)) << animation.y();
    EXPECT_GE(animation.top(), MenusBottom());

    const QRect parameters = FrameWhenShown([] { platform::ExecModal(*ParameterForm); });
    EXPECT_TRUE(Screen().contains(parameters)) << parameters.y();
    EXPECT_GE(parameters.top(), MenusBottom());
    // Centred, to the pixel a halving leaves.
    EXPECT_LE((parameters.center() - Screen().center()).manhattanLength(), 2);
}

TEST_F(DesktopTest, ThePreferencesOpenWhereTheyOpenedBefore) {
    const QRect first = FrameWhenShown([this] { Main().Preferences1->trigger(); });
    const QRect second = FrameWhenShown([this] { Main().Preferences1->trigger(); });
    EXPECT_TRUE(Screen().contains(first));
    EXPECT_EQ(second, first);
}

// Return on a control of the editor opens a dialog; once it is closed with Escape, the
// keyboard is back on that control and its line, not on the input line.
TEST_F(DesktopTest, TheKeyboardGoesBackWhereItWasWhenAnEditorsDialogCloses) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    Main().Funktion1->trigger();
    WaitFramed(editor);
    ASSERT_TRUE(WaitActive(editor));
    const QList<QListWidgetItem*> family = editor.Auswahlliste->findItems("F2(", Qt::MatchStartsWith);
    ASSERT_EQ(family.size(), 1) << "the start document's function with a parameter";
    const int familyLine = editor.Auswahlliste->row(family.first());
    const struct {
        const char* dialog;
        QWidget* control;
        std::function<void()> pick;
        std::function<bool()> picked;
    } cases[] = {
        {"curve style", editor.DrawGrid1, [&] { editor.DrawGrid1->SetCurrentCell(kFirstFunctionCol, 0); },
         [&] { return editor.DrawGrid1->Col() == kFirstFunctionCol && editor.DrawGrid1->Row() == 0; }},
        {"parameters", editor.Auswahlliste, [&] { editor.Auswahlliste->setCurrentRow(familyLine); },
         [&] { return editor.Auswahlliste->currentRow() == familyLine; }},
    };
    for (const auto& c : cases) {
        c.control->setFocus(Qt::TabFocusReason);
        c.pick();
        QDialog* opened = nullptr;
        dialogs.push_back([&opened](QDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&opened, &dialog] {
                WaitFramed(dialog);
                opened = &dialog;
                KeyOnScreen("Escape");
            });
            return dialog.exec();
        });
        KeyOnScreen("Return");
        for (QDeadlineTimer deadline(30000); !opened && !deadline.hasExpired();) QTest::qWait(100);
        ASSERT_TRUE(opened) << c.dialog << " did not open";
        ASSERT_TRUE(WaitActive(editor)) << c.dialog;
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, c.control) << c.dialog << ": the keyboard went to "
                                    << (focus ? focus->metaObject()->className() : "nothing");
        EXPECT_TRUE(c.picked()) << c.dialog;
    }
}

// Keys typed while long work shows its indicator wait for the work's end and reach the control
// that had the keyboard: the indicator neither takes the keyboard nor drops them.
TEST_F(DesktopTest, KeysTypedDuringLongWorkReachTheInputLineWhenItEnds) {
    QLineEdit& line = *program.windows->functionsForm->ed_EingabeFunktion;
    ASSERT_NO_FATAL_FAILURE(ShowEditorWithEmptyInputLine());
    platform::TestHooks().progress = [](const platform::ProgressState& state) {
        // The indicator shows, the window manager has had time to take it in, then the user types.
        if (state.done == 2) QThread::msleep(500);
        if (state.done == 3) {
            QProcess::execute("xdotool", {"type", "--delay", "50", "ab"});
            QThread::msleep(1000);
        }
        return platform::ProgressAnswer::Look;
    };
    {
        const platform::Progress work("Drawing", "");
        platform::WorkSteps(4);
        for (int step = 0; step < 4; ++step) platform::StepDone();
    }
    platform::TestHooks().progress = nullptr;
    for (QDeadlineTimer deadline(10000); line.text() != "ab" && !deadline.hasExpired();) QTest::qWait(100);
    EXPECT_EQ(line.text().toStdString(), "ab");
    EXPECT_EQ(QApplication::focusWidget(), &line);
}

// A recalculation lets the busy cursor show, but a key waiting then is handled only after it:
// a command it starts would change the lists the recalculation walks.
TEST_F(DesktopTest, KeysWaitingWhenARecalculationStartsAreHandledAfterIt) {
    QLineEdit& line = *program.windows->functionsForm->ed_EingabeFunktion;
    ASSERT_NO_FATAL_FAILURE(ShowEditorWithEmptyInputLine());
    QProcess::execute("xdotool", {"type", "--delay", "50", "ab"});
    QThread::msleep(1000);
    ASSERT_TRUE(MainView->RecalcCurves());
    EXPECT_EQ(line.text().toStdString(), "");
    for (QDeadlineTimer deadline(10000); line.text() != "ab" && !deadline.hasExpired();) QTest::qWait(100);
    EXPECT_EQ(line.text().toStdString(), "ab");
}

// Every window, modal or not, opens with its whole frame on the screen; those meant to be
// centred stand in its middle, and none comes up under the legend kept on top.
// Run with QT_SCALE_FACTOR=2 as well.
using Placement = DesktopTest;

TEST_F(Placement, EveryWindowOpensWholeOnTheScreen) {
    const TProgramWindows& w = *program.windows;
    ASSERT_GE(ItemList.Count(), 1);
    ASSERT_GE(FunctionList.Count(), 2);
    const auto styleOf = [this](bool twoFunctions) {
        return [this, twoFunctions] {
            if (twoFunctions) dropOnCell(FunctionList[1], kSecondFunctionCol, 0);
            CurrentItem = ItemList[0].get();
            platform::ExecModal(*program.windows->stylesForm);
        };
    };
    const struct {
        const char* window;
        std::function<void()> open;
        bool centred;
    } modal[] = {
        {"curve style, one function", styleOf(false), true},
        {"curve style, two functions", styleOf(true), true},
        {"parameters", [] { platform::ExecModal(*ParameterForm); }, true},
        {"preferences", [this] { Main().Preferences1->trigger(); }, true},
        {"about box", [this] { Main().About1->trigger(); }, false},
    };
    for (const auto& c : modal) {
        const QRect frame = FrameWhenShown(c.open);
        EXPECT_TRUE(Screen().contains(frame)) << c.window << " at " << frame.x() << "," << frame.y();
        if (c.centred) {
            EXPECT_LE((frame.center() - Screen().center()).manhattanLength(), 2) << c.window;
        }
    }

    w.legendeForm->show();
    WaitFramed(*w.legendeForm);
    w.legendeForm->ontop->click();
    WaitFramed(*w.legendeForm);
    const QRect legend = w.legendeForm->frameGeometry();
    CurrentItem = ItemList[0].get();
    const struct {
        const char* window;
        QAction* command;
        QWidget* form;
    } others[] = {
        {"grid settings", Main().Settings1, w.settingsForm.get()},
        {"plotter", Main().Plotter1, w.plotterForm.get()},
        {"function info", w.legendeForm->Funktionsinfo1, w.functionInfoForm.get()},
        {"dependencies", Main().Dependencies1, w.treeviewForm.get()},
        {"function editor", Main().Funktion1, w.functionsForm.get()},
        {"preview", Main().ZoomPosition1, w.previewForm.get()},
    };
    for (const auto& c : others) {
        c.command->trigger();
        WaitFramed(*c.form);
        const QRect frame = c.form->frameGeometry();
        EXPECT_TRUE(Screen().contains(frame)) << c.window << " at " << frame.x() << "," << frame.y();
        EXPECT_FALSE(frame.intersects(legend)) << c.window << " at " << frame.x() << "," << frame.y()
                                               << " under the legend at " << legend.x() << "," << legend.y();
        c.form->hide();
    }
}

// Run with QT_SCALE_FACTOR=2 as well: the pictures follow the screen's ratio.
using HighDpi = DesktopTest;

TEST_F(HighDpi, PlotPicturesHoldTheScreensPixelsAndButtonTextsFit) {
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    for (TGenericForm* window :
         std::initializer_list<TGenericForm*>{&Main(), program.windows->previewForm.get()}) {
        ASSERT_EQ(window->devicePixelRatio(), ratio);
        const QImage& picture = window->Image1->Picture();
        EXPECT_EQ(picture.size(), window->Image1->size() * ratio) << window->windowTitle().toStdString();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty()) continue;
            EXPECT_TRUE(TextFits(*button))
                << button->text().toStdString() << " in " << window->windowTitle().toStdString();
        }
    }
}

}  // namespace
