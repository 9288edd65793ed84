// Changes made through the dialogs and the list are marked and drawn at once, what the document
// cannot hold is refused where it is typed or read, naming the bound, and functions that turn
// invalid are named.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <string>
#include <vector>

#include "editor/animate_form.h"
#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/item_clicks.h"
#include "editor/item_drop.h"
#include "editor/owner_draw_combo.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/text_checksum.h"
#include "platform/radio_group.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/reference_chooser.h"
#include "shell/settings_form.h"
#include "views/arrow_button.h"
#include "views/plot_image.h"

namespace {

class MarkedChangesTest : public ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    TFunctionsForm& Editor() const { return *program.windows->functionsForm; }

    bool Marked() const { return Main().windowTitle().endsWith(" (*modified*)"); }

    // Exit asks question 100 and, answered Cancel, keeps the program running.
    bool ExitAsks() {
        messageAnswer = platform::mrCancel;
        shown.clear();
        Main().Beenden1->trigger();
        Settle();
        messageAnswer = platform::mrOk;
        return ShownStartsWith("Question 100") && !terminated;
    }

    static int RowOf(const std::string& name) {
        for (int row = 0; row < ItemList.Count(); ++row)
            if (ItemList[row]->Funktion1 && ItemList[row]->Funktion1->Funktionsname() == name) return row;
        return -1;
    }

    // The style dialog's "Change Parameter" with the value list typed, then OK, OK.
    void ChangeParameterInStyleDialog(const std::string& values) {
        ChangeParameterInStyleDialog([values](TParameterForm& form) {
            Choose(*form.RadioGroup1, ptfromList);
            form.Memo1->setPlainText(QString::fromStdString(values));
        });
    }

    // The style dialog's "Change Parameter", the parameter set by typing, then OK, OK.
    void ChangeParameterInStyleDialog(const std::function<void(TParameterForm&)>& type) {
        dialogs.push_back([this, type](QDialog& dialog) {
            auto& styles = dynamic_cast<TStylesForm&>(dialog);
            styles.show();
            styles.FormActivate();
            dialogs.push_front([type](QDialog& inner) {
                auto& form = dynamic_cast<TParameterForm&>(inner);
                form.show();
                // Its activation shows the first parameter again: typing comes after.
                Settle();
                type(form);
                QTest::mouseClick(form.ok, Qt::LeftButton);
                form.hide();
                return form.result();
            });
            QTest::mouseClick(styles.Button2, Qt::LeftButton);
            // Coming back from the parameter dialog activates the style dialog again.
            styles.FormActivate();
            QTest::mouseClick(styles.okbtn, Qt::LeftButton);
            styles.hide();
            return styles.result();
        });
    }

