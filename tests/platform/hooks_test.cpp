/*
 * Exercises the hooks that ScopedHooks installs, which answer modal dialogs, message boxes, save
 * prompts, screen size and termination with lambdas instead of the desktop. Hook sets nest: each
 * ScopedHooks brings back the set that was active before it, and with none installed TestHooks()
 * holds empty functions. The save hook receives the initial path the dialog would open with, which
 * lets the folder remembered for each file kind be traced. Guarded, from the event guard, reports
 * an escaping exception through the same message hook.
 */
#include "platform/hooks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/folders.h"

namespace {

using namespace platform;

TEST(Hooks, AnswerModalWindowsWithoutShowingThem) {
    std::vector<MessageRequest> seen;
    // The modal hook's int answer becomes ExecModal's result without the dialog being shown. The
    // message hook records every request it sees.
    ScopedHooks hooks({.modal = [](QDialog&) { return int(mrYes); },
                       .message =
                           [&](const MessageRequest& r) {
                               seen.push_back(r);
                               return int(mrNo);
                           }});
    QDialog dialog;
    EXPECT_EQ(ExecModal(dialog), mrYes);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ShowMessageBox({"t", "question?", MessageIcon::Question, MessageButtons::YesNo}), mrNo);
    ShowMessage("plain");
    // ShowMessage goes through the same message hook as ShowMessageBox: it is the second request
    // seen, with its text as given and an Ok button only.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "plain");
    EXPECT_EQ(seen[1].buttons, MessageButtons::Ok);
}

TEST(Hooks, AModalWindowGivesTheKeyboardBackToTheFieldBeingTyped) {
    QWidget window;
    auto* typed = new QLineEdit(&window);
    new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    typed->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), typed);
    QDialog dialog;
    auto* answer = new QLineEdit(&dialog);
    // The window takes the keyboard while it is open, and the desktop activates another after.
    ScopedHooks hooks({.modal = [&](QDialog& shown) {
        shown.show();
        QApplication::setActiveWindow(&shown);
        answer->setFocus();
        shown.hide();
        return int(mrOk);
    }});
    // The hook leaves the dialog's own field focused and the dialog active, so ExecModal has to
    // give the keyboard back to the field that had it before.
    ExecModal(dialog);
    // Delivers pending events, so any focus change that follows the dialog's closing has taken
    // effect before the check.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), typed);
}

// A save dialog given no file, or a name without a folder, opens where the last file of its kind
// went, at first among the user's documents; a given path stays.
TEST(Hooks, SaveDialogsOpenWhereTheLastFileOfTheirKindWent) {
    std::vector<std::string> initials;
    std::string answer;
    const ScopedHooks hooks(
        {.saveFile = [&](const std::string&, const std::string&, const std::string& initial) {
            initials.push_back(initial);
            return std::optional(answer);
        }});
    const std::string bitmaps = "Bitmap|*.bmp|All|*.*";
    const std::string plots = "HPGL-File|*.plt";
    answer = "/data/plots/first.bmp";
    // No bmp folder is remembered yet, so this prompt opens in DocumentsDir(). Its answer then
    // records /data/plots/ for bmp.
    PromptSaveFile("Save as Bitmap", bitmaps, "", "bmp");
    answer = "/data/pen/first";
    // The plt kind has no folder yet either, so it also starts in DocumentsDir(). The answer, a
    // name without extension, gets .plt appended, and /data/pen/ is remembered for plt.
    EXPECT_EQ(PromptSaveFile("", plots, "", "plt"), "/data/pen/first.plt");
    answer = "/data/other/second.bmp";
    // Each kind now opens where its own last file went: bmp at /data/plots/ here. From now on
    // every answer is /data/other/second.bmp, so that folder is remembered for whichever kind
    // asked, even when the extension does not match.
    PromptSaveFile("Save as Bitmap", bitmaps, "", "bmp");
    PromptSaveFile("", plots, "", "plt");
    PromptSaveFile("Save as Bitmap", bitmaps, "", "bmp");
    // A full path given by the caller is passed to the dialog unchanged.
    PromptSaveFile("", "Functionfile *.fx|*.fx", "/given/name.fx", "fx");
    // A bare name is joined to its kind's remembered folder, or to DocumentsDir() while there is
    // none. The first tfx prompt gets DocumentsDir() plus the name; the second gets /data/other/
    // recorded from the first one's answer. DocumentsDir() ends with a separator, as the
    // concatenation in the expectation shows.
    PromptSaveFile("", "TableFile|*.tfx", "F1.tfx", "tfx");
    PromptSaveFile("", "TableFile|*.tfx", "F2.tfx", "tfx");
    const std::string documents = DocumentsDir();
    EXPECT_EQ(initials,
              (std::vector<std::string>{documents, documents, "/data/plots/", "/data/pen/", "/data/other/",
                                        "/given/name.fx", documents + "F1.tfx", "/data/other/F2.tfx"}));
}

TEST(Hooks, ScopedHooksRestoreThePreviousOnes) {
    {
        ScopedHooks outer({.screenSize = [] { return QSize(800, 600); }});
        {
            ScopedHooks inner({.screenSize = [] { return QSize(1920, 1080); }});
            EXPECT_EQ(ScreenSize(), QSize(1920, 1080));
        }
        EXPECT_EQ(ScreenSize(), QSize(800, 600));
    }
    // Leaving the outermost scope empties the hook again instead of keeping the last value set.
    EXPECT_FALSE(TestHooks().screenSize);
}

TEST(Hooks, TerminateOnlyRecordsUnderATest) {
    int code = -1;
    // With a terminate hook, TerminateProgram only hands over the code and returns, so the test
    // process goes on.
    ScopedHooks hooks({.terminate = [&](int c) { code = c; }});
    TerminateProgram(3);
    EXPECT_EQ(code, 3);
}

// A main window closed while the program starts, before its event loop runs.
TEST(Hooks, TerminateBeforeTheEventLoopEndsItAsItStarts) {
    // Called before any event loop runs, the code is kept, and the next RunEventLoop returns it at
    // once.
    TerminateProgram(3);
    QTimer bound;  // a loop that missed the end stops here instead of hanging the test
    bound.callOnTimeout([] { QCoreApplication::exit(-1); });
    bound.start(5000);
    EXPECT_EQ(RunEventLoop(), 3);
    // The first loop used up the pending end, so this loop runs until the queued call ends it with
    // 4.
    QTimer::singleShot(0, [] { TerminateProgram(4); });
    EXPECT_EQ(RunEventLoop(), 4) << "the next loop runs until it is ended";
}

TEST(EventGuard, ShowsTheExceptionTextWithAFullStop) {
    std::vector<std::string> texts;
    ScopedHooks hooks({.message = [&](const MessageRequest& r) {
        texts.push_back(r.text);
        EXPECT_EQ(r.icon, MessageIcon::Error);
        return int(mrOk);
    }});
    // Guarded catches the exception and shows its text as an error. A full stop is added to the
    // first text, but not to one already ending in a stop, nor to one ending in a closing
    // parenthesis.
    Guarded([] { throw std::runtime_error("RECURSION DETECTED"); });
    Guarded([] { throw std::runtime_error("Already a sentence."); });
    Guarded([] { throw std::runtime_error("List index out of bounds (3)"); });
    // A body that throws nothing shows no message, so only three texts are recorded.
    Guarded([] {});
    EXPECT_EQ(texts, (std::vector<std::string>{"RECURSION DETECTED.", "Already a sentence.",
                                               "List index out of bounds (3)"}));
}

}  // namespace
