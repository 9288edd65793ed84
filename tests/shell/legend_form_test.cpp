/*
 * Tests the legend window: which items it lists and with what text, how a refresh keeps the
 * reference chooser in step, how the rows are painted, and how clicks and menu commands act on the
 * current item. It also tests saving value tables and function-info files. LegendTest puts its own
 * legend and info forms into the globals LegendeForm and FunktionsinfoForm for the length of each
 * test. Its hooks answer every save dialog with the answer field and record each message text. The
 * tests then drive the forms through their actions and mouse events and read back the rows, the
 * files written and the messages recorded.
 */
#include "shell/legend_form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/editor_bitmaps.h"
#include "editor/editor_fixture.h"
#include "editor/localization.h"
#include "model/globals.h"
#include "model/window_requests.h"
#include "shell/function_info_form.h"
#include "shell/reference_chooser.h"
#include "views/mouse_events.h"

namespace {

// Reads in binary so that CR LF line ends reach the comparisons unchanged.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a function that is marked valid, whose input string is written as name(variable)=term.
std::shared_ptr<TFunktion> Function(const std::string& name, const std::string& variable,
                                    const std::string& term) {
    auto f = std::make_shared<TFunktion>();
    f->SetFunktionsname(name);
    f->SetVariable(variable);
    f->SetTerm(term);
    f->SetInputString(name + "(" + variable + ")=" + term);
    f->SetFunktion_Valid(true);
    return f;
}

// The editor's windows with the legend and the information window beside them; file
// dialogs answer with a name in a fresh folder, message boxes are recorded.
class LegendTest : public EditorTest {
protected:
    // The hooks are built from Answers in the initializer, so they are active before the body runs
    // and before any test command opens a dialog.
    LegendTest() : hooks_(Answers()) {
        LegendeForm = &legend;
        FunktionsinfoForm = &info;
        legend.resize(260, 160);
    }
    // The globals are cleared before the member forms are destroyed, so nothing can reach a dead
    // form through them.
    ~LegendTest() override {
        FunktionsinfoForm = nullptr;
        LegendeForm = nullptr;
    }