    void ClickGridCell(int col, int row) {
        Editor().show();
        const platform::TRect cell = Editor().DrawGrid1->CellRect(col, row);
        QTest::mouseClick(Editor().DrawGrid1->viewport(), Qt::LeftButton, {},
                          {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        Settle();
    }

    void ClickShownMark(int row) {
        ClickGridCell(kShownCol, row);
        ASSERT_FALSE(ItemList[row]->Darstellung);
    }

    // The style dialog with its count typed, then OK.
    void TypeSampleCountInStyleDialog(int row, int count) {
        dialogs.push_back([count](QDialog& dialog) {
            auto& styles = dynamic_cast<TStylesForm&>(dialog);
            styles.show();
            styles.FormActivate();
            styles.ComboBox4->setEditText(QString::number(count));
            QTest::mouseClick(styles.okbtn, Qt::LeftButton);
            styles.hide();
            return styles.result();
        });
        DoubleClickGridCell(kFirstFunctionCol, row);
        ASSERT_TRUE(dialogs.empty()) << "no style dialog";
    }

    void DoubleClickGridCell(int col, int row) {
        Editor().show();
        const platform::TRect cell = Editor().DrawGrid1->CellRect(col, row);
        QTest::mouseDClick(Editor().DrawGrid1->viewport(), Qt::LeftButton, {},
                           {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        Settle();
    }

    void DoubleClickLegendEntry(int row) {
        TLegendeForm& legend = *program.windows->legendeForm;
        legend.show();
        QListWidget& list = *legend.Displayliste;
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        Settle();
    }

    // Writes the document the program would save with these lines changed, checksum mended.
    std::string SavedWith(const std::string& name, const std::function<void(platform::StringList&)>& change) {
        const std::string path = InHome(name);
        saveNames.push_back(path);
        Main().Speichern1->trigger();
        Settle();
        platform::StringList lines;
        platform::LoadFromFile(lines, path);
        change(lines);
        lines.Delete(lines.Count() - 1);
        lines.Add(std::to_string(StringListChecksum(lines, 0)));
        platform::SaveToFile(lines, path);
        return path;
    }

    // A document saved while A's value file held 3 values; the file then grew to 6,000, which
    // F2's item of 200 samples cannot hold.
    std::string GrownValueFileDocument(const std::string& values) {
        platform::StringList few;
        for (int v = 1; v <= 3; ++v) few.Add(std::to_string(v));
        platform::SaveToFile(few, values);
        const std::string path = SavedWith("fromfile.fx", [&](platform::StringList& lines) {
            int parameter = lines.IndexOf("§§§§§") + 2;
            while (lines[parameter] != "A") ++parameter;
            lines.Put(parameter + 1, "2");  // from a file
            lines.Put(parameter + 5, values);
            lines.Put(parameter + 6, "3");
        });
        platform::StringList many;
        for (int v = 1; v <= 6000; ++v) many.Add(std::to_string(v));
        platform::SaveToFile(many, values);
        return path;
    }
};

// The family F2 draws with A = 1, 8: two curves, the second eight times the first term.
void ExpectFamilyOfOneAndEight(const TFktItem& item) {
    ASSERT_EQ(item.FeldListenListem.Count(), 2);
    const auto samples = item.FeldListenListem[1].ExplicitSamples();
    const TFeldfty& p = samples[samples.size() / 3];
    ASSERT_TRUE(p.Point_valid);
    EXPECT_NEAR(double(p.y), double(8 * std::exp(-p.x * p.x / 20) * std::cos(2 * p.x)), 1e-9);
}

enum class StylePath { ItemGrid, Legend, LegendDuringAnimation };

class StyleDialogParameterTest : public MarkedChangesTest, public ::testing::WithParamInterface<StylePath> {};

TEST_P(StyleDialogParameterTest, AParameterChangedThroughTheStyleDialogIsMarkedAndDrawnAtOnce) {
    const int row = RowOf("F2");
    ASSERT_GE(row, 0);
    ASSERT_FALSE(Marked());
    ChangeParameterInStyleDialog("1\n8");
    if (GetParam() == StylePath::ItemGrid) {
        DoubleClickGridCell(kFirstFunctionCol, row);
    } else {
        if (GetParam() == StylePath::LegendDuringAnimation) {
            Editor().show();
            Settle();
            ASSERT_TRUE(Editor().Button3->isVisible()) << "no Animate button";
            QTest::mouseClick(Editor().Button3, Qt::LeftButton);
            Settle();
            QTest::mouseClick(program.windows->animateForm->AniPlayright_btn, Qt::LeftButton);
            ASSERT_FALSE(Editor().isEnabled()) << "no animation runs";
        }
        QListWidget& legend = *program.windows->legendeForm->Displayliste;
        const auto entries = legend.findItems("F2(X)", Qt::MatchExactly);
        ASSERT_EQ(entries.size(), 1);
        CurrentItem = nullptr;
        DoubleClickLegendEntry(legend.row(entries[0]));
        ASSERT_EQ(CurrentItem, ItemList[row].get()) << "the legend's entry is another item";
    }
    ASSERT_TRUE(dialogs.empty()) << "a dialog did not open";
    EXPECT_TRUE(Marked());
    ExpectFamilyOfOneAndEight(*ItemList[row]);
    EXPECT_TRUE(ExitAsks());
    // The animation ends as the user ends it, and lets go of the mouse.
    QTest::mouseClick(program.windows->animateForm->CloseButton, Qt::LeftButton);
    Settle();
}

INSTANTIATE_TEST_SUITE_P(EveryPath, StyleDialogParameterTest,
                         ::testing::Values(StylePath::ItemGrid, StylePath::Legend,
                                           StylePath::LegendDuringAnimation));

// Taking a function out of an item is marked; a cell that holds none changes nothing.
TEST_F(MarkedChangesTest, ARemovalIsMarkedWhenItChangesTheDocument) {
    const auto remove = [this](int col, int row) {
        GridCol = col;
        GridRow = row;
        Editor().Remove1->trigger();
        Settle();
    };
    const int items = ItemList.Count();
    remove(kFirstFunctionCol, items + 1);
    remove(kSecondFunctionCol, RowOf("F2"));
    EXPECT_EQ(ItemList.Count(), items);
    EXPECT_FALSE(Marked());
    remove(kFirstFunctionCol, RowOf("F1"));
    EXPECT_EQ(ItemList.Count(), items - 1);
    EXPECT_TRUE(Marked());
}

// The values a parameter reads from its file may change on disk: an OK that takes them draws
// the family anew, though the document, which keeps only the file's name and count, is the same.
TEST_F(MarkedChangesTest, AnOkTakesTheValueFileAsItIsNow) {
    const int row = RowOf("F2");
    ASSERT_GE(row, 0);
    const std::string values = InHome("values.txt");
    const auto write = [&values](const char* first, const char* second) {
        platform::StringList lines;
        lines.Add(first);
        lines.Add(second);
        platform::SaveToFile(lines, values);
    };
    write("1", "2");
    ChangeParameterInStyleDialog([&values](TParameterForm& form) {
        Choose(*form.RadioGroup1, ptfromFile);
        form.Edit1->setText(QString::fromStdString(values));
    });
    DoubleClickGridCell(kFirstFunctionCol, row);
    ASSERT_TRUE(dialogs.empty()) << "a dialog did not open";
    SaveAs("fromfile.fx");
    ASSERT_FALSE(Marked());

    write("1", "8");
    ChangeParameterInStyleDialog([](TParameterForm&) {});
    DoubleClickGridCell(kFirstFunctionCol, row);
    ASSERT_TRUE(dialogs.empty()) << "a dialog did not open";
    ExpectFamilyOfOneAndEight(*ItemList[row]);
    EXPECT_FALSE(Marked());
}

TEST_F(MarkedChangesTest, DeletingAFunctionIsMarkedAndAskedAboutOnExit) {
    QListWidget& list = *Editor().Auswahlliste;
    Editor().show();
    const int functions = FunctionList.Count();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Editor().Delete2->trigger();
    Settle();
    ASSERT_EQ(FunctionList.Count(), functions - 1);
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(ExitAsks());
}

// Entering a line as it stands, and a dialog closed without a change, leave the mark alone.
TEST_F(MarkedChangesTest, WhatChangesNothingIsNotMarked) {
    TypeDefinition(Editor().Auswahlliste->item(0)->text().toStdString());
    EXPECT_FALSE(Marked());
    dialogs.push_back(PlainOkInStyleDialog);
    DoubleClickGridCell(kFirstFunctionCol, 1);
    ASSERT_TRUE(dialogs.empty()) << "no style dialog";
    EXPECT_FALSE(Marked());
    // The parameter dialog of a family, opened from its list line (Return) and left with OK.
    dialogs.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<TParameterForm&>(dialog);
        form.show();
        QTest::mouseClick(form.ok, Qt::LeftButton);
        form.hide();
        return form.result();
    });
    QListWidget& list = *Editor().Auswahlliste;
    const int line = list.row(list.findItems("F2(X)=A", Qt::MatchStartsWith).value(0));
    ASSERT_GE(line, 0);
    list.setCurrentRow(line);
    QTest::keyClick(&list, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(dialogs.empty()) << "no parameter dialog";
    EXPECT_FALSE(Marked());
    shown.clear();
    Main().Neu1->trigger();
    EXPECT_TRUE(shown.empty()) << "New asked: " << shown.front();
}

// A marker chosen in the style dialog stays on Cancel and is marked; one chosen and chosen
// back changes nothing, and Cancel leaves no mark.
TEST_F(MarkedChangesTest, AMarkerChosenBackInTheStyleDialogLeavesNoMark) {
    for (const bool chosenBack : {true, false}) {
        SCOPED_TRACE(chosenBack ? "chosen back" : "kept");
        const TPunkteModus before = ItemList[1]->Punktemarkierung;
        dialogs.push_back([chosenBack](QDialog& dialog) {
            auto& styles = dynamic_cast<TStylesForm&>(dialog);
            styles.show();
            styles.FormActivate();
            QComboBox& markers = *styles.ComboBox3;
            markers.setFocus();
            QTest::keyClick(&markers, markers.currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
            if (chosenBack) QTest::keyClick(&markers, markers.currentIndex() == 1 ? Qt::Key_Up : Qt::Key_Down);
            QTest::mouseClick(styles.BitBtn2, Qt::LeftButton);
            styles.hide();
            return styles.result();
        });
        DoubleClickGridCell(kFirstFunctionCol, 1);
        ASSERT_TRUE(dialogs.empty()) << "no style dialog";
        EXPECT_EQ(ItemList[1]->Punktemarkierung == before, chosenBack);
        EXPECT_EQ(Marked(), !chosenBack);
    }
}

// 200 samples times 5000 values of A is the most an item may hold; a definition that adds B
// with its five values is refused at Enter, before anything grows.
TEST_F(MarkedChangesTest, ADefinitionThatWouldPassTheItemBoundIsRefusedAtEnter) {
    const int row = RowOf("F2");
    ASSERT_GE(row, 0);
    // Hidden, so that a million samples are held but not drawn here.
    ClickShownMark(row);
    ChangeParameterInStyleDialog([](TParameterForm& form) {
        Choose(*form.RadioGroup1, ptautomatic);
        form.Edit6->setText("5000");
    });
    DoubleClickGridCell(kFirstFunctionCol, row);
    ASSERT_TRUE(dialogs.empty()) << "no dialog";
    ASSERT_EQ(ItemList[row]->FeldListenListem.Count(), 5000) << (shown.empty() ? "" : shown.front());
    const std::string before = FunctionList[1]->InputString();

    shown.clear();
    const std::string definition = "F2(X)=A*B*EXP(-X*X/20)*COS(2*X)";
    TypeDefinition(definition);
    EXPECT_EQ(shown, (std::vector<std::string>{"Error: the definition cannot be used\r\n" + definition +
                                               "\r\nThe curves of F2(X) would have 5000000 samples (samples "
                                               "times parameter values); an item takes at most 1000000."}));
    EXPECT_EQ(FunctionList[1]->InputString(), before);
    EXPECT_EQ(ItemList[row]->FeldListenListem.Count(), 5000);
    EXPECT_EQ(ParameterList.getParameterItem("B"), nullptr);
}

// A file asking for more samples than an item may hold is refused on every way in, with a
// message naming the bound, and the open document stays.
TEST_F(MarkedChangesTest, AFileBeyondTheBoundsIsRefusedNamingTheBound) {
    const std::string path = SavedWith("beyond.fx", [](platform::StringList& lines) {
        int i = lines.IndexOf("*****") + 1;
        while (lines[i + 6] != "F2") i += 14;
        lines.Put(i + 11, "100000");
        int parameter = lines.IndexOf("§§§§§") + 2;
        while (lines[parameter] != "A") ++parameter;
        lines.Put(parameter + 1, "1");   // automatic
        lines.Put(parameter + 4, "20");  // values
    });
    const std::string expected =
        "The file asks for more than a document may hold:\r\nThe curves of F2(X) would have 2000000 samples "
        "(samples times parameter values); an item takes at most 1000000.";
    const std::vector<std::string> document = DocumentLines();

    shown.clear();
    openNames.push_back(path);
    Main().ffnen1->trigger();
    Settle();
    EXPECT_EQ(shown, std::vector<std::string>{expected});
    EXPECT_EQ(DocumentLines(), document);

    shown.clear();
    Main().DropFiles({path});
    Settle();
    EXPECT_EQ(shown, std::vector<std::string>{expected});
    EXPECT_EQ(DocumentLines(), document);
}

TEST_F(MarkedChangesTest, AParametricItemTakesTUnderEachFunctionsOwnVariable) {
    Main().Neu1->trigger();
    TypeDefinition("Kurve(T)=COS(T)");
    TypeDefinition("Wave(X)=SIN(X)");
    DragLineToRow(0, 0);
    QListWidget& list = *Editor().Auswahlliste;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    ASSERT_TRUE(Editor().DrawGrid1DragOver(&list, kSecondFunctionCol, 0));
    Editor().DrawGrid1DragDrop(&list, kSecondFunctionCol, 0);
    Settle();
    EXPECT_TRUE(shown.empty()) << shown.front();
    ASSERT_EQ(ItemList.Count(), 1);
    ASSERT_EQ(ItemList[0]->fkttyp(), ftxtyt);
    const auto samples = ItemList[0]->FeldListenListem[0].ParametricSamples();
    ASSERT_FALSE(samples.empty());
    for (const TFeldftxtyt& p : samples) {
        ASSERT_TRUE(p.Point_valid);
        EXPECT_NEAR(double(p.x * p.x + p.y * p.y), 1.0, 1e-12);
    }
}

// A chain longer than the engine expands: its upper functions turn invalid on opening, and
// the user is told once which and why.
TEST_F(MarkedChangesTest, FunctionsThatTurnInvalidOnOpeningAreNamedOnce) {
    Main().Neu1->trigger();
    for (int k = 1; k <= 400; ++k) {
        auto f = std::make_shared<TFunktion>();
        const std::string name = "F" + std::to_string(k);
        const std::string term = k == 1 ? "X+1" : "F" + std::to_string(k - 1) + "(X)+1";
        f->SetFunktionsname(name);
        f->SetVariable("X");
        f->SetTerm(term);
        f->SetInputString(name + "(X)=" + term);
        if (k > 1) f->SetUserFunktionen({"F" + std::to_string(k - 1)});
        f->SetFunktion_Valid(true);
        f->SetnFu(200);
        FunctionList.Add(f);
    }
    platform::StringList lines;
    WriteFunctionFileLines(lines, DocumentView{});
    const std::string path = InHome("chain.fx");
    platform::SaveToFile(lines, path);
    FunctionList.Clear();

    shown.clear();
    openNames.push_back(path);
    Main().ffnen1->trigger();
    Settle();
    int invalid = 0;
    std::string first;
    for (const auto& f : FunctionList) {
        if (f->Funktion_Valid()) continue;
        if (invalid++ == 0) first = f->Leftname();
        if (invalid > 5) continue;
    }
    ASSERT_GT(invalid, 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Functions turned invalid: " + first + ", ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(" and " + std::to_string(invalid - 5) + " more.\r\n" + first + ": "),
              std::string::npos)
        << shown[0];
}

}  // namespace

// A cycle closed through a function named like the constant c: the engine refuses all three,
// and the user is told so once, as for any other cycle.
TEST_F(MarkedChangesTest, ACycleThroughAFunctionNamedLikeAConstantIsNamed) {
    Main().Neu1->trigger();
    // Before a function c exists, c(X) is the constant beside a value, which the input refuses.
    TypeDefinition("Q(X)=X");
    TypeDefinition("c(X)=Q(X)*2");
    TypeDefinition("P(X)=c(X)+1");
    ASSERT_EQ(FunctionList.Count(), 3);
    for (const auto& f : FunctionList) ASSERT_TRUE(f->Funktion_Valid()) << f->InputString();
    shown.clear();
    TypeDefinition("Q(X)=P(X)-1");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 26), "Functions turned invalid: ") << shown[0];
    for (const auto& f : FunctionList) EXPECT_FALSE(f->Funktion_Valid()) << f->InputString();
}

// A function chosen in the style dialog is held to the item bound as a typed count is: F2 with
// its 10000 values of A in place of F1's own 200 samples would make two million samples.
TEST_F(MarkedChangesTest, AFunctionChosenInTheStyleDialogIsHeldToTheItemBound) {
    const int family = RowOf("F2");
    ASSERT_GE(family, 0);
    // Hidden, so that its half a million samples are held but not drawn here.
    ClickShownMark(family);
    TypeSampleCountInStyleDialog(family, 50);
    ChangeParameterInStyleDialog([](TParameterForm& form) {
        Choose(*form.RadioGroup1, ptautomatic);
        form.Edit6->setText("10000");
    });
    DoubleClickGridCell(kFirstFunctionCol, family);
    ASSERT_EQ(ItemList[family]->FeldListenListem.Count(), 10000) << (shown.empty() ? "" : shown.front());

    const int row = RowOf("F1");
    ASSERT_GE(row, 0);
    const TFktItem& item = *ItemList[row];
    std::vector<std::string> saidOnOk;
    dialogs.push_back([&](QDialog& dialog) {
        auto& styles = dynamic_cast<TStylesForm&>(dialog);
        styles.show();
        styles.FormActivate();
        QComboBox& combo = *styles.Funktion1combo;
        combo.setFocus();
        for (int i = 0; i < combo.count() && combo.currentText() != "F2(X)"; ++i)
            QTest::keyClick(&combo, Qt::Key_Down);
        shown.clear();
        QTest::mouseClick(styles.okbtn, Qt::LeftButton);
        saidOnOk = shown;
        // Refused, the dialog is still there for another choice: the user cancels it.
        styles.reject();
        styles.hide();
        return styles.result();
    });
    DoubleClickGridCell(kFirstFunctionCol, row);
    ASSERT_TRUE(dialogs.empty()) << "no style dialog";
    EXPECT_EQ(saidOnOk,
              std::vector<std::string>{"The curves of F2(X) would have 2000000 samples (samples times "
                                       "parameter values); an item takes at most 1000000."});
    EXPECT_EQ(item.Funktion1->Funktionsname(), "F1");
    EXPECT_EQ(item.FeldListenListem.Count(), 1);
}

// The animate mark is saved with the item, and a reopened document takes it from the item's
// first function: a function chosen in the style dialog gives it at once, either way, even
// when the definition typed beside it is refused.
TEST_F(MarkedChangesTest, AFunctionChosenInTheStyleDialogGivesTheItemItsAnimateMark) {
    const struct {
        const char* from;
        const char* to;
        bool animated;
    } choices[] = {{"F2", "F1(X)", false}, {"F1", "F2(X)", true}};
    for (const auto& choice : choices) {
        const int row = RowOf(choice.from);
        ASSERT_GE(row, 0) << choice.from;
        dialogs.push_back([&choice](QDialog& dialog) {
            auto& styles = dynamic_cast<TStylesForm&>(dialog);
            styles.show();
            styles.FormActivate();
            QComboBox& combo = *styles.Funktion1combo;
            combo.setFocus();
            for (int i = 0; i < combo.count(); ++i) QTest::keyClick(&combo, Qt::Key_Up);
            for (int i = 0; i < combo.count() && combo.currentText() != choice.to; ++i)
                QTest::keyClick(&combo, Qt::Key_Down);
            styles.Edit1->setText("F1 X=2");
            QTest::mouseClick(styles.okbtn, Qt::LeftButton);
            styles.hide();
            return styles.result();
        });
        shown.clear();
        DoubleClickGridCell(kFirstFunctionCol, row);
        ASSERT_TRUE(dialogs.empty()) << "no style dialog";
        EXPECT_TRUE(ShownStartsWith("Syntax Error")) << "the typed definition was taken";
        ASSERT_EQ(ItemList[row]->Funktion1->Leftname(), choice.to);
        EXPECT_EQ(ItemList[row]->isanimated, choice.animated) << choice.to;
        const std::string saved = SaveAs("chosen.fx");
        Open(InHome("chosen.fx"));
        EXPECT_EQ(SaveAs("chosen_again.fx"), saved) << choice.to;
    }
}

// Yes to question 100 and then no name for the save: Open stops, as New and Exit do.
TEST_F(MarkedChangesTest, OpenKeepsAnUntitledDocumentWhoseSaveWasCancelled) {
    Main().Neu1->trigger();
    Settle();
    TypeDefinition("F9(X)=X+1");
    ASSERT_TRUE(Marked());
    messageAnswer = platform::mrYes;
    shown.clear();
    openNames.push_back(InstallFolder() + "start.fx");
    Main().ffnen1->trigger();
    Settle();
    EXPECT_TRUE(ShownStartsWith("Question 100"));
    EXPECT_EQ(fileDialogs.size(), 1u) << "more than the Save As dialog came";
    EXPECT_NE(TFunktion::FindFunctionByName("F9"), nullptr);
    EXPECT_TRUE(Marked());
}

// A file gone between the dialog and the reading, opened or dropped, replaces nothing: the
// document keeps its lines, its name and its mark.
TEST_F(MarkedChangesTest, AMissingFileOpenedOrDroppedKeepsTheDocumentItsNameAndItsMark) {
    SaveAs("kept.fx");
    TypeDefinition("F9(X)=X+1");
    ASSERT_TRUE(Marked());
    const std::vector<std::string> before = DocumentLines();
    const QString caption = Main().windowTitle();
    const std::string missing = InHome("missing/none.fx");
    messageAnswer = platform::mrNo;
    openNames.push_back(missing);
    Main().ffnen1->trigger();
    Settle();
    EXPECT_EQ(Main().windowTitle(), caption) << "after Open";
    EXPECT_EQ(CurrentFileName, InHome("kept.fx"));
    EXPECT_EQ(DocumentLines(), before);
    Main().DropFiles({missing});
    Settle();
    EXPECT_EQ(Main().windowTitle(), caption) << "after a drop";
    EXPECT_EQ(CurrentFileName, InHome("kept.fx"));
    EXPECT_EQ(DocumentLines(), before);
}

// The reference curve and the view mode that follows it come back with the document.
TEST_F(MarkedChangesTest, AReferenceCurveSurvivesSaveAndReopen) {
    const int row = RowOf("F1");
    ASSERT_GE(row, 0);
    ClickGridCell(kReferenceCol, row);
    ASSERT_TRUE(ItemList[row]->Referenz);
    ASSERT_TRUE(program.windows->previewForm->ref->isChecked());
    const std::string first = SaveAs("r1.fx");
    ASSERT_FALSE(first.empty());
    Open(InHome("r1.fx"));
    EXPECT_EQ(SaveAs("r2.fx"), first);
    EXPECT_TRUE(ItemList[RowOf("F1")]->Referenz);
    EXPECT_TRUE(program.windows->previewForm->ref->isChecked());
    EXPECT_FALSE(Marked());
}

// Choosing the reference curve in the grid settings moves the saved reference flags, as the
// item grid's column does.
TEST_F(MarkedChangesTest, TheReferenceChosenInTheSettingsIsMarked) {
    ClickGridCell(kReferenceCol, RowOf("F1"));
    SaveAs("chosen.fx");
    ASSERT_FALSE(Marked());
    TSettingsForm& settings = *program.windows->settingsForm;
    TReferenceChooser& chooser = *settings.ComboBox1;
    int other = -1;
    for (int k = 0; k < chooser.count() && other < 0; ++k)
        if (chooser.EntryItem(k) && !chooser.EntryItem(k)->Referenz) other = k;
    ASSERT_GE(other, 0) << "no second entry to choose";
    chooser.setCurrentIndex(other);
    emit chooser.activated(other);
    Settle();
    EXPECT_TRUE(chooser.EntryItem(other)->Referenz);
    EXPECT_TRUE(Marked());
}

// The preview's Reference button makes a shown item the reference curve when the reference view
// has none (its item was removed): the flag is saved, so it is marked.
TEST_F(MarkedChangesTest, TheReferenceThePreviewChoosesIsMarked) {
    const int row = RowOf("F1");
    ClickGridCell(kReferenceCol, row);
    GridCol = kFirstFunctionCol;
    GridRow = row;
    Editor().Remove1->trigger();
    Settle();
    ASSERT_TRUE(program.windows->previewForm->ref->isChecked());
    for (const auto& item : ItemList) ASSERT_FALSE(item->Referenz);
    SaveAs("plain.fx");
    ASSERT_FALSE(Marked());
    program.windows->previewForm->ref->click();
    Settle();
    bool chosen = false;
    for (const auto& item : ItemList) chosen = chosen || item->Referenz;
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(Marked());
}

// A click on a legend entry moves the active mark, and its "Reference" sets the reference curve
// as the item grid does: both are saved, so both are marked.
TEST_F(MarkedChangesTest, TheLegendMarksWhatItChanges) {
    TLegendeForm& legend = *program.windows->legendeForm;
    legend.show();
    Settle();
    QListWidget& list = *legend.Displayliste;
    int entry = -1;
    for (int k = 0; k < list.count() && entry < 0; ++k)
        if (!legend.EntryItem(k)->active) entry = k;
    ASSERT_GE(entry, 0) << "every entry is active";
    TFktItem* item = legend.EntryItem(entry);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(entry)).center());
    Settle();
    ASSERT_TRUE(item->active);
    EXPECT_TRUE(Marked());

    SaveAs("legend.fx");
    ASSERT_FALSE(Marked());
    ASSERT_FALSE(item->Referenz);
    legend.Referenzkurve1->trigger();
    Settle();
    EXPECT_TRUE(item->Referenz);
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(program.windows->previewForm->ref->isChecked());
    EXPECT_TRUE(ExitAsks());
}

