// The document's rules over whatever the user does. A seeded tester finds what can be operated
// in the live windows, does one thing at a time, answers every window the program opens, and
// after each step checks that every change is marked, that the document stays within its
// bounds, that what is saved opens again as it was, that windows stay on the screen and above
// the windows kept on top, and that no file the user did not name changes.
// CW_RULES_STEPS and CW_RULES_SEED ask for longer runs and other seeds.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/form_activation.h"
#include "editor/functions_form.h"
#include "editor/message_window.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/window_requests.h"
#include "operable_controls.h"
#include "platform/event_guard.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "user_choices.h"
#include "views/view_state.h"

namespace {

int EnvironmentNumber(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

std::string FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// Each file below the folder by its path, with a digest of its bytes and the time it was last
// written: a file written again with the bytes it held was written all the same.
using FolderState = std::map<std::string, QByteArray>;

FolderState StateOf(const std::string& folder) {
    FolderState state;
    QDirIterator it(QString::fromStdString(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string path = it.next().toStdString();
        std::error_code error;
        const auto written = std::filesystem::last_write_time(path, error).time_since_epoch().count();
        state[path] = QCryptographicHash::hash(QByteArray::fromStdString(FileBytes(path)), QCryptographicHash::Md5) +
                      QByteArray::number(static_cast<qlonglong>(written));
    }
    return state;
}

std::vector<std::string> Differences(const FolderState& before, const FolderState& after) {
    std::vector<std::string> changed;
    for (const auto& [path, digest] : after)
        if (auto it = before.find(path); it == before.end() || it->second != digest) changed.push_back(path);
    for (const auto& [path, digest] : before)
        if (!after.contains(path)) changed.push_back(path + " (gone)");
    return changed;
}

// Question 100 in either interface language.
bool IsQuestion100(const std::string& text) { return text.starts_with("Question 100") || text.starts_with("FRAGE 100"); }

// What took effect in a run: the floors keep a tester that does nothing from passing.
struct Effects {
    int drops = 0;
    int dialogOks = 0;
    int reopenChecks = 0;
    int refusals = 0;
    int saves = 0;
    int restarts = 0;
};

class DocumentRulesTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(scratch_.isValid());
        TakeReference(SavedBytes());
        // A file the user may pick that the system refuses to write, where it can.
        const std::string readOnly = InHome("readonly.fx");
        platform::StringList lines;
        WriteFunctionFileLines(lines, View());
        platform::SaveToFile(lines, readOnly);
        QFile::setPermissions(QString::fromStdString(readOnly), QFileDevice::ReadOwner | QFileDevice::ReadUser);
        installation_ = StateOf(InstallFolder());
    }

    static DocumentView View() {
        return InstalledWindowRequests().readDocumentView.AskOr({});
    }

    // The bytes Save would write now, computed from a copy of the lines: the document is not
    // touched. Empty when Save cannot write the document (functions calling each other).
    std::string SavedBytes() {
        platform::StringList lines;
        try {
            WriteFunctionFileLines(lines, View());
        } catch (const std::exception&) {
            return {};
        }
        const std::string path = scratch_.filePath("now.fx").toStdString();
        platform::SaveToFile(lines, path);
        return FileBytes(path);
    }

    // What the user sees of the document: its lines, each item's flags, the view. Parameters
    // no function uses are left out, as Save leaves them out.
    std::vector<std::string> Seen() const {
        std::vector<std::string> seen;
        const platform::StringList used = ParameterList.generate_StrList_of_all_Parameternames();
        for (const std::string& line : DocumentLines())
            if (line.rfind("grid ", 0) != 0 &&
                (line.rfind("parameter ", 0) != 0 || used.IndexOf(line.substr(10, line.find(' ', 10) - 10)) >= 0))
                seen.push_back(line);
        // The ranges to twelve digits: the file keeps fifteen, and no one sees the last ones.
        const auto shown = [](Extended value) { return QString::number(double(value), 'g', 12).toStdString(); };
        seen.push_back("grid " + std::to_string(CurrentGridId()) + " x " + shown(Main().xmin) + ".." +
                       shown(Main().xmax) + " y " + shown(Main().ymin) + ".." + shown(Main().ymax));
        for (const auto& item : ItemList)
            seen.push_back("flags reference " + std::to_string(item->Referenz) + " active " +
                           std::to_string(item->active));
        const DocumentView view = View();
        seen.push_back("scale " + std::to_string(view.scalemode) + " speed " + std::to_string(view.AnimationSpeed));
        return seen;
    }

    void TakeReference(const std::string& bytes) {
        reference_ = bytes;
        differedSinceReference_ = false;
    }

    // Rule 1: the mark says whether Save would write other bytes than the file last opened
    // or saved: set whenever they differ, and only after they differed at some point since
    // (a change undone by hand may keep the mark).
    void CheckMark(const std::string& bytes, const std::string& step) {
        if (bytes.empty()) return;
        const bool differs = bytes != reference_;
        differedSinceReference_ = differedSinceReference_ || differs;
        const bool marked = Main().FileChanged();
        EXPECT_EQ(Main().windowTitle().endsWith(" (*modified*)"), marked) << step << ": the caption hides the mark";
        if (!marked) {
            EXPECT_EQ(bytes, reference_) << step << ": the document differs from its file, unmarked";
        }
        EXPECT_TRUE(differedSinceReference_ || !marked) << step << ": marked, yet nothing changed";
    }

    // Rule 2: every item and parameter within the bounds a document may hold.
    static void CheckBounds(const std::string& step) {
        long long total = 0;
        for (const auto& item : ItemList) {
            EXPECT_LE(item->n(), 100000) << step;
            const long long samples = static_cast<long long>(item->FeldListenListem.Count()) * item->n();
            EXPECT_LE(samples, 1'000'000) << step << ": an item holds too many samples";
            total += samples;
        }
        EXPECT_LE(total, 5'000'000) << step << ": the document holds too many samples";
        for (const auto& p : ParameterList) {
            EXPECT_LE(p->Anzahl_ParameterWerte_for_specific_Parametername(), 10000) << step;
            EXPECT_LE(p->ParameterAnzahlbetweenStartStop(), 10000) << step;
        }
    }

    // Rule 3: what Save writes opens again through File > Open, shows what the user saw, and
    // saves as the same bytes. The document then goes on as reopened, under its own name.
    void CheckReopens(const std::string& step) {
        const std::string first = SavedBytes();
        if (first.empty()) return;
        const std::vector<std::string> seen = Seen();
        const std::string name = CurrentFileName;
        const bool marked = Main().FileChanged();
        const std::string file = scratch_.filePath("reopened.fx").toStdString();
        {
            QFile out(QString::fromStdString(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(first.data(), static_cast<qint64>(first.size()));
        }
        const std::size_t messages = shown.size();
        checking_ = true;
        openNames.push_back(file);
        platform::Guarded([this] { Main().ffnen1->trigger(); });
        Settle();
        checking_ = false;
        ++effects_.reopenChecks;
        ASSERT_TRUE(openNames.empty()) << step << ": Open asked for no file";
        for (std::size_t i = messages; i < shown.size(); ++i)
            EXPECT_TRUE(IsQuestion100(shown[i])) << step << ": reopening said " << shown[i];
        EXPECT_EQ(Seen(), seen) << step << ": the reopened document shows otherwise";
        EXPECT_EQ(SavedBytes(), first) << step << ": the reopened document saves otherwise";
        QFile::remove(QString::fromStdString(file));
        CurrentFileName = name;
        Main().SetFileChanged(marked);
    }

    // No frame beyond the screen's edges.
    void CheckWindows(const std::string& step) const {
        const QRect desk(QPoint(0, 0), screen);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog ||
                                        window->windowType() == Qt::Tool)) {
                EXPECT_TRUE(desk.contains(window->frameGeometry()))
                    << step << ": " << window->metaObject()->className() << " \""
                    << window->windowTitle().toStdString() << "\" off the screen";
            }
    }

    // A modal window opens above every window kept on top, or it would lie under it.
    static void CheckAbove(const QDialog& dialog, const std::string& what) {
        if (dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (other != &dialog && other->isVisible() && other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                ADD_FAILURE() << what << " \"" << dialog.windowTitle().toStdString() << "\" lies under \""
                              << other->windowTitle().toStdString() << "\"";
    }

    // The installation stays as installed. In the home only the files the user named in a
    // save dialog change, and the open document's file when the user saves it; the program
    // keeps its own settings in its folder. Gives the files changed.
    std::vector<std::string> CheckFiles(const std::string& nameBefore, const std::string& step) {
        for (const std::string& path : Differences(installation_, StateOf(InstallFolder())))
            ADD_FAILURE() << step << ": the installation's " << path << " changed";
        installation_ = StateOf(InstallFolder());
        const FolderState now = StateOf(home.path().toStdString());
        const std::vector<std::string> changed = Differences(home_, now);
        for (const std::string& path : changed)
            if (!confirmed_.contains(path) && path != nameBefore && path != CurrentFileName &&
                path.rfind(UserFolder(), 0) != 0)
                ADD_FAILURE() << step << ": " << path << " changed, though the user named no such file";
        home_ = now;
        return changed;
    }

    // The answers of the user: a random button of each message and modal window, a name from
    // the pool in each file dialog. While a check reopens, the open document is given up.
    void AnswerAtRandom(UserChoices& choices) {
        answerMessage = [this, &choices](const std::string& text, const std::vector<int>& answers) {
            if (checking_) return IsQuestion100(text) ? int(platform::mrNo) : int(platform::mrOk);
            const int answer = choices.Of(answers);
            if (IsQuestion100(text)) question100_.push_back(answer);
            if (answers.size() == 1) ++effects_.refusals;
            return answer;
        };
        answerDialog = [this, &choices](QDialog& dialog) { return AnswerDialog(dialog, choices); };
        answerFile = [this, &choices](bool save, const std::string& filter) -> std::optional<std::string> {
            if (checking_) return std::nullopt;
            std::optional<std::string> name = choices.FileName(save, filter);
            dialogLog_ += std::string("    ") + (save ? "save" : "open") + " dialog: " + name.value_or("Cancel") + "\n";
            if (save) {
                if (name && QFileInfo(QString::fromStdString(*name)).suffix().isEmpty())
                    *name += "." + FilterExtension(filter);
                if (name) confirmed_.insert(*name);
            }
            return name;
        };
        answerColor = [&choices](platform::TColor initial) -> std::optional<platform::TColor> {
            if (choices.OneIn(2)) return std::nullopt;
            return static_cast<platform::TColor>((initial + 0x405060) & 0xFFFFFF);
        };
    }

    // A few of the window's controls, then one of its buttons; what is still open then is
    // closed by Escape. The desktop's own dialogs (printing) are answered as a whole.
    int AnswerDialog(QDialog& dialog, UserChoices& choices) {
        CheckAbove(dialog, "the dialog");
        if (checking_) return int(platform::mrCancel);
        if (QString(dialog.metaObject()->className()).startsWith('Q'))
            return choices.OneIn(2) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        QPointer<QDialog> alive(&dialog);
        dialog.setResult(0);
        dialog.show();
        dialog.activateWindow();
        Settle();
        if (auto* activating = dynamic_cast<TActivatingDialog*>(&dialog); activating && !dialog.isActiveWindow())
            activating->FormActivate();
        for (int i = 0; i < 6 && alive && alive->isVisible(); ++i) {
            const std::vector<Operation> operations = OperableIn(dialog, choices);
            std::vector<QPushButton*> buttons;
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->isVisible() && button->isEnabled()) buttons.push_back(button);
            // The last try goes to a button, as a user finishing the dialog would.
            if ((i == 5 || choices.OneIn(3)) && !buttons.empty()) {
                QTest::mouseClick(choices.Of(buttons), Qt::LeftButton);
            } else if (!operations.empty()) {
                const Operation& operation = choices.Of(operations);
                dialogLog_ += "    in " + dialog.windowTitle().toStdString() + ": " + operation.name + "\n";
                operation.run();
            }
            Settle();
        }
        if (!alive) return int(platform::mrCancel);
        if (dialog.isVisible()) dialog.reject();
        if (dialog.result() == platform::mrOk) ++effects_.dialogOks;
        return dialog.result();
    }

    // After a step that ended the program, it starts anew as the user would start it.
    void RestartIfEnded() {
        if (!terminated) return;
        terminated.reset();
        program.windows.reset();
        ASSERT_TRUE(Start());
        ++effects_.restarts;
        TakeReference(SavedBytes());
    }

    // Rule 1 around one step: the mark goes only through a save or a No to question 100; a
    // Cancel there, or a Yes whose save did not happen, keeps the document as it was.
    void CheckStep(const std::string& before, bool markedBefore, const std::string& after, bool saved,
                   const std::string& step) {
        const bool markedAfter = Main().FileChanged();
        const bool discarded = std::find(question100_.begin(), question100_.end(), int(platform::mrNo)) !=
                               question100_.end();
        EXPECT_TRUE(discarded || saved || markedAfter || !markedBefore)
            << step << ": the mark went without a save or a No to question 100";
        const bool kept = std::find(question100_.begin(), question100_.end(), int(platform::mrCancel)) !=
                              question100_.end() ||
                          (std::find(question100_.begin(), question100_.end(), int(platform::mrYes)) !=
                               question100_.end() &&
                           !saved);
        if (kept && !discarded && !terminated) {
            EXPECT_EQ(after, before) << step << ": a cancelled question 100 lost the document";
            EXPECT_TRUE(markedAfter) << step << ": a cancelled question 100 dropped the mark";
        }
    }

    // Whether the step saved the document: a document file it changed holds what Save writes,
    // of the document before the step (saved when question 100 asked) or after it.
    bool SavedInStep(const std::vector<std::string>& changed, const std::string& before, const std::string& after) {
        for (const std::string& path : changed)
            if (const std::string bytes = FileBytes(path);
                path.ends_with(".fx") && !bytes.empty() && (bytes == before || bytes == after)) {
                ++effects_.saves;
                savedFiles_.insert(path);
                return true;
            }
        return false;
    }

    // After Open the reference is the file read, where this run wrote it; a delivered file
    // is written otherwise by design and counts as read once the document is unmarked.
    void FollowDocument(const std::string& nameBefore, bool saved, bool newed, const std::vector<std::string>& given) {
        const std::string bytes = SavedBytes();
        if (saved) return TakeReference(bytes);
        const bool opened =
            CurrentFileName != nameBefore || std::find(given.begin(), given.end(), CurrentFileName) != given.end();
        if (opened && !CurrentFileName.empty()) {
            if (savedFiles_.contains(CurrentFileName))
                TakeReference(FileBytes(CurrentFileName));
            else if (!Main().FileChanged())
                TakeReference(bytes);
        } else if (newed && !Main().FileChanged()) {
            TakeReference(bytes);
        }
    }

    void RunSequence(unsigned seed, int steps) {
        UserChoices choices(seed, home.path().toStdString(), InstallFolder().substr(0, InstallFolder().size() - 1));
        AnswerAtRandom(choices);
        // The pointer outlives a test; where an earlier one left it would change this run's path.
        QCursor::setPos(0, 0);
        effects_ = {};
        home_ = StateOf(home.path().toStdString());
        std::string done;
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            const std::vector<Operation> operations = OperableNow(choices);
            ASSERT_FALSE(operations.empty()) << "nothing to operate";
            const Operation& operation = choices.Of(operations);
            done += std::to_string(step) + " " + operation.name + "\n";
            const auto kind = operation.kind;
            const std::string before = SavedBytes();
            const bool markedBefore = Main().FileChanged();
            const std::string nameBefore = CurrentFileName;
            const std::size_t messages = shown.size();
            question100_.clear();
            choices.TakeGivenNames();
            confirmed_.clear();
            dialogLog_.clear();
            bool newed = false;
            const QMetaObject::Connection onNew =
                QObject::connect(Main().Neu1, &QAction::triggered, [&newed] { newed = true; });
            // What the user starts reaches the program through the guard of the event loop.
            platform::Guarded([&operation] { operation.run(); });
            Settle();
            QObject::disconnect(onNew);
            done += dialogLog_;
            for (std::size_t i = messages; i < shown.size(); ++i) done += "  said: " + shown[i] + "\n";
            const std::string context = "seed " + std::to_string(seed) + ", after\n" + done;
            const std::string after = SavedBytes();
            const std::vector<std::string> changed = CheckFiles(nameBefore, context);
            const bool saved = SavedInStep(changed, before, after);
            if (kind == Operation::Kind::Drop && after != before) ++effects_.drops;
            CheckStep(before, markedBefore, after, saved, context);
            if (terminated) {
                RestartIfEnded();
                continue;
            }
            FollowDocument(nameBefore, saved, newed, choices.TakeGivenNames());
            if (!saved) CheckMark(after, context);
            CheckBounds(context);
            CheckWindows(context);
            if (saved || choices.OneIn(8)) CheckReopens(context);
        }
        std::printf("seed %u, %d steps: %d drops, %d dialog OKs, %d reopen checks, %d refusals, %d saves, %d restarts\n",
                    seed, steps, effects_.drops, effects_.dialogOks, effects_.reopenChecks, effects_.refusals,
                    effects_.saves, effects_.restarts);
        if (HasFailure()) return;
        // Floors for 300 steps, in proportion for other lengths.
        const auto floor = [steps](int per300) { return per300 * steps / 300; };
        EXPECT_GE(effects_.drops, floor(3)) << "seed " << seed;
        EXPECT_GE(effects_.dialogOks, floor(3)) << "seed " << seed;
        EXPECT_GE(effects_.reopenChecks, floor(10)) << "seed " << seed;
        EXPECT_GE(effects_.refusals, floor(3)) << "seed " << seed;
    }

    QTemporaryDir scratch_;
    Effects effects_;

private:
    std::string reference_;
    bool differedSinceReference_ = false;
    bool checking_ = false;
    FolderState installation_;
    FolderState home_;
    std::vector<int> question100_;
    std::set<std::string> confirmed_;
    std::set<std::string> savedFiles_;
    std::string dialogLog_;
};

// CI's seeds, or the one CW_RULES_SEED asks for.
std::vector<unsigned> Seeds() {
    if (const int seed = EnvironmentNumber("CW_RULES_SEED", -1); seed >= 0) return {static_cast<unsigned>(seed)};
    return {47, 49};
}

class SequenceTest : public DocumentRulesTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SequenceTest, EverySequenceOfActionsMarksItsChangesAndSavesWhatOpensAgain) {
    RunSequence(GetParam(), EnvironmentNumber("CW_RULES_STEPS", 300));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SequenceTest, ::testing::ValuesIn(Seeds()));

// The checks catch a change that is not marked, and a document beyond its bounds.
TEST_F(DocumentRulesTest, BreakingARuleOnPurposeFailsTheChecks) {
    TypeDefinition("F9(X)=A*X");
    DragLineToRow(program.windows->functionsForm->Auswahlliste->count() - 1, ItemList.Count());
    Main().SetFileChanged(false);
    TakeReference(SavedBytes());
    CheckMark(SavedBytes(), "unchanged");
    ItemList[0]->Color ^= 0xFF;
    EXPECT_NONFATAL_FAILURE(CheckMark(SavedBytes(), "changed behind the program's back"), "unmarked");
    Main().SetFileChanged(true);
    TakeReference(SavedBytes());
    EXPECT_NONFATAL_FAILURE(CheckMark(SavedBytes(), "marked without a change"), "nothing changed");

    ItemList[ItemList.Count() - 1]->SetN(100001);
    EXPECT_NONFATAL_FAILURE(CheckBounds("grown behind the program's back"), "100000");
}

}  // namespace
