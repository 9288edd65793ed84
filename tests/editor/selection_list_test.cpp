/*
 * Drives the function editor's selection list through random edits of the global function list and
 * checks what Aktualisiere_Auswahlliste leaves in it. The fixture shows the editor at a fixed size
 * and builds functions already marked sok. It derives the expected lines from FunctionList by
 * keeping, in order, only the functions still in status sok. Each round changes the document, then
 * leaves the list with a current row and scrolled to the bottom. It records every row's text and
 * item pointer, refreshes, and compares.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace {

class SelectionListTest : public EditorTest {
protected:
    SelectionListTest() {
        editor.resize(500, 300);
        editor.show();
    }

    // Marks the new function sok, so Expected counts it until a test gives it another status.
    static std::shared_ptr<TFunktion> Function(const std::string& line) {
        auto f = std::make_shared<TFunktion>();
        f->SetInputString(line);
        f->SetStatus(sok);
        return f;
    }

    // What the list must show: one line per function still in the document, in order.
    static Lines Expected() {
        Lines lines;
        for (const auto& f : FunctionList)
            if (f->Status() == sok) lines.push_back(f->InputString());
        return lines;
    }

    QListWidget& List() { return *editor.Auswahlliste; }
};

// Whatever changed, the list reads as one emptied and filled again: the document's lines, no
// current line, nothing selected, at the top. A line whose text stays in its place is kept.
TEST_F(SelectionListTest, TheListShowsTheDocumentAsRefilledAndKeepsTheLinesThatStay) {
    // A fixed seed makes every run take the same sequence of edits, so the round number in a
    // failure message can be replayed.
    std::mt19937 random(20261215);
    int named = 0;
    // Returns a uniform index in 0..count-1, so count must be at least 1.
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        const int changes = 1 + pick(4);
        for (int c = 0; c < changes; ++c) {
            const int count = FunctionList.Count();
            // An empty list can only grow, because picking a row to change needs a count of at
            // least 1.
            switch (count == 0 ? 0 : pick(5)) {
                case 0:
                    // Adds pick(40)+1 functions, 1 to 40, each named from the running counter so
                    // that no two texts are alike.
                    for (int k = pick(40); k >= 0; --k)
                        FunctionList.Add(Function("F" + std::to_string(++named) + "(X)=X"));
                    break;
                case 1:
                    FunctionList.Delete(pick(count));
                    break;
                case 2:
                    FunctionList[pick(count)]->SetInputString("G" + std::to_string(++named) + "(X)=2*X");
                    break;
                case 3:
                    // sdestroy leaves the function in FunctionList, but Expected drops it from the
                    // lines.
                    FunctionList[pick(count)]->SetStatus(sdestroy);
                    break;
                default:
                    // Nothing changes: the refresh of an activation.
                    break;
            }
        }
        // The user left a line current and selected, the list scrolled.
        if (List().count() > 0) List().setCurrentRow(pick(List().count()));
        QApplication::processEvents();
        List().verticalScrollBar()->setValue(List().verticalScrollBar()->maximum());
        // Items are recorded by address so the refresh can be checked for keeping the same
        // objects.
        std::vector<std::pair<std::string, const QListWidgetItem*>> before;
        for (int row = 0; row < List().count(); ++row)
            before.emplace_back(List().item(row)->text().toStdString(), List().item(row));

        mainForm.Aktualisiere_Auswahlliste();
        QApplication::processEvents();

        const Lines expected = Expected();
        ASSERT_EQ(SelectionList(), expected) << "round " << round;
        EXPECT_EQ(List().currentRow(), -1) << "round " << round;
        EXPECT_TRUE(List().selectedItems().isEmpty()) << "round " << round;
        EXPECT_EQ(List().verticalScrollBar()->value(), 0) << "round " << round;
        // Only a row whose old text equals the expected text at that row must keep its item. For
        // example, deleting F1 from F1, F2 puts F2 at row 0, which differs from F1, so that row is
        // not checked.
        for (std::size_t row = 0; row < before.size() && row < expected.size(); ++row) {
            if (before[row].first != expected[row]) continue;
            EXPECT_EQ(List().item(static_cast<int>(row)), before[row].second)
                << "round " << round << ", line " << row << " was made again";
        }
    }
}

// Clearing the document after the input line was filled must empty that line as well as the list.
TEST_F(SelectionListTest, AnEmptyDocumentEmptiesTheListAndTheInputLine) {
    FunctionList.Add(Function("F(X)=X"));
    mainForm.Aktualisiere_Auswahlliste();
    editor.ed_EingabeFunktion->setText("F(X)=X");
    FunctionList.Clear();
    mainForm.Aktualisiere_Auswahlliste();
    EXPECT_EQ(List().count(), 0);
    EXPECT_TRUE(editor.ed_EingabeFunktion->text().isEmpty());
}

}  // namespace