// A double-click on a curve of the main window makes its item the active one, as a click in the
// legend does: the active marks are saved, so the move is marked.
TEST_F(MarkedChangesTest, ADoubleClickOnACurveMarksTheActiveItemItMoves) {
    TFktItem* item = nullptr;
    for (const auto& each : ItemList)
        if (!item && !each->active && each->Darstellung && !each->FeldListenListem.Empty() &&
            each->FeldListenListem[0].Count() > 0)
            item = each.get();
    ASSERT_NE(item, nullptr) << "no inactive curve drawn";
    const PointList& points = item->FeldListenListem[0];
    const QPoint at(points[points.Count() / 2].ix, points[points.Count() / 2].iy);
    QCursor::setPos(Main().Image1->mapToGlobal(at));
    dialogs.push_back([](QDialog&) { return int(platform::mrCancel); });
    QTest::mouseDClick(Main().Image1, Qt::LeftButton, {}, at);
    Settle();
    ASSERT_TRUE(dialogs.empty()) << "no style dialog";
    ASSERT_TRUE(item->active);
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(ExitAsks());
}

enum class ViewChange { LogGrid, Zoom, AnimationSpeed, UserViewMode };

class ViewChangeTest : public MarkedChangesTest, public ::testing::WithParamInterface<ViewChange> {};