    // Appends an item with one field list of three samples at (i, 2 i), that is (0,0), (1,2) and
    // (2,4). An implicit ftfxy item gets no filled samples. The returned reference stays usable
    // because the item is owned through a unique_ptr.
    TFktItem& AddItem(TFktType kind, std::shared_ptr<TFunktion> f1, std::shared_ptr<TFunktion> f2 = nullptr,
                      bool shown = true, bool valid = true) {
        auto item = std::make_unique<TFktItem>();
        item->SetFkttyp(kind);
        item->Funktion1 = std::move(f1);
        item->Funktion2 = std::move(f2);
        item->Darstellung = shown;
        item->Item_Valid = valid;
        item->FeldlistenListeanpassen(item->FeldListenListem, 1);
        item->SetN(3);
        for (int i = 0; i < 3 && kind != ftfxy; ++i) {
            item->FeldListenListem[0][i].x = i;
            item->FeldListenListem[0][i].y = 2 * i;
            item->FeldListenListem[0][i].Point_valid = true;
        }
        TFktItem& added = *item;
        ItemList.Add(std::move(item));
        return added;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        for (int i = 0; i < legend.Displayliste->count(); ++i)
            texts.push_back(legend.Displayliste->item(i)->text().toStdString());
        return texts;
    }
    QPoint RowCentre(int row) const {
        return legend.Displayliste->visualItemRect(legend.Displayliste->item(row)).center();
    }
    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    QTemporaryDir folder;
    std::string answer;  // the file dialogs' answer; empty cancels
    // Counts every save dialog that was asked for, including those answered with a cancel.
    int dialogs = 0;
    TLegendeForm legend;
    TFunktionsinfoForm info;

private:
    // Save dialogs give the answer field, or no name when it is empty. Every message is recorded
    // and answered with 1.
    platform::Hooks Answers() {
        const auto save = [this](const std::string&, const std::string&, const std::string&) {
            ++dialogs;
            return answer.empty() ? std::nullopt : std::optional<std::string>(answer);
        };
        return {.message =
                    [this](const platform::MessageRequest& request) {
                        messages.push_back(request.text);
                        return 1;
                    },
                .saveFile = save};
    }
    platform::ScopedHooks hooks_;
};

TEST_F(LegendTest, ListsShownAndValidItemsAndHandsThemToTheReferenceChooser) {
    AddItem(fty, Function("F1", "X", "SIN(X)"));
    AddItem(fty, Function("HID", "X", "X"), nullptr, false, true);
    TFktItem& param = AddItem(ftxtyt, Function("FX", "T", "COS(T)"), Function("FY", "T", "SIN(T)"));
    AddItem(fty, Function("BAD", "X", "X"), nullptr, true, false);
    AddItem(ftxtyt, Function("G", "T", "T"));
    AddItem(ftfxy, Function("C", "X", "X^2+Y^2-1"));
    param.Referenz = true;
    RefreshLegend();  // the document's request

    const std::vector<std::string> want = {"F1(X)", "FX(T), FY(T)", "G(T), ???", "C(X)=X^2+Y^2-1"};
    EXPECT_EQ(Entries(), want);
    // The chooser holds the same four entries in the same order, and its index 1 maps to the same
    // item as legend row 1.
    TReferenceChooser& chooser = *settingsForm.ComboBox1;
    ASSERT_EQ(chooser.count(), 4);
    EXPECT_EQ(chooser.itemText(1).toStdString(), want[1]);
    EXPECT_EQ(chooser.EntryItem(1), &param);
    EXPECT_EQ(legend.EntryItem(1), &param);
    EXPECT_EQ(chooser.currentIndex(), 1);

    // Once no item is a reference, the chooser selects nothing.
    param.Referenz = false;
    RefreshLegend();
    EXPECT_EQ(chooser.currentIndex(), -1);
}

// A refresh that finds the entries as shown keeps the rows; any change of what they show
// gives them again, in the list and in the reference chooser alike.
TEST_F(LegendTest, RefreshFollowsEveryChangeOfTheEntries) {
    TFktItem& first = AddItem(fty, Function("F1", "X", "X"));
    AddItem(fty, Function("F2", "X", "X"));
    AddItem(fty, Function("F3", "X", "X"));
    legend.RefreshLegend();
    TReferenceChooser& chooser = *settingsForm.ComboBox1;
    // Checks that the legend and the chooser agree row by row. It adds each row's function name,
    // so a row that points at the wrong item shows up even when its text is right.
    const auto shows = [&] {
        std::vector<std::string> rows;
        for (int i = 0; i < legend.Displayliste->count(); ++i) {
            EXPECT_EQ(legend.EntryItem(i), chooser.EntryItem(i)) << i;
            EXPECT_EQ(legend.Displayliste->item(i)->text(), chooser.itemText(i)) << i;
            const TFktItem* item = legend.EntryItem(i);
            rows.push_back(legend.Displayliste->item(i)->text().toStdString() + " " +
                           (item ? item->Funktion1->Funktionsname() : "gone"));
        }
        EXPECT_EQ(chooser.count(), legend.Displayliste->count());
        return rows;
    };
    using Rows = std::vector<std::string>;
    const struct {
        const char* change;
        std::function<void()> make;
        Rows want;
    } cases[] = {
        {"nothing", [] {}, {"F1(X) F1", "F2(X) F2", "F3(X) F3"}},
        {"a function renamed", [] { ItemList[1]->Funktion1->SetFunktionsname("G2"); },
         {"F1(X) F1", "G2(X) G2", "F3(X) F3"}},
        {"an item hidden", [] { ItemList[0]->Darstellung = false; }, {"G2(X) G2", "F3(X) F3"}},
        {"an item shown again", [] { ItemList[0]->Darstellung = true; }, {"F1(X) F1", "G2(X) G2", "F3(X) F3"}},
        {"an item of the same text in place of another",
         [this] {
             // The new F3 goes to the end, and deleting index 2 removes the old F3, so the texts
             // stay the same while the item behind row 2 changes.
             AddItem(fty, Function("F3", "X", "X^2"));
             ItemList.Delete(2);
         },
         {"F1(X) F1", "G2(X) G2", "F3(X) F3"}},
        {"items in another order", [] { std::swap(ItemList[0], ItemList[1]); },
         {"G2(X) G2", "F1(X) F1", "F3(X) F3"}},
    };
    for (const auto& c : cases) {
        c.make();
        legend.Displayliste->setCurrentRow(0);
        RefreshLegend();
        EXPECT_EQ(shows(), c.want) << c.change;
        EXPECT_EQ(legend.Displayliste->currentRow(), -1) << c.change;  // as a refill leaves it
    }
    // After the last swap the first item sits at index 1, so making it the reference selects
    // chooser entry 1.
    first.Referenz = true;
    RefreshLegend();
    EXPECT_EQ(chooser.currentIndex(), 1);
}

TEST_F(LegendTest, EntriesShowColourArrowAndTheReferenceInGreen) {
    TFktItem& plain = AddItem(fty, Function("F1", "X", "X"));
    TFktItem& reference = AddItem(fty, Function("F2", "X", "X"));
    plain.Color = platform::clRed;
    plain.active = true;
    reference.Color = platform::clBlue;
    reference.Referenz = true;
    legend.RefreshLegend();
    legend.show();
    QApplication::processEvents();
    // The viewport is grabbed after processing events, so the rows are painted before their pixels
    // are read.
    const QImage picture = legend.Displayliste->viewport()->grab().toImage();

    const QColor green(0, 128, 0);
    const auto anyIn = [&](QRect area, const QColor& color) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.pixelColor(x, y) == color) return true;
        return false;
    };
    const auto rowRect = [&](int row) {
        return legend.Displayliste->visualItemRect(legend.Displayliste->item(row));
    };
    const int arrowWidth = EditorBitmap("PFEIL").width();
    ASSERT_GT(arrowWidth, 0);
    // Row 0 is active and red and not the reference. Row 1 is blue, inactive and the reference.
    // Each flag is checked in its own band of the row.
    for (const auto& [row, colour, active, isReference] :
         {std::tuple{0, QColor(Qt::red), true, false}, std::tuple{1, QColor(Qt::blue), false, true}}) {
        const QRect r = rowRect(row);
        // The colour swatch is sampled 12 pixels right of the arrow column and 9 pixels below the
        // row top.
        EXPECT_EQ(picture.pixelColor(r.left() + arrowWidth + 12, r.top() + 9), colour) << row;
        // The arrow column holds the colour (0, 0, 160) only on the active row.
        EXPECT_EQ(anyIn({r.left(), r.top(), arrowWidth, r.height()}, QColor(0, 0, 160)), active) << row;
        // The entry text starts 75 pixels in. It is green on the reference row and black on any
        // other row.
        const QRect text(r.left() + 75, r.top(), r.width() - 75, r.height());
        EXPECT_EQ(anyIn(text, green), isReference) << row;
        EXPECT_EQ(anyIn(text, QColor(Qt::black)), !isReference) << row;
        EXPECT_EQ(anyIn({r.left() + 55, r.top(), 20, r.height()}, green), isReference) << row;  // the mark
    }
}

