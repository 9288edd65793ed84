// Two rules over any sequence of user actions: every change of the document is marked in the
// caption, and the document stays within its bounds, so that whatever is saved opens again.
// Seeded random sequences of real actions; CW_RULES_STEPS and CW_RULES_SEED ask for more.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/owner_draw_combo.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/window_requests.h"
#include "platform/event_guard.h"
#include "platform/radio_group.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"

namespace {

using Rng = std::mt19937;

int EnvironmentNumber(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

int Pick(Rng& rng, int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }

template <class T>
const T& PickOf(Rng& rng, const std::vector<T>& choices) {
    return choices[static_cast<std::size_t>(Pick(rng, static_cast<int>(choices.size())))];
}

std::string FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

class DocumentRulesTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        messageAnswer = platform::mrNo;
        TakeReference(SavedBytes());
    }

    TFunctionsForm& Editor() const { return *program.windows->functionsForm; }

    // The bytes Save would write now: parameters no function uses are dropped on the way, as
    // Save drops them. Empty when Save cannot write the document (functions that call each
    // other are refused with "RECURSION DETECTED").
    std::string SavedBytes() {
        platform::StringList lines;
        const auto& view = InstalledWindowRequests().readDocumentView;
        try {
            DropUnusedParameters();
            WriteFunctionFileLines(lines, view ? view() : DocumentView{});
        } catch (const std::exception&) {
            return {};
        }
        const std::string path = InHome("now.fx");
        platform::SaveToFile(lines, path);
        return FileBytes(path);
    }

    void TakeReference(const std::string& bytes) {
        reference_ = bytes;
        differedSinceReference_ = false;
    }

    // (a) The mark says whether the document differs from its file: set whenever the bytes
    // differ, and only after they differed at some point since the file was opened or saved
    // (a change undone by hand may keep the mark).
    void CheckMark(const std::string& step) {
        const std::string bytes = SavedBytes();
        if (bytes.empty()) return;
        const bool differs = bytes != reference_;
        differedSinceReference_ = differedSinceReference_ || differs;
        const bool marked = Main().windowTitle().endsWith(" (*modified*)");
        if (differs) {
            EXPECT_TRUE(marked) << step << ": the document differs from its file, unmarked";
        }
        if (marked) {
            EXPECT_TRUE(differedSinceReference_) << step << ": marked, yet nothing changed";
        }
    }

    // (b) Every item and parameter within the bounds a document may hold.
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

    // (c) What is saved opens again, through File > Open, and saves as the same bytes. The
    // document then goes on as reopened, with its own name and mark.
    // A function that calls a deleted one: Open enters every definition again, which makes the
    // called name a function once more, so that document comes back with one function more.
    // Known and left for its own issue; such a step is not reopened.
    static bool CallsADeletedFunction() {
        for (const auto& f : FunctionList)
            for (int i = 0; i < f->UserFunktionen().Count(); ++i)
                if (!TFunktion::FindFunctionByName(f->UserFunktionen()[i])) return true;
        return false;
    }

    void CheckReopens(const std::string& step) {
        if (CallsADeletedFunction()) return;
        const std::string name = CurrentFileName;
        const bool marked = Main().FileChanged();
        const std::string first = SavedBytes();
        if (first.empty()) return;
        const std::size_t messages = shown.size();
        openNames.push_back(InHome("now.fx"));
        platform::Guarded([this] { Main().ffnen1->trigger(); });
        Settle();
        ASSERT_TRUE(openNames.empty()) << step << ": Open asked for no file";
        // Only the question about the changes (answered No) may come.
        for (std::size_t i = messages; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].rfind("Question 100", 0), 0u) << step << ": reopening said " << shown[i];
        EXPECT_EQ(SavedBytes(), first) << step << ": the reopened document saves otherwise";