// What Save writes of the view and the user changed is marked, so Exit asks about it.
TEST_P(ViewChangeTest, IsMarkedAndAskedAboutOnExit) {
    Main().Settings1->trigger();
    Settle();
    TSettingsForm& settings = *program.windows->settingsForm;
    if (GetParam() != ViewChange::UserViewMode) Choose(*settings.ScaleModeRadioGroup, 0);
    SaveAs("view.fx");
    ASSERT_FALSE(Marked());
    switch (GetParam()) {
        case ViewChange::LogGrid:
            Choose(*settings.RadioGroup4, 1);
            ASSERT_EQ(settings.GetGridId(), gtloglin);
            break;
        case ViewChange::Zoom:
            Main().Zoom1->trigger();
            break;
        case ViewChange::AnimationSpeed: {
            QSlider& speed = *program.windows->animateForm->AniTrackBar_Speed;
            speed.setFocus();
            QTest::keyClick(&speed, Qt::Key_PageUp);
            ASSERT_NE(speed.value(), 200);
            break;
        }
        case ViewChange::UserViewMode:
            Choose(*settings.ScaleModeRadioGroup, settings.ScaleModeRadioGroup->ItemIndex() == 2 ? 0 : 2);
            break;
    }
    Settle();
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(ExitAsks());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ViewChangeTest,
                         ::testing::Values(ViewChange::LogGrid, ViewChange::Zoom, ViewChange::AnimationSpeed,
                                           ViewChange::UserViewMode));