TEST_F(LegendTest, AClickMakesTheEntryTheCurrentAndOnlyActiveItem) {
    TFktItem& first = AddItem(fty, Function("F1", "X", "X"));
    TFktItem& second = AddItem(fty, Function("F2", "X", "X"));
    first.active = true;
    legend.RefreshLegend();
    legend.show();
    QWidget& list = *legend.Displayliste->viewport();
    // A press and release on row 1 makes its item current and clears the active flag of every
    // other item.
    Press(list, RowCentre(1));
    Release(list, RowCentre(1));
    EXPECT_EQ(CurrentItem, &second);
    EXPECT_FALSE(first.active);
    EXPECT_TRUE(second.active);
    EXPECT_EQ(legend.StatusBar1Panel->text(), "F2(X)");

    // A hover puts the entry under the pointer into the status bar, and a hover below the last
    // entry empties it.
    Move(list, RowCentre(0));
    EXPECT_EQ(legend.StatusBar1Panel->text(), "F1(X)");
    Move(list, RowCentre(1) + QPoint(0, 60));  // below the last entry
    EXPECT_EQ(legend.StatusBar1Panel->text(), "");
}

TEST_F(LegendTest, ReferenceCommandAppliesTheSelectedEntry) {
    AddItem(fty, Function("F1", "X", "X"));
    TFktItem& second = AddItem(fty, Function("F2", "X", "X"));
    legend.RefreshLegend();
    // The command acts on the selected row, not on the current item, and moves the reference flag
    // from any other item.
    legend.Displayliste->setCurrentRow(1);
    legend.Referenzkurve1->trigger();
    EXPECT_TRUE(second.Referenz);
    EXPECT_FALSE(ItemList[0]->Referenz);
    EXPECT_EQ(settingsForm.ComboBox1->currentIndex(), 1);
}

TEST_F(LegendTest, ValueTableSavedAfterTheLegendWasClosedAndReopened) {
    CurrentItem = &AddItem(fty, Function("F1", "X", "X"));
    legend.RefreshLegend();
    legend.show();
    // Closing and showing the legend again must leave the save command working.
    legend.close();
    legend.show();
    // The answer has no extension, so the file is written as table.tfx.
    answer = Path("table");
    legend.SavetoFile1->trigger();
    const std::string text = ReadBytes(Path("table.tfx"));
    // After the separator line each sample is written as x, a space, y and a trailing space, with
    // CR LF after each line.
    EXPECT_TRUE(text.ends_with(";-----------------------------\r\n0 0 \r\n1 2 \r\n2 4 \r\n")) << text;
    EXPECT_TRUE(messages.empty());
}

