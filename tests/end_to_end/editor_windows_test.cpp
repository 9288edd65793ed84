// The function editor's list and the windows beside it act on what the user points at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "platform/radio_group.h"
#include "program_fixture.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"

namespace {

class EditorWindowsTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        Main().Neu1->trigger();
        Settle();
    }
    static void Activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Settle();
    }
};

TEST_F(EditorWindowsTest, AClickOnAScrolledListOfAnInactiveEditorPicksTheLineUnderThePointer) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    QListWidget& list = *editor.Auswahlliste;
    for (int i = 1; i <= 14; ++i) TypeDefinition("F" + std::to_string(i) + "(X)=X+" + std::to_string(i));
    editor.show();
    Activate(editor);
    QScrollBar& scroll = *list.verticalScrollBar();
    ASSERT_GT(scroll.maximum(), 0) << "the list needs to scroll";
    scroll.setValue(scroll.maximum());
    const QPoint last = list.visualItemRect(list.item(13)).center();
    ASSERT_TRUE(list.viewport()->rect().contains(last));

    // The press that activates the editor finds the list as it was left.
    Activate(Main());
    Activate(editor);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, last);
    Settle();
    ASSERT_EQ(list.currentRow(), 13);
    EXPECT_EQ(editor.ed_EingabeFunktion->text().toStdString(), "F14(X)=X+14");
    EXPECT_EQ(CurrentFunktion, FunctionList[13]);

    QTest::keyClick(&list, Qt::Key_Delete);
    Settle();
    ASSERT_EQ(FunctionList.Count(), 13);
    EXPECT_EQ(FunctionList[12]->InputString(), "F13(X)=X+13");
}

// Values the document cannot hold are refused at OK, naming what is wrong, and the dialog
// stays open with them until the user mends them.
TEST_F(EditorWindowsTest, TheParameterDialogRefusesValuesTheDocumentCannotHold) {
    TypeDefinition("G(X)=A*X");
    DragLineToRow(0, 0);
    std::vector<int> results;
    dialogs.push_back([&results](QDialog& dialog) {
        auto& form = dynamic_cast<TParameterForm&>(dialog);
        form.show();
        const auto ok = [&] {
            form.setResult(0);
            QTest::mouseClick(form.ok, Qt::LeftButton);
            results.push_back(form.result());
        };
        Choose(*form.RadioGroup1, ptautomatic);
        form.Edit6->setText("2000000000");
        ok();
        Choose(*form.RadioGroup1, ptfromList);
        form.Memo1->setPlainText("0.511.522.5");
        ok();
        // The series is stored whatever the source, so its count must be mended too.
        form.Memo1->setPlainText("0.5\n1\n1.5");
        ok();
        form.Edit6->setText("5");
        ok();
        form.hide();
        return form.result();
    });
    QListWidget& list = *program.windows->functionsForm->Auswahlliste;
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Settle();
    ASSERT_TRUE(dialogs.empty()) << "the parameter dialog never opened";
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, platform::mrOk}));
    const std::string tooMany = "A parameter takes at most 10000 values; A would have 2000000000.";
    EXPECT_EQ(shown, (std::vector<std::string>{tooMany, "Line 1 of the value list is no number: 0.511.522.5",
                                               tooMany}));
    EXPECT_EQ(DocumentLines()[2], "parameter A = 0.5 1 1.5");
    EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 3);
}

// An item whose style no entry of the style dialog shows (a dashed-frame pen, a wide pen, as
// a document may hold them) keeps it through a plain OK, and the saved document opens again.
TEST_F(EditorWindowsTest, APlainOkInTheStyleDialogKeepsWhatWasNotChanged) {
    TFunctionsForm& editor = *program.windows->functionsForm;
    TypeDefinition("F1(X)=X/2");
    DragLineToRow(0, 0);
    TFktItem& item = *ItemList[0];
    item.PenTyp = platform::psInsideFrame;
    item.Breite = 9;
    dialogs.push_back(PlainOkInStyleDialog);
    const platform::TRect cell = editor.DrawGrid1->CellRect(kFirstFunctionCol, 0);
    QTest::mouseDClick(editor.DrawGrid1->viewport(), Qt::LeftButton, {},
                       {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    Settle();
    ASSERT_TRUE(dialogs.empty()) << "no curve-style dialog";
    EXPECT_EQ(item.PenTyp, platform::psInsideFrame);
    EXPECT_EQ(item.Breite, 9);

    const std::string path = InHome("styled.fx");
    saveNames.push_back(path);
    Main().Speichern1->trigger();
    Main().Neu1->trigger();
    openNames.push_back(path);
    Main().ffnen1->trigger();
    Settle();
    EXPECT_TRUE(shown.empty()) << shown.front();
    ASSERT_EQ(ItemList.Count(), 1);
    EXPECT_EQ(ItemList[0]->PenTyp, platform::psInsideFrame);
    EXPECT_EQ(ItemList[0]->Breite, 9);
}

TEST_F(EditorWindowsTest, TheHelpButtonsOfTheStyleDialogAndTheDependencyWindowOpenTheHelp) {
    std::vector<std::string> opened;
    platform::TestHooks().shellOpen = [&opened](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    QTest::mouseClick(program.windows->stylesForm->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(program.windows->treeviewForm->BitBtn3, Qt::LeftButton);
    const std::string help = InstallFolder() + "Help/CurveWorkshop.html";
    EXPECT_EQ(opened, (std::vector<std::string>{help, help}));
}

// The first values of a value table the program wrote: x and y of its first row.
std::pair<double, double> FirstRow(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::string line;
    for (int i = 0; i < 9; ++i) std::getline(file, line);
    std::istringstream row(line);
    double x = 0, y = 0;
    row >> x >> y;
    return {x, y};
}

TEST_F(EditorWindowsTest, TheLegendsMenuActsOnTheEntryUnderThePointer) {
    TypeDefinition("F1(X)=X");
    TypeDefinition("F2(X)=2*X");
    DragLineToRow(0, 0);
    DragLineToRow(1, 1);
    TLegendeForm& legend = *program.windows->legendeForm;
    QListWidget& entries = *legend.Displayliste;
    ASSERT_EQ(entries.count(), 2);
    legend.show();
    Activate(legend);

    // A click on F2 makes its item the one current item, in the legend and in the grid.
    QTest::mouseClick(entries.viewport(), Qt::LeftButton, {},
                      entries.visualItemRect(entries.item(1)).center());
    Settle();
    ASSERT_EQ(CurrentItem, ItemList[1].get());
    EXPECT_TRUE(ItemList[1]->active);
    EXPECT_FALSE(ItemList[0]->active);

    // The menu opened over F1 saves F1's table.
    const QPoint onF1 = entries.visualItemRect(entries.item(0)).center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onF1, entries.viewport()->mapToGlobal(onF1));
    QApplication::sendEvent(entries.viewport(), &menu);
    Settle();
    ASSERT_TRUE(legend.PopupMenu1->isVisible());
    EXPECT_EQ(CurrentItem, ItemList[0].get());
    EXPECT_TRUE(ItemList[0]->active);
    saveNames.push_back(InHome("f1.tfx"));
    QTest::mouseClick(legend.PopupMenu1, Qt::LeftButton, {},
                      legend.PopupMenu1->actionGeometry(legend.SavetoFile1).center());
    Settle();
    ASSERT_TRUE(saveNames.empty()) << "no table saved";
    const auto [x, y] = FirstRow(InHome("f1.tfx"));
    EXPECT_NE(x, 0);
    EXPECT_EQ(y, x) << "not F1's table";
}

}  // namespace