// A function others call is deleted and the document saved: opening it, or entering one of its
// lines as it stands, adds no unseen placeholder for the function that is gone.
TEST_F(MarkedChangesTest, AFunctionThatIsGoneDoesNotComeBackUnseen) {
    QListWidget& list = *Editor().Auswahlliste;
    const auto lines = list.findItems("F1(X)=SIN(X)*X", Qt::MatchExactly);
    ASSERT_EQ(lines.size(), 1);
    Editor().show();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(lines[0]).center());
    Editor().Delete2->trigger();
    Settle();
    ASSERT_EQ(TFunktion::FindFunctionByName("F1"), nullptr);
    const std::string saved = SaveAs("gone.fx");
    const int functions = FunctionList.Count();

    Open(InHome("gone.fx"));
    EXPECT_EQ(FunctionList.Count(), functions);
    EXPECT_EQ(TFunktion::FindFunctionByName("F1"), nullptr);
    EXPECT_FALSE(Marked());
    TypeDefinition(list.findItems("F3(X)", Qt::MatchStartsWith).value(0)->text().toStdString());
    EXPECT_EQ(FunctionList.Count(), functions);
    EXPECT_FALSE(Marked());
    EXPECT_EQ(SaveAs("again.fx"), saved);
}

// A value file that has grown past what an item may hold is left unread, as a missing one is,
// and the document opens, opened or started with, marked since Save would write the parameter
// without those values, unless it was saved so: the message names the file and the bound.
TEST_F(MarkedChangesTest, AValueFileThatGrewPastTheBoundIsLeftUnread) {
    const std::string values = InHome("values.txt");
    const std::string path = GrownValueFileDocument(values);

    shown.clear();
    Open(path);
    EXPECT_EQ(CurrentFileName, path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Parameter A: the value file \"" + values +
                  "\" holds 6000 values. The curves of F2(X) would have 1200000 samples (samples times "
                  "parameter values); an item takes at most 1000000.\r\n"
                  "The curves that use these parameters stay empty until their value files can be read.");
    EXPECT_TRUE(ParameterList.getParameterItem("A")->Werte_in_File_List().Empty());
    EXPECT_TRUE(Marked());

    program.windows.reset();
    shown.clear();
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(CurrentFileName, path);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Marked());

    // Saved with those values unread, it opens as Save would write it again: unmarked.
    const std::string saved = SaveAs("unread.fx");
    Open(InHome("unread.fx"));
    EXPECT_FALSE(Marked());
    EXPECT_EQ(SaveAs("unread_again.fx"), saved);
}