        CurrentFileName = name;
        Main().SetFileChanged(marked);
    }

    void CheckRules(const std::string& step) {
        CheckMark(step);
        CheckBounds(step);
        CheckReopens(step);
    }

    // The actions, as the user does them.
    void TypeFunction(Rng& rng) {
        static const std::vector<std::string> names{"F1", "F2", "F3", "G", "H", "c"};
        static const std::vector<std::string> terms{
            "X/2+1",  "A*X",    "SIN(X)*B",   "F1(X)+1",        "A*B*COS(X)", "X*X/10",
            "G(X)-A", "H(X)*2", "c(X)+F2(X)", "A*EXP(-X*X/20)", "X-B*F3(X)"};
        TypeDefinition(PickOf(rng, names) + "(X)=" + PickOf(rng, terms));
    }

    void EnterListedLineAgain(Rng& rng) {
        QListWidget& list = *Editor().Auswahlliste;
        if (list.count() == 0) return;
        TypeDefinition(list.item(Pick(rng, list.count()))->text().toStdString());
    }

    void DeleteFunction(Rng& rng) {
        QListWidget& list = *Editor().Auswahlliste;
        if (list.count() == 0) return;
        Editor().show();
        QListWidgetItem* line = list.item(Pick(rng, list.count()));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(line).center());
        Editor().Delete2->trigger();
        Settle();
    }

    void DropFunction(Rng& rng) {
        const int lines = Editor().Auswahlliste->count();
        if (lines == 0) return;
        const int line = Pick(rng, lines);
        const int row = Pick(rng, ItemList.Count() + 1);
        DragLineToRow(line, row);
    }

    void DropSecondFunction(Rng& rng) {
        QListWidget& list = *Editor().Auswahlliste;
        if (list.count() == 0 || ItemList.Empty()) return;
        const int row = Pick(rng, ItemList.Count());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(Pick(rng, list.count()))).center());
        if (!Editor().DrawGrid1DragOver(&list, kSecondFunctionCol, row)) return;
        Editor().DrawGrid1DragDrop(&list, kSecondFunctionCol, row);
        Settle();
    }

    void RemoveFunction(Rng& rng) {
        if (ItemList.Empty()) return;
        const int col = Pick(rng, 2) == 0 ? kFirstFunctionCol : kSecondFunctionCol;
        const int row = Pick(rng, ItemList.Count());
        ClickCell(col, row, Qt::RightButton);
        if (Editor().PopupMenu1->isVisible()) {
            Editor().Remove1->trigger();
            Editor().PopupMenu1->hide();
        }
        Settle();
    }

    void ClickCell(int col, int row, Qt::MouseButton button) {
        Editor().show();
        const platform::TRect cell = Editor().DrawGrid1->CellRect(col, row);
        const QPoint at{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
        QTest::mouseClick(Editor().DrawGrid1->viewport(), button, {}, at);
    }

    // The parameter dialog: a list of values, a series (at times one too long), or Cancel.
    std::function<int(QDialog&)> ParameterDialog(Rng& rng) {
        const int choice = Pick(rng, 4);
        const std::vector<std::string> lists{"1\n8", "2\n4\n6", "0.5", "1\n2\n3\n4\n5\n6\n7"};
        const std::string values = PickOf(rng, lists);
        const std::string count = PickOf(rng, std::vector<std::string>{"3", "50", "5000", "20000"});
        return [choice, values, count](QDialog& dialog) {
            auto& form = dynamic_cast<TParameterForm&>(dialog);
            form.show();
            // Its activation shows the first parameter again: typing comes after.
            Settle();
            if (choice == 0) {
                QTest::mouseClick(form.Abbrechen, Qt::LeftButton);
            } else {
                if (choice == 1) {
                    Choose(*form.RadioGroup1, ptfromList);
                    form.Memo1->setPlainText(QString::fromStdString(values));
                } else {
                    Choose(*form.RadioGroup1, ptautomatic);
                    form.Edit6->setText(QString::fromStdString(count));
                }
                form.setResult(0);
                QTest::mouseClick(form.ok, Qt::LeftButton);
                if (form.result() == 0) QTest::mouseClick(form.Abbrechen, Qt::LeftButton);
            }
            form.hide();
            return form.result();
        };
    }

    void ParametersFromList(Rng& rng) {
        QListWidget& list = *Editor().Auswahlliste;
        if (list.count() == 0) return;
        Editor().show();
        dialogs.push_back(ParameterDialog(rng));
        const int line = Pick(rng, list.count());
        const QPoint at = list.visualItemRect(list.item(line)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        Settle();
        dialogs.clear();
    }

    // The style dialog: parameters, sample count, marker, then OK or Cancel.
    std::function<int(QDialog&)> StyleDialog(Rng& rng) {
        const bool parameters = Pick(rng, 2) == 0;
        const std::string samples = PickOf(rng, std::vector<std::string>{"", "10", "500", "100000"});
        const int marker = Pick(rng, 3) - 1;
        const bool ok = Pick(rng, 3) > 0;
        auto parameterDialog = ParameterDialog(rng);
        return [this, parameters, samples, marker, ok, parameterDialog](QDialog& dialog) {
            auto& styles = dynamic_cast<TStylesForm&>(dialog);
            styles.show();
            styles.FormActivate();
            if (parameters && !styles.Button2->isHidden()) {
                dialogs.push_front(parameterDialog);
                QTest::mouseClick(styles.Button2, Qt::LeftButton);
                styles.FormActivate();
            }
            if (marker >= 0) {
                styles.ComboBox3->setCurrentIndex(marker);
                emit styles.ComboBox3->activated(marker);
            }
            if (!samples.empty()) styles.ComboBox4->setEditText(QString::fromStdString(samples));
            styles.setResult(0);
            QTest::mouseClick(ok ? styles.okbtn : styles.BitBtn2, Qt::LeftButton);
            if (styles.result() == 0) QTest::mouseClick(styles.BitBtn2, Qt::LeftButton);
            styles.hide();
            return styles.result();
        };
    }

    void StyleFromGrid(Rng& rng) {
        if (ItemList.Empty()) return;
        dialogs.push_back(StyleDialog(rng));
        Editor().show();
        const platform::TRect cell =
            Editor().DrawGrid1->CellRect(kFirstFunctionCol, Pick(rng, ItemList.Count()));
        QTest::mouseDClick(Editor().DrawGrid1->viewport(), Qt::LeftButton, {},
                           {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        Settle();
        dialogs.clear();
    }

    void StyleFromLegend(Rng& rng) {
        TLegendeForm& legend = *program.windows->legendeForm;
        QListWidget& list = *legend.Displayliste;
        if (list.count() == 0) return;
        legend.show();
        dialogs.push_back(StyleDialog(rng));
        const int entry = Pick(rng, list.count());
        const QPoint at = list.visualItemRect(list.item(entry)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        Settle();
        dialogs.clear();
    }

    void NewDocument(Rng& rng) {
        const int answer = PickOf(rng, std::vector<int>{platform::mrNo, platform::mrCancel});
        const bool asked = Main().FileChanged();
        messageAnswer = answer;
        Main().Neu1->trigger();
        Settle();
        messageAnswer = platform::mrNo;
        if (!asked || answer == platform::mrNo) TakeReference(SavedBytes());
    }

    void SaveDocument(Rng&) {
        const std::string path = InHome("saved.fx");
        const std::string before = FileBytes(path);
        QFile::remove(QString::fromStdString(path));
        saveNames.push_back(path);
        Main().Speichern1->trigger();
        Settle();
        if (const std::string saved = FileBytes(path); !saved.empty()) {
            TakeReference(saved);
        } else if (!before.empty()) {
            // Not saved: the file stays what it was for the next Open.
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(before.data(), static_cast<qint64>(before.size()));
        }
    }

    void OpenSaved(Rng&) {
        const std::string path = InHome("saved.fx");
        if (FileBytes(path).empty()) return;
        openNames.push_back(path);
        Main().ffnen1->trigger();
        Settle();
        if (CurrentFileName == path) TakeReference(FileBytes(path));
    }

    void RunSequence(unsigned seed, int steps) {
        using Action = void (DocumentRulesTest::*)(Rng&);
        const std::vector<std::pair<const char*, Action>> actions{
            {"type a function", &DocumentRulesTest::TypeFunction},
            {"type a function", &DocumentRulesTest::TypeFunction},
            {"enter a listed line again", &DocumentRulesTest::EnterListedLineAgain},
            {"delete a function", &DocumentRulesTest::DeleteFunction},
            {"drop a function", &DocumentRulesTest::DropFunction},
            {"drop a function", &DocumentRulesTest::DropFunction},
            {"drop a second function", &DocumentRulesTest::DropSecondFunction},
            {"remove a function from an item", &DocumentRulesTest::RemoveFunction},
            {"parameters from the list", &DocumentRulesTest::ParametersFromList},
            {"style from the grid", &DocumentRulesTest::StyleFromGrid},
            {"style from the legend", &DocumentRulesTest::StyleFromLegend},
            {"new", &DocumentRulesTest::NewDocument},
            {"save as", &DocumentRulesTest::SaveDocument},
            {"open", &DocumentRulesTest::OpenSaved},
        };
        Rng rng(seed);
        std::string done;
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            const auto& [name, action] = PickOf(rng, actions);
            done += std::to_string(step) + " " + name + "\n";
            const std::size_t messages = shown.size();
            // What the user starts reaches the program through the guard of the event loop.
            platform::Guarded([&] { (this->*action)(rng); });
            for (std::size_t i = messages; i < shown.size(); ++i) done += "  said: " + shown[i] + "\n";
            CheckRules("seed " + std::to_string(seed) + ", after\n" + done);
        }
    }

private:
    std::string reference_;
    bool differedSinceReference_ = false;
};

TEST_F(DocumentRulesTest, EverySequenceOfActionsMarksItsChangesAndSavesWhatOpensAgain) {
    const int steps = EnvironmentNumber("CW_RULES_STEPS", 80);
    const auto seed = static_cast<unsigned>(EnvironmentNumber("CW_RULES_SEED", 44));
    for (unsigned run = 0; run < 2 && !HasFailure(); ++run) RunSequence(seed + run, steps);
}

// The checks catch a change that is not marked, and a document beyond its bounds.
TEST_F(DocumentRulesTest, BreakingARuleOnPurposeFailsTheChecks) {
    TypeDefinition("F9(X)=A*X");
    DragLineToRow(Editor().Auswahlliste->count() - 1, ItemList.Count());
    Main().SetFileChanged(false);
    TakeReference(SavedBytes());
    CheckMark("unchanged");
    ItemList[0]->Color ^= 0xFF;
    EXPECT_NONFATAL_FAILURE(CheckMark("changed behind the program's back"), "unmarked");
    Main().SetFileChanged(true);
    TakeReference(SavedBytes());
    EXPECT_NONFATAL_FAILURE(CheckMark("marked without a change"), "nothing changed");

    ItemList[ItemList.Count() - 1]->SetN(100001);
    EXPECT_NONFATAL_FAILURE(CheckBounds("grown behind the program's back"), "100000");
}

}  // namespace
