// The function editor's list and the windows beside it act on what the user points at.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "editor/functions_form.h"
#include "model/document.h"
#include "program_fixture.h"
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

}  // namespace