// Once an edit leaves no item the grown file would overflow (another function dropped on the
// item, or fewer samples typed in its style dialog), its values are read then, as a reopen would
// read them: the edit is marked, and Save, reopen, Save write the same bytes. An edit that
// leaves the item as it was keeps them unread.
TEST_F(MarkedChangesTest, AValueFileLeftUnreadIsReadOnceNoItemWouldPassTheBound) {
    const std::string grown = GrownValueFileDocument(InHome("values.txt"));
    QListWidget& list = *Editor().Auswahlliste;
    const std::vector<std::pair<std::string, std::function<void()>>> edits = {
        {"drop", [&] { DragLineToRow(list.row(list.findItems("F1(X)", Qt::MatchStartsWith).value(0)), RowOf("F2")); }},
        {"samples", [&] { TypeSampleCountInStyleDialog(RowOf("F2"), 100); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        Open(grown);
        ASSERT_TRUE(ParameterList.getParameterItem("A")->Werte_in_File_List().Empty());
        ClickShownMark(RowOf("F1"));
        EXPECT_TRUE(ParameterList.getParameterItem("A")->Werte_in_File_List().Empty());
        const std::string before = SaveAs(name + "_unread.fx");

        edit();
        EXPECT_EQ(ParameterList.getParameterItem("A")->Werte_in_File_List().Count(), 6000);
        EXPECT_TRUE(Marked());
        const std::string saved = SaveAs(name + "_read.fx");
        EXPECT_NE(saved, before);

        Open(InHome(name + "_read.fx"));
        EXPECT_EQ(ParameterList.getParameterItem("A")->Werte_in_File_List().Count(), 6000);
        EXPECT_FALSE(Marked());
        EXPECT_EQ(SaveAs(name + "_read_again.fx"), saved);
    }
}

// Functions that call each other cannot be saved: the user reads that nothing was, and which.
TEST_F(MarkedChangesTest, ACycleIsNotSavedAndTheUserReadsWhichFunctionsCallEachOther) {
    TypeDefinition("P(X)=Q(X)+1");
    TypeDefinition("Q(X)=P(X)*2");
    shown.clear();
    const std::string path = InHome("cycle.fx");
    EXPECT_EQ(SaveAs("cycle.fx"), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(shown,
              std::vector<std::string>{"Nothing was saved: these functions call each other in a circle, "
                                       "which a function file cannot hold:\r\nQ(X), P(X)\r\n"
                                       "Change one of their definitions, then save again."});
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(ExitAsks());
}

// While a function calls itself every Enter ends on "RECURSION DETECTED"; a function typed then
// is stored with its parameter all the same, so that once the cycle is deleted the document
// saves the parameter and reopens as it was saved.
TEST_F(MarkedChangesTest, AParameterTypedWhileACycleStandsIsSavedWithItsFunction) {
    TypeDefinition("F3(X)=F3(X)+1");
    TypeDefinition("C(X)=SIN(X)*B");
    EXPECT_NE(ParameterList.getParameterItem("B"), nullptr);
    QListWidget& list = *Editor().Auswahlliste;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.findItems("F3(X)", Qt::MatchStartsWith).value(0)).center());
    Editor().Delete2->trigger();
    Settle();
    ASSERT_EQ(TFunktion::FindFunctionByName("F3"), nullptr);
    const std::string saved = SaveAs("cycle_gone.fx");
    ASSERT_NE(saved.find("\r\nB\r\n"), std::string::npos) << "B is not saved";
    Open(InHome("cycle_gone.fx"));
    EXPECT_EQ(SaveAs("cycle_gone_again.fx"), saved);
}

// A caller listed before the function it calls through another turns invalid with it, and
// valid again with it: Save, reopen and Save then give the same bytes.
TEST_F(MarkedChangesTest, ACallerListedFirstIsValidAgainWithWhatItCallsAndSavesAsItReopens) {
    Main().Neu1->trigger();
    // Listed H, F2, G: F2 comes before the function it calls.
    TypeDefinition("H(X)=X");
    TypeDefinition("F2(X)=X");
    TypeDefinition("G(X)=H(X)*2");
    TypeDefinition("F2(X)=G(X)+1");
    TypeDefinition("H(X)=Q(X)+1");
    const auto caller = TFunktion::FindFunctionByName("F2");
    ASSERT_NE(caller, nullptr);
    ASSERT_FALSE(caller->Funktion_Valid());
    TypeDefinition("H(X)=X*2");
    EXPECT_TRUE(TFunktion::FindFunctionByName("H")->Funktion_Valid());
    EXPECT_TRUE(caller->Funktion_Valid());
    EXPECT_GE(caller->Parser_Index, 0);
    const std::string saved = SaveAs("callee_again.fx");
    Open(InHome("callee_again.fx"));
    EXPECT_EQ(SaveAs("callee_again_2.fx"), saved);
    const auto reopened = TFunktion::FindFunctionByName("F2");
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->Funktion_Valid());
}

