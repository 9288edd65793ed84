// The document's rules over whatever the user does. A seeded tester finds what can be operated
// in the live windows, does one thing at a time, answers every window the program opens, and
// after each step checks that every change is marked, that the document stays within its
// bounds, that what is saved opens again as it was, that windows stay on the screen and above
// the windows kept on top, and that no file the user did not name changes.
// CW_RULES_STEPS and CW_RULES_SEED ask for longer runs and other seeds; CW_RULES_LOG=1 prints
// the steps of a run that passes too.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/draw_grid.h"
#include "editor/form_activation.h"
#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/message_window.h"
#include "editor/styles_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/catalogue_numbers.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/text_checksum.h"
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
        // Besides question 100 the open names only the value files it left unread, as before.
        for (std::size_t i = messages; i < shown.size(); ++i)
            EXPECT_TRUE(IsQuestion100(shown[i]) || ValueFilesLeftUnread()) << step << ": reopening said " << shown[i];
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
            return checking_ ? AnswerWhileChecking(text) : NoteAnswer(text, answers, choices.Of(answers));
        };
        answerDialog = [this, &choices](QDialog& dialog) { return AnswerDialog(dialog, choices); };
        answerFile = [this, &choices](bool save, const std::string& filter) -> std::optional<std::string> {
            if (checking_) return std::nullopt;
            // Half the saves a Yes in question 100 asks for are cancelled: the document must stay.
            if (save && !question100_.empty() && question100_.back() == int(platform::mrYes) &&
                choices.OneIn(2))
                return NoteFileAnswer(save, filter, std::nullopt);
            return NoteFileAnswer(save, filter, choices.FileName(save, filter));
        };
        answerColor = [&choices](platform::TColor initial) -> std::optional<platform::TColor> {
            if (choices.OneIn(2)) return std::nullopt;
            return static_cast<platform::TColor>((initial + 0x405060) & 0xFFFFFF);
        };
    }

    // The answers of a walk laid out step by step, in the order it meets them: the messages'
    // (none left: the first button) and the file dialogs' (none left: Cancel). Modal windows
    // are answered from ProgramTest::dialogs.
    void AnswerInTurn(std::deque<int> messages, std::deque<std::optional<std::string>> files) {
        answerMessage = [this, messages](const std::string& text, const std::vector<int>& answers) mutable {
            if (checking_) return AnswerWhileChecking(text);
            const int answer = messages.empty() ? answers.front() : messages.front();
            if (!messages.empty()) messages.pop_front();
            return NoteAnswer(text, answers, answer);
        };
        answerFile = [this, files](bool save, const std::string& filter) mutable -> std::optional<std::string> {
            if (checking_ || files.empty()) return std::nullopt;
            std::optional<std::string> name = files.front();
            files.pop_front();
            if (name) walkGiven_.push_back(*name);
            return NoteFileAnswer(save, filter, name);
        };
    }

    static int AnswerWhileChecking(const std::string& text) {
        return IsQuestion100(text) ? int(platform::mrNo) : int(platform::mrOk);
    }

    int NoteAnswer(const std::string& text, const std::vector<int>& answers, int answer) {
        if (IsQuestion100(text)) question100_.push_back(answer);
        if (answers.size() == 1) ++effects_.refusals;
        return answer;
    }

    std::optional<std::string> NoteFileAnswer(bool save, const std::string& filter, std::optional<std::string> name) {
        dialogLog_ += std::string("    ") + (save ? "save" : "open") + " dialog: " + name.value_or("Cancel") + "\n";
        if (save) {
            if (name && QFileInfo(QString::fromStdString(*name)).suffix().isEmpty())
                *name += "." + FilterExtension(filter);
            if (name) confirmed_.insert(*name);
        }
        return name;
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
                QPushButton* button = choices.Of(buttons);
                dialogLog_ += "    in " + dialog.windowTitle().toStdString() + ": button \"" +
                              button->text().toStdString() + "\"\n";
                QTest::mouseClick(button, Qt::LeftButton);
            } else if (!operations.empty()) {
                const Operation& operation = PickOperation(operations, choices);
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

    // After a step that ended the program, it starts anew as the user would start it: with
    // the run's start document, where it has one.
    void RestartIfEnded() {
        if (!terminated) return;
        terminated.reset();
        program.windows.reset();
        ASSERT_TRUE(Start(startDocument_));
        ++effects_.restarts;
        // A document this run saved was read from what it saved, as after Open.
        TakeReference(savedFiles_.contains(CurrentFileName) ? FileBytes(CurrentFileName) : SavedBytes());
    }

    // Whether question 100 kept the document: answered Cancel, or Yes with a save that did not
    // happen; and whether it was answered No, which gives the document up.
    bool KeptByQuestion100(bool saved) const {
        const auto answered = [this](int answer) {
            return std::find(question100_.begin(), question100_.end(), answer) != question100_.end();
        };
        return !answered(int(platform::mrNo)) && (answered(int(platform::mrCancel)) || (answered(int(platform::mrYes)) && !saved));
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
        if (KeptByQuestion100(saved) && !terminated) {
            EXPECT_EQ(after, before) << step << ": a cancelled question 100 lost the document";
            EXPECT_TRUE(markedAfter) << step << ": a cancelled question 100 dropped the mark";
        }
    }

    // A document save the user named a file for and that wrote nothing tells why: a message
    // names the file (or offers another place for it), or says that nothing was saved.
    void CheckFailedSaveSaysWhy(const std::vector<std::string>& said, const std::string& step) const {
        std::string nothingSaved;
        CatalogText(NothingSavedForCycle, nothingSaved);
        for (const std::string& name : confirmed_) {
            if (!name.ends_with(".fx")) continue;
            const std::string fileName = std::filesystem::path(name).filename().string();
            const bool told = std::any_of(said.begin(), said.end(), [&](const std::string& text) {
                return text.find(fileName) != std::string::npos || text.starts_with(nothingSaved);
            });
            EXPECT_TRUE(told) << step << ": the save to " << name << " wrote nothing, and no message said so";
        }
    }

    // Rule 3 as the user meets it: a document this run saved, unchanged since, opens again when
    // the user picks it, whatever became of the value files it reads.
    void CheckSavedDocumentOpens(const std::vector<std::string>& given, bool saved, const std::string& step) const {
        if (KeptByQuestion100(saved)) return;
        for (const std::string& name : given) {
            const auto it = savedFiles_.find(name);
            if (it != savedFiles_.end() && !confirmed_.contains(name) && FileBytes(name) == it->second) {
                EXPECT_EQ(CurrentFileName, name) << step << ": a document saved in this run did not open again";
            }
        }
    }

    // A document the program saved before the run, in the user's folder, counts as saved in it.
    void NoteSavedBefore(const std::string& path) { savedFiles_[path] = FileBytes(path); }

    // Whether the step saved the document: a document file it changed holds what Save writes,
    // of the document before the step (saved when question 100 asked) or after it.
    bool SavedInStep(const std::vector<std::string>& changed, const std::string& before, const std::string& after) {
        for (const std::string& path : changed)
            if (const std::string bytes = FileBytes(path);
                path.ends_with(".fx") && !bytes.empty() && (bytes == before || bytes == after)) {
                ++effects_.saves;
                savedFiles_[path] = bytes;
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

    // When a step is followed by a check that reopens what Save writes.
    enum class Reopen { AfterSaveOrAtRandom, AfterSave, Always };

    // One thing the user does, then every check. `run` names the run in what a failure says;
    // the log gathers the steps so far.
    void Step(const Operation& operation, UserChoices& choices, const std::string& run,
              Reopen reopen = Reopen::AfterSaveOrAtRandom) {
        log_ += std::to_string(steps_++) + " " + operation.name + "\n";
        const auto kind = operation.kind;
        const std::string before = SavedBytes();
        const bool markedBefore = Main().FileChanged();
        const std::string nameBefore = CurrentFileName;
        const std::size_t messages = shown.size();
        question100_.clear();
        choices.TakeGivenNames();
        walkGiven_.clear();
        confirmed_.clear();
        dialogLog_.clear();
        bool newed = false;
        const QMetaObject::Connection onNew =
            QObject::connect(Main().Neu1, &QAction::triggered, [&newed] { newed = true; });
        // What the user starts reaches the program through the guard of the event loop.
        platform::Guarded([&operation] { operation.run(); });
        Settle();
        QObject::disconnect(onNew);
        log_ += dialogLog_;
        const std::vector<std::string> said(shown.begin() + static_cast<std::ptrdiff_t>(messages), shown.end());
        for (const std::string& text : said) log_ += "  said: " + text + "\n";
        const std::string context = run + ", after\n" + log_;
        const std::string after = SavedBytes();
        const std::vector<std::string> changed = CheckFiles(nameBefore, context);
        const bool saved = SavedInStep(changed, before, after);
        if (kind == Operation::Kind::Drop && after != before) ++effects_.drops;
        CheckStep(before, markedBefore, after, saved, context);
        if (!saved) CheckFailedSaveSaysWhy(said, context);
        if (terminated) {
            RestartIfEnded();
            return;
        }
        std::vector<std::string> given = choices.TakeGivenNames();
        given.insert(given.end(), walkGiven_.begin(), walkGiven_.end());
        CheckSavedDocumentOpens(given, saved, context);
        FollowDocument(nameBefore, saved, newed, given);
        if (!saved) CheckMark(after, context);
        CheckBounds(context);
        CheckWindows(context);
        if (saved || reopen == Reopen::Always || (reopen == Reopen::AfterSaveOrAtRandom && choices.OneIn(8)))
            CheckReopens(context);
    }

    void RunSequence(unsigned seed, int steps) {
        UserChoices choices(seed, home.path().toStdString(), InstallFolder().substr(0, InstallFolder().size() - 1));
        AnswerAtRandom(choices);
        // The pointer outlives a test; where an earlier one left it would change this run's path.
        QCursor::setPos(0, 0);
        effects_ = {};
        home_ = StateOf(home.path().toStdString());
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            const std::vector<Operation> operations = OperableNow(choices);
            ASSERT_FALSE(operations.empty()) << "nothing to operate";
            Step(PickOperation(operations, choices), choices, "seed " + std::to_string(seed));
        }
        std::printf("seed %u, %d steps: %d drops, %d dialog OKs, %d reopen checks, %d refusals, %d saves, %d restarts\n",
                    seed, steps, effects_.drops, effects_.dialogOks, effects_.reopenChecks, effects_.refusals,
                    effects_.saves, effects_.restarts);
        // The path walked, to compare two runs of one seed.
        if (EnvironmentNumber("CW_RULES_LOG", 0) != 0) std::printf("%s", log_.c_str());
        if (HasFailure()) return;
        // Floors for 300 steps, in proportion for other lengths.
        const auto floor = [steps](int per300) { return per300 * steps / 300; };
        EXPECT_GE(effects_.drops, floor(3)) << "seed " << seed;
        EXPECT_GE(effects_.dialogOks, floor(3)) << "seed " << seed;
        EXPECT_GE(effects_.reopenChecks, floor(10)) << "seed " << seed;
        EXPECT_GE(effects_.refusals, floor(3)) << "seed " << seed;
    }

    // The checks take the document and the home as they stand now.
    void TakeAsItIs() {
        Main().SetFileChanged(false);
        TakeReference(SavedBytes());
        home_ = StateOf(home.path().toStdString());
    }

    QTemporaryDir scratch_;
    Effects effects_;
    std::vector<std::string> startDocument_;

private:
    std::string reference_;
    bool differedSinceReference_ = false;
    bool checking_ = false;
    FolderState installation_;
    FolderState home_;
    std::vector<int> question100_;
    std::set<std::string> confirmed_;
    // Each document file this run saved, with the bytes it saved there.
    std::map<std::string, std::string> savedFiles_;
    std::string dialogLog_;
    std::vector<std::string> walkGiven_;
    std::string log_;
    int steps_ = 0;
};

// CI's seeds, or the one CW_RULES_SEED asks for.
std::vector<unsigned> Seeds(std::vector<unsigned> ci = {47, 49}) {
    if (const int seed = EnvironmentNumber("CW_RULES_SEED", -1); seed >= 0) return {static_cast<unsigned>(seed)};
    return ci;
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


// Walks laid out step by step to paths the random walk seldom takes, each to a fault the program
// once had: the tester's own checks after each step must hold there.
class WalkTest : public DocumentRulesTest {
protected:
    void SetUp() override {
        DocumentRulesTest::SetUp();
        AnswerInTurn({}, {});
        TakeAsItIs();
    }

    void Do(const std::string& name, const std::function<void()>& run, Reopen reopen = Reopen::Always) {
        Step({name, run}, choices_, "walk", reopen);
    }

    TFunctionsForm& Editor() const { return *program.windows->functionsForm; }

    static int RowOf(const std::string& name) {
        for (int row = 0; row < ItemList.Count(); ++row)
            if (ItemList[row]->Funktion1 && ItemList[row]->Funktion1->Funktionsname() == name) return row;
        return -1;
    }

    int LineOf(const std::string& name) const {
        QListWidget& list = *Editor().Auswahlliste;
        return list.row(list.findItems(QString::fromStdString(name + "(X)"), Qt::MatchStartsWith).value(0));
    }

    void ClickCell(int col, int row, bool twice) {
        Editor().show();
        const platform::TRect cell = Editor().DrawGrid1->CellRect(col, row);
        const QPoint at((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        if (twice)
            QTest::mouseDClick(Editor().DrawGrid1->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(Editor().DrawGrid1->viewport(), Qt::LeftButton, {}, at);
    }

    // The document as the program saves it, with the lines of one parameter changed and the
    // checksum mended: a fixture written before the walk begins.
    std::string Fixture(const std::string& name, const std::string& parameter,
                        const std::function<void(platform::StringList&, int)>& change) {
        const std::string path = InHome(name);
        platform::StringList lines;
        WriteFunctionFileLines(lines, View());
        int at = lines.IndexOf("§§§§§") + 2;
        while (at < lines.Count() && lines[at] != parameter) ++at;
        EXPECT_LT(at, lines.Count()) << "no parameter " << parameter << " in\n" << lines.Text();
        change(lines, at);
        lines.Delete(lines.Count() - 1);
        lines.Add(std::to_string(StringListChecksum(lines, 0)));
        platform::SaveToFile(lines, path);
        return path;
    }

    UserChoices choices_{1, home.path().toStdString(), InstallFolder()};
};

// Yes to question 100 on Open, then Escape in Save As: the untitled document stays.
TEST_F(WalkTest, OpenAfterACancelledSaveInQuestion100) {
    Do("File > New", [this] { Main().Neu1->trigger(); });
    Do("type F9(X)=X+1", [this] { TypeDefinition("F9(X)=X+1"); });
    AnswerInTurn({platform::mrYes}, {std::nullopt, InstallFolder() + "start.fx"});
    Do("File > Open", [this] { Main().ffnen1->trigger(); });
}

// A function dropped on the item that draws it the same way changes nothing Save writes.
TEST_F(WalkTest, ADropThatChangesNothing) {
    Do("hide F1", [this] { ClickCell(kShownCol, RowOf("F1"), false); });
    AnswerInTurn({}, {InHome("same.fx")});
    Do("File > Save As", [this] { Main().Speichern1->trigger(); });
    Do("drag F2 onto its own row", [this] { DragLineToRow(LineOf("F2"), RowOf("F2")); });
}

// F1 drawn with 200 samples; G undrawn, its parameter B counting 10000 values: G chosen for
// F1's item in the style dialog would make two million samples.
TEST_F(WalkTest, AFunctionWithManyValuesChosenInTheStyleDialog) {
    TypeDefinition("G(X)=B*X");
    const std::string bound = Fixture("bound.fx", "B", [](platform::StringList& lines, int at) {
        lines.Put(at + 1, std::to_string(ptautomatic));
        lines.Put(at + 4, "10000");
    });
    TakeAsItIs();
    AnswerInTurn({}, {bound});
    Do("File > Open bound.fx", [this] { Main().ffnen1->trigger(); });
    ASSERT_EQ(CurrentFileName, bound) << (shown.empty() ? "" : shown.back());
    dialogs.push_back([](QDialog& dialog) {
        auto& styles = dynamic_cast<TStylesForm&>(dialog);
        styles.show();
        styles.FormActivate();
        QComboBox& combo = *styles.Funktion1combo;
        combo.setFocus();
        for (int i = 0; i < combo.count() && combo.currentText() != "G(X)"; ++i) QTest::keyClick(&combo, Qt::Key_Down);
        QTest::mouseClick(styles.okbtn, Qt::LeftButton);
        // Refused, the dialog stays for another choice: the user cancels it.
        if (styles.isVisible()) styles.reject();
        styles.hide();
        return styles.result();
    });
    Do("double-click F1's item, choose G(X), OK", [this] { ClickCell(kFirstFunctionCol, RowOf("F1"), true); });
    EXPECT_TRUE(dialogs.empty()) << "no style dialog";
}

// A parameter typed while a function calls itself, the cycle deleted after.
TEST_F(WalkTest, AParameterTypedWhileACycleStands) {
    Do("type F3(X)=F3(X)+1", [this] { TypeDefinition("F3(X)=F3(X)+1"); });
    Do("type C(X)=SIN(X)*B", [this] { TypeDefinition("C(X)=SIN(X)*B"); });
    Do("delete F3", [this] {
        QListWidget& list = *Editor().Auswahlliste;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(LineOf("F3"))).center());
        Editor().Delete2->trigger();
    });
}

// Functions that call each other, saved: the save writes nothing, and the user reads why.
TEST_F(WalkTest, SavingFunctionsThatCallEachOther) {
    Do("type P(X)=Q(X)+1", [this] { TypeDefinition("P(X)=Q(X)+1"); });
    Do("type Q(X)=P(X)*2", [this] { TypeDefinition("Q(X)=P(X)*2"); });
    AnswerInTurn({}, {InHome("cycle.fx")});
    Do("File > Save As", [this] { Main().Speichern1->trigger(); });
}

// A document saved while its value file held three values opens again once the file holds
// more than an item may take.
TEST_F(WalkTest, ASavedDocumentWhoseValueFileGrew) {
    const std::string values = InHome("values.txt");
    const auto writeValues = [&values](int count) {
        platform::StringList lines;
        for (int v = 1; v <= count; ++v) lines.Add(std::to_string(v));
        platform::SaveToFile(lines, values);
    };
    writeValues(3);
    const std::string fromFile = Fixture("fromfile.fx", "A", [&values](platform::StringList& lines, int at) {
        lines.Put(at + 1, std::to_string(ptfromFile));
        lines.Put(at + 5, values);
        lines.Put(at + 6, "3");
    });
    TakeAsItIs();
    AnswerInTurn({}, {fromFile, InHome("saved.fx")});
    Do("File > Open fromfile.fx", [this] { Main().ffnen1->trigger(); });
    Do("File > Save As saved.fx", [this] { Main().Speichern1->trigger(); });
    Do("File > New", [this] { Main().Neu1->trigger(); });
    // Another program writes more values into the file.
    writeValues(6000);
    TakeAsItIs();
    AnswerInTurn({}, {InHome("saved.fx")});
    Do("File > Open saved.fx", [this] { Main().ffnen1->trigger(); }, Reopen::AfterSave);
}


// A definition typed in the function window and not entered is not part of the document: a
// drop there neither takes it in nor asks about it. The open document is unchanged or changed
// (question 100 answered Cancel or No).
class TypedLineDropTest : public WalkTest, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(TypedLineDropTest, ADropLeavesADefinitionTypedWithoutEnterOut) {
    const std::optional<int> answer = GetParam();
    if (answer) Do("type F8(X)=X*X", [this] { TypeDefinition("F8(X)=X*X"); });
    Do("type F9(X)=X+1 without Enter", [this] {
        Editor().show();
        Editor().activateWindow();
        Settle();
        QLineEdit& line = *Editor().ed_EingabeFunktion;
        line.setFocus();
        line.selectAll();
        QTest::keyClicks(&line, "F9(X)=X+1");
    }, Reopen::AfterSave);
    AnswerInTurn(answer ? std::deque<int>{*answer} : std::deque<int>{}, {});
    const std::string dropped = InstallFolder() + "Examples/lissajous.fx";
    Do("drop " + dropped, [this, dropped] { DropFile(Main(), dropped); }, Reopen::AfterSave);
    EXPECT_EQ(TFunktion::FindFunctionByName("F9"), nullptr);
    // Kept, the document keeps the line as typed, for Enter.
    if (answer == int(platform::mrCancel)) {
        EXPECT_EQ(Editor().ed_EingabeFunktion->text(), "F9(X)=X+1");
    }
}

INSTANTIATE_TEST_SUITE_P(OpenDocument, TypedLineDropTest,
                         ::testing::Values(std::nullopt, int(platform::mrCancel), int(platform::mrNo)));

// Random runs that start from a document near a fault the program once had, and start the
// program with it again after each Exit: one whose undrawn function G has more parameter values
// than F1's item may take, one whose value file grew past the bound after it was saved. Both
// stay in the user's folder, where file dialogs and drops find them again.
class StartDocumentTest : public WalkTest, public ::testing::WithParamInterface<unsigned> {
protected:
    std::vector<std::string> WriteStartDocuments() {
        TypeDefinition("G(X)=B*X");
        const std::string bound = Fixture("bound.fx", "B", [](platform::StringList& lines, int at) {
            lines.Put(at + 1, std::to_string(ptautomatic));
            lines.Put(at + 4, "10000");
        });
        const std::string values = InHome("values.txt");
        platform::StringList grownValues;
        for (int v = 1; v <= 6000; ++v) grownValues.Add(std::to_string(v));
        platform::SaveToFile(grownValues, values);
        // Saved while the file held three values.
        const std::string grown = Fixture("grown.fx", "A", [&values](platform::StringList& lines, int at) {
            lines.Put(at + 1, std::to_string(ptfromFile));
            lines.Put(at + 5, values);
            lines.Put(at + 6, "3");
        });
        return {bound, grown};
    }
};

TEST_P(StartDocumentTest, EverySequenceFromItKeepsTheRules) {
    const std::vector<std::string> documents = WriteStartDocuments();
    // As saved by the program before its value file grew; the other is made by hand.
    NoteSavedBefore(documents.back());
    TakeAsItIs();
    startDocument_ = {documents[GetParam() % documents.size()]};
    AnswerInTurn({}, {startDocument_.front()});
    Do("File > Open", [this] { Main().ffnen1->trigger(); });
    RunSequence(GetParam(), EnvironmentNumber("CW_RULES_STEPS", 300));
}

INSTANTIATE_TEST_SUITE_P(Starts, StartDocumentTest, ::testing::ValuesIn(Seeds({3, 4})));

// A document dropped on the main window, the open one changed or not, answered each way in
// question 100 (whose Yes asks where to save, as Save As does): another document, or the open
// one onto itself.
struct DocumentDrop {
    const char* name;
    enum { Saved, Changed, UntitledChanged } open;
    bool itself;
    std::deque<int> answers;
    std::deque<std::optional<std::string>> saveNames;
    bool replaced;
};

class DropWalkTest : public WalkTest, public ::testing::WithParamInterface<DocumentDrop> {};

TEST_P(DropWalkTest, KeepsOrReplacesTheDocumentAsQuestion100Says) {
    const DocumentDrop& drop = GetParam();
    AnswerInTurn({}, {InHome("mine.fx")});
    Do("File > Save As mine.fx", [this] { Main().Speichern1->trigger(); });
    if (drop.open == DocumentDrop::UntitledChanged) Do("File > New", [this] { Main().Neu1->trigger(); });
    if (drop.open != DocumentDrop::Saved) Do("type F9(X)=X/3", [this] { TypeDefinition("F9(X)=X/3"); });
    const std::string dropped = drop.itself ? InHome("mine.fx") : InstallFolder() + "Examples/lissajous.fx";
    const std::string before = CurrentFileName;
    std::deque<std::optional<std::string>> files;
    for (const auto& name : drop.saveNames) files.push_back(name ? std::optional(InHome(*name)) : std::nullopt);
    AnswerInTurn(drop.answers, files);
    Do("drop " + dropped, [this, dropped] { DropFile(Main(), dropped); });
    EXPECT_EQ(CurrentFileName, drop.replaced ? dropped : before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, DropWalkTest,
    ::testing::Values(
        DocumentDrop{"Unchanged", DocumentDrop::Saved, false, {}, {}, true},
        DocumentDrop{"Cancel", DocumentDrop::Changed, false, {platform::mrCancel}, {}, false},
        DocumentDrop{"No", DocumentDrop::Changed, false, {platform::mrNo}, {}, true},
        DocumentDrop{"Yes", DocumentDrop::Changed, false, {platform::mrYes}, {"mine.fx"}, true},
        DocumentDrop{"YesSaveCancelled", DocumentDrop::Changed, false, {platform::mrYes}, {std::nullopt}, false},
        DocumentDrop{"UntitledYes", DocumentDrop::UntitledChanged, false, {platform::mrYes}, {"kept.fx"}, true},
        DocumentDrop{"UntitledYesSaveCancelled", DocumentDrop::UntitledChanged, false, {platform::mrYes},
                     {std::nullopt}, false},
        DocumentDrop{"ItselfUnchanged", DocumentDrop::Saved, true, {}, {}, true},
        DocumentDrop{"ItselfCancel", DocumentDrop::Changed, true, {platform::mrCancel}, {}, false},
        DocumentDrop{"ItselfNo", DocumentDrop::Changed, true, {platform::mrNo}, {}, true},
        DocumentDrop{"ItselfYes", DocumentDrop::Changed, true, {platform::mrYes}, {"mine.fx"}, true}),
    [](const ::testing::TestParamInfo<DocumentDrop>& info) { return std::string(info.param.name); });

}  // namespace