TEST_F(LegendTest, ValueTableThatCannotBeWrittenIsReported) {
    CurrentItem = &AddItem(fty, Function("F1", "X", "X"));
    // A folder named like the target makes the write fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir("table.tfx"));
    answer = Path("table.tfx");
    legend.SavetoFile1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("table.tfx"), std::string::npos) << messages[0];
    // The folder must be the only entry left, so a failed save leaves no file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"table.tfx"});
}

TEST_F(LegendTest, CommandsWithoutATableOrFunctionAskNothing) {
    answer = Path("x");
    // With no current item, neither command opens a dialog or shows the info window.
    legend.SavetoFile1->trigger();  // no current item
    legend.Funktionsinfo1->trigger();
    CurrentItem = &AddItem(ftfxy, Function("C", "X", "X"));
    legend.SavetoFile1->trigger();  // an implicit item has no samples
    // An item whose first function is null gives the info command nothing to show.
    CurrentItem = &AddItem(fty, nullptr);
    legend.Funktionsinfo1->trigger();
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(info.isVisible());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The window speaks the interface's language; the file keeps its own labels.
TEST_F(LegendTest, FunctionInfoShownTheFirstTimeAndSavedAsShown) {
    TFktItem& item = AddItem(fty, Function("F1", "X", "sin(x)"));
    item.SetN(200);
    CurrentItem = &item;
    // The term is shown in capitals, so sin(x) appears as SIN(X).
    legend.Funktionsinfo1->trigger();
    ASSERT_TRUE(info.isVisible());
    const std::string shown =
        ";CurveWorkshop        \n\nFunction Info File Version 1000\n\nFunction type: y=f(x)\n"
        "Function: F1(X)=SIN(X)\nParameters: 0\nSamples: 200";
    EXPECT_EQ(info.Memo1->toPlainText().toStdString(), shown);
    EXPECT_EQ(info.windowTitle(), "Function Info");

    // Neither typing into the memo nor a value table saved meanwhile changes the file.
    info.Memo1->appendPlainText("typed");
    answer = Path("table.tfx");
    legend.SavetoFile1->trigger();
    answer = Path("info");
    info.SavetoFile1->trigger();
    // The file holds the lines with German labels and CR LF line ends whatever the window shows,
    // and the byte \xFC stands in the last label.
    EXPECT_EQ(ReadBytes(Path("info.fif")),
              ";CurveWorkshop        \r\n\r\nFunction Info File Version 1000\r\n\r\nFunktionstyp: y=f(x)\r\n"
              "Funktion: F1(X)=SIN(X)\r\nParameteranzahl: 0\r\nAnzahl der St\xFCtzstellen: 200\r\n");

    // The language is saved and set back at the end, so later tests see the interface language
    // unchanged.
    const std::uint8_t language = Language;
    Language = 1;
    LocalizeComponent(info, Language);
    legend.Funktionsinfo1->trigger();
    EXPECT_EQ(info.Memo1->toPlainText().toStdString(),
              ";CurveWorkshop        \n\nFunction Info File Version 1000\n\nFunktionstyp: y=f(x)\n"
              "Funktion: F1(X)=SIN(X)\nParameteranzahl: 0\nAnzahl der Stützstellen: 200");
    EXPECT_EQ(info.windowTitle(), "Funktionsinfo");
    EXPECT_EQ(info.Close1->text(), "Schließen");
    Language = language;

    info.Close1->trigger();
    EXPECT_FALSE(info.isVisible());
}

// Each tool window needs a child button named ontop. Two clicks must set the stay-on-top flag and
// then clear it. Changing window flags hides a shown widget in Qt, so the test also checks that
// visibility stays as it was.
TEST_F(LegendTest, EveryToolWindowsStayOnTopButtonTogglesItsWindow) {
    legend.show();
    for (QWidget* window :
         std::initializer_list<QWidget*>{&editor, &tree, &previewForm, &settingsForm, &legend, &info}) {
        auto* ontop = window->findChild<QAbstractButton*>("ontop");
        ASSERT_NE(ontop, nullptr) << window->windowTitle().toStdString();
        const bool shown = window->isVisible();
        ontop->click();
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint) << window->windowTitle().toStdString();
        EXPECT_EQ(window->isVisible(), shown);
        ontop->click();
        EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint) << window->windowTitle().toStdString();
    }
}

TEST_F(LegendTest, MainWindowMenuShowsTheLegendWithItsCheckMark) {
    mainForm.Graphs2->trigger();
    EXPECT_TRUE(legend.isVisible());
    // The menu sets the legend's check mark from the legend's visibility just before it opens.
    emit mainForm.Bearbeiten1->aboutToShow();
    EXPECT_TRUE(mainForm.Graphs2->isChecked());
    legend.hide();
    emit mainForm.Bearbeiten1->aboutToShow();
    EXPECT_FALSE(mainForm.Graphs2->isChecked());
}

}  // namespace