// A function dropped on an item that already draws it the same way changes nothing Save writes.
TEST_F(MarkedChangesTest, ADropThatChangesNothingIsNotMarked) {
    const int row = RowOf("F2");
    ASSERT_GE(row, 0);
    // F1 hidden: no item is active, so the drop takes that mark from none.
    ClickShownMark(RowOf("F1"));
    for (const auto& item : ItemList) ASSERT_FALSE(item->active);
    const std::string saved = SaveAs("same.fx");
    QListWidget& list = *Editor().Auswahlliste;
    DragLineToRow(list.row(list.findItems("F2(X)", Qt::MatchStartsWith).value(0)), row);
    EXPECT_FALSE(Marked());
    EXPECT_EQ(SaveAs("same_again.fx"), saved);
}

// On the drop row and below it a drop appends an item, which Save writes: always a change.
TEST_F(MarkedChangesTest, ADropThatAppendsAnItemIsMarked) {
    QListWidget& list = *Editor().Auswahlliste;
    const int line = list.row(list.findItems("F2(X)", Qt::MatchStartsWith).value(0));
    for (const int below : {0, 1}) {
        SCOPED_TRACE(below);
        const std::string saved = SaveAs("before_" + std::to_string(below) + ".fx");
        ASSERT_FALSE(Marked());
        const int items = ItemList.Count();
        DragLineToRow(line, items + below);
        EXPECT_EQ(ItemList.Count(), items + 1);
        EXPECT_TRUE(Marked());
        EXPECT_NE(SaveAs("after_" + std::to_string(below) + ".fx"), saved);
    }
}

// A polar view is isotropic; its bounds saved to fifteen digits give spans a unit of the last
// digit apart, and the view opens as saved rather than grown by that unit.
TEST_F(MarkedChangesTest, APolarViewOpensAsItWasSaved) {
    const std::string path = SavedWith("polar.fx", [](platform::StringList& lines) {
        const int view = lines.Count() - 10;
        const char* bounds[] = {"8.88382687927107", "12.5680374055869", "-5.09868421052632",
                                "-1.41447368421053"};
        for (int k = 0; k < 4; ++k) lines.Put(view + k, bounds[k]);
        lines.Put(view + 6, std::to_string(gtpolar));
        lines.Put(view + 7, std::to_string(stuser));
    });
    const std::string saved = FileText(path);
    Open(path);
    EXPECT_EQ(SaveAs("again.fx"), saved);
}

// Save, Open, Save again: the bytes match and opening says nothing.
class SavedAgainTest : public MarkedChangesTest {
protected:
    void ExpectSavedAgainAsSaved() {
        const std::string saved = SaveAs("first.fx");
        ASSERT_FALSE(saved.empty());
        shown.clear();
        Open(InHome("first.fx"));
        EXPECT_TRUE(shown.empty()) << "opening said " << shown.front();
        EXPECT_EQ(SaveAs("again.fx"), saved);
    }

    // The grid settings in the user's view mode, the edits typed, then their Redraw.
    void RedrawWithRanges(const std::vector<std::pair<QLineEdit*, QString>>& typed) {
        Main().Settings1->trigger();
        Settle();
        TSettingsForm& settings = *program.windows->settingsForm;
        Choose(*settings.ScaleModeRadioGroup, stuser);
        for (const auto& [edit, text] : typed) edit->setText(text);
        QTest::mouseClick(settings.Redraw, Qt::LeftButton);
        Settle();
    }
};

// The step saved is the one the document opened again samples with, though the main window
// did not sample the item after its sample count changed.
TEST_F(SavedAgainTest, AStepSavedWhileTheMainWindowDidNotSampleOpensAsSaved) {
    RedrawWithRanges({{program.windows->settingsForm->Edit3, "abc"}});
    TypeSampleCountInStyleDialog(RowOf("F1"), 50);
    ASSERT_EQ(ItemList[RowOf("F1")]->n(), 50);
    ExpectSavedAgainAsSaved();
}

// Bounds of more digits than the file keeps, taken from the edits by a redraw that stopped at
// a later edit: the step saved is the one over the bounds read back. Far from 0 and close
// together, the digits the file drops change the step's own digits.
TEST_F(SavedAgainTest, BoundsBeyondFifteenDigitsSaveTheStepTheyOpenWith) {
    TSettingsForm& settings = *program.windows->settingsForm;
    RedrawWithRanges({{settings.editphimin, "100.00000000000049"},
                      {settings.editphimax, "100.1234567890123456789"},
                      {settings.Edit3, "abc"}});
    ASSERT_TRUE(ShownStartsWith("Error in Input Data"));
    ExpectSavedAgainAsSaved();
}
