#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "editor/draw_grid.h"
#include "editor/editor_requests.h"
#include "editor/item_drop.h"
#include "editor/message_window.h"
#include "editor_fixture.h"
#include "platform/qt_colors.h"
#include "views/mouse_events.h"

namespace {

// The editor on screen, so that presses find their lines and cells.
class ItemGridTest : public EditorTest {
protected:
    ItemGridTest() {
        editor.show();
        mainForm.SetFileChanged(false);
    }

    QPoint CellCenter(int col, int row) const {
        const platform::TRect r = editor.DrawGrid1->CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void PressCell(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        SendMouse(*editor.DrawGrid1->viewport(), QEvent::MouseButtonPress, CellCenter(col, row), button);
        SendMouse(*editor.DrawGrid1->viewport(), QEvent::MouseButtonRelease, CellCenter(col, row), button);
    }
    // A press on the line picks its function, as the start of a drag does.
    void PickLine(int line) {
        const QRect rect = editor.Auswahlliste->visualItemRect(editor.Auswahlliste->item(line));
        Press(*editor.Auswahlliste->viewport(), rect.center());
        Release(*editor.Auswahlliste->viewport(), rect.center());
    }
    void DragLineTo(int line, int col, int row) {
        PickLine(line);
        ASSERT_TRUE(editor.DrawGrid1DragOver(editor.Auswahlliste, col, row));
        editor.DrawGrid1DragDrop(editor.Auswahlliste, col, row);
    }
    TFktItem& Item(int row) { return *ItemList[row]; }
    std::shared_ptr<TFunktion> Function(const std::string& name) {
        return TFunktion::FindFunctionByName(name);
    }

    // The dependency tree, one line per node, indented by two blanks a level.
    Lines TreeLines() const {
        Lines lines;
        std::function<void(QTreeWidgetItem&, int)> add = [&](QTreeWidgetItem& node, int level) {
            lines.push_back(std::string(2 * level, ' ') + node.text(0).toStdString());
            for (int i = 0; i < node.childCount(); ++i) add(*node.child(i), level + 1);
        };
        for (int i = 0; i < tree.treeview1->topLevelItemCount(); ++i)
            add(*tree.treeview1->topLevelItem(i), 0);
        return lines;
    }
    // Whether a pixel of the colour lies inside the rectangle of the picture.
    static bool AnyIn(const QImage& picture, QRect area, platform::TColor color) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.pixelColor(x, y) == platform::ToQColor(color)) return true;
        return false;
    }
};

TEST_F(ItemGridTest, DropsAndRemovalsMakeAndUnmakeItems) {
    Type("f1(x)=sin(x)*x");
    Type("g(x)=cos(x)");
    auto f1 = Function("f1");
    f1->SetLinienart(platform::psDash);
    f1->SetStrichstaerke(2);
    f1->SetPunkteMarkierung(bmKreise);
    f1->SetnFu(150);

    // A drop on the drop row of the empty grid: one shown, inactive explicit item in f1's style.
    EXPECT_FALSE(editor.DrawGrid1DragOver(editor.Auswahlliste, 6, 0));
    DragLineTo(0, kFirstFunctionCol, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    {
        const TFktItem& item = Item(0);
        EXPECT_EQ(item.fkttyp(), fty);
        EXPECT_EQ(item.Funktion1, f1);
        EXPECT_TRUE(item.Item_Valid && item.Darstellung);
        EXPECT_FALSE(item.active || item.Referenz);
        EXPECT_EQ(item.Color, f1->Linienfarbe());
        EXPECT_EQ(item.PenTyp, platform::psDash);
        EXPECT_EQ(item.Breite, 2);
        EXPECT_EQ(item.Punktemarkierung, bmKreise);
        EXPECT_EQ(item.n(), 150);
        EXPECT_EQ(item.FeldListenListem.Count(), 1);
        EXPECT_EQ(CurrentItem, &item);
    }
    EXPECT_EQ(editor.DrawGrid1->RowCount(), 2);
    EXPECT_EQ(ParserList.Count(), 2);

    // Only functions from the list are taken, and a second function only beside a first.
    EXPECT_FALSE(editor.DrawGrid1DragOver(editor.DrawGrid1, 5, 0));
    EXPECT_FALSE(editor.DrawGrid1DragOver(editor.Auswahlliste, 6, 1));
    EXPECT_TRUE(editor.DrawGrid1DragOver(editor.Auswahlliste, 5, 1));

    // g beside f1 replaces the item by a parametric one, active, in the old item's colour.
    Item(0).Color = platform::clRed;
    DragLineTo(1, kSecondFunctionCol, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    {
        const TFktItem& item = Item(0);
        EXPECT_EQ(item.fkttyp(), ftxtyt);
        EXPECT_EQ(item.Funktion1, f1);
        EXPECT_EQ(item.Funktion2, Function("g"));
        EXPECT_TRUE(item.Item_Valid && item.Darstellung && item.active);
        EXPECT_EQ(item.Color, platform::clRed);
        EXPECT_EQ(item.Breite, 2);
        EXPECT_EQ(item.PenTyp, platform::psSolid);
        EXPECT_EQ(item.Punktemarkierung, bmverbunden);
        EXPECT_EQ(item.n(), 200);
    }
    EXPECT_EQ(editor.DrawGrid1->RowCount(), 2);

    // Removing the second function through the cell's menu turns it back into f1's curve.
    PressCell(6, 0, Qt::RightButton);
    EXPECT_TRUE(editor.PopupMenu1->isVisible());
    editor.PopupMenu1->hide();
    editor.Remove1->trigger();
    ASSERT_EQ(ItemList.Count(), 1);
    EXPECT_EQ(Item(0).fkttyp(), fty);
    EXPECT_EQ(Item(0).Funktion1, f1);
    EXPECT_EQ(Item(0).Funktion2, nullptr);
    EXPECT_TRUE(Item(0).Item_Valid);

    // Removing the only function of an explicit item removes the item; a spare row stays.
    PressCell(5, 0, Qt::RightButton);
    editor.PopupMenu1->hide();
    editor.Remove1->trigger();
    EXPECT_TRUE(ItemList.Empty());
    EXPECT_EQ(CurrentItem, nullptr);
    EXPECT_EQ(editor.DrawGrid1->RowCount(), 2);

    // Below the drop row the new item takes nothing from its function.
    DragLineTo(1, kFirstFunctionCol, 1);
    ASSERT_EQ(ItemList.Count(), 1);
    EXPECT_FALSE(Item(0).Darstellung);
    EXPECT_EQ(Item(0).Color, 0);
    EXPECT_EQ(Item(0).Breite, 0);
    EXPECT_EQ(Item(0).n(), 200);
}

// A drop that would make more samples than an item or the document may hold makes nothing.
TEST_F(ItemGridTest, DropBeyondTheSampleBoundsIsRefused) {
    Type("f(x)=a*x");
    Type("g(x)=x");
    TParameterItem& a = *ParameterList.getParameterItem("A");
    a.SetParameterAnzahlbetweenStartStop(5001);
    messages.clear();
    DragLineTo(0, kFirstFunctionCol, 0);
    EXPECT_EQ(messages,
              Lines{"The curves of f(x) would have 1000200 samples (samples times parameter values); "
                    "an item takes at most 1000000."});
    EXPECT_TRUE(ItemList.Empty());

    // Five curves of a million samples fill the document; g's 200 samples would be more.
    // (They use a function that is not valid yet, so none of them is sized or drawn here.)
    Type("h(x)=q(x)");
    for (int i = 0; i < 5; ++i) {
        auto full = std::make_unique<TFktItem>();
        full->Funktion1 = Function("h");
        full->SetN(1000000);
        ItemList.Add(std::move(full));
    }
    messages.clear();
    editor.DrawGrid1->SetRowCount(ItemList.Count() + 1);
    DragLineTo(1, kFirstFunctionCol, 5);
    EXPECT_EQ(messages, Lines{"The curves of the document would have 5000200 samples; a document takes at "
                              "most 5000000."});
    EXPECT_EQ(ItemList.Count(), 5);
    // In place of one of the five, it fits.
    messages.clear();
    DragLineTo(1, kFirstFunctionCol, 0);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(ItemList[0]->Funktion1, Function("g"));
}

TEST_F(ItemGridTest, DeletingAFunctionReleasesItsItems) {
    Type("f1(x)=x");
    Type("g(x)=x*x");
    DragLineTo(0, kFirstFunctionCol, 0);
    DragLineTo(1, kFirstFunctionCol, 1);
    DragLineTo(0, kSecondFunctionCol, 1);  // (g, f1)
    ASSERT_EQ(ItemList.Count(), 2);
    editor.Auswahlliste->setCurrentRow(0);
    editor.Delete2->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(ItemList.Empty());
    EXPECT_EQ(CurrentItem, nullptr);
    EXPECT_EQ(SelectionList(), Lines{"g(x)=x*x"});
}

TEST_F(ItemGridTest, PointingAtFunctionCells) {
    Type("f(x)=x");
    Type("g(x)=2*x");
    DragLineTo(0, kFirstFunctionCol, 0);
    DragLineTo(1, kSecondFunctionCol, 0);  // (f, g), active
    editor.ed_EingabeFunktion->clear();

    Move(*editor.DrawGrid1->viewport(), CellCenter(6, 0));
    EXPECT_EQ(editor.StatusBar1Panel->text(), "g(x)=2*X");
    Move(*editor.DrawGrid1->viewport(), CellCenter(3, 0));
    EXPECT_EQ(editor.StatusBar1Panel->text(), "g(x)=2*X");
    Move(*editor.DrawGrid1->viewport(), CellCenter(5, 1));
    EXPECT_EQ(editor.StatusBar1Panel->text(), "");

    // A press takes the cell's function into the input line; the release puts back the
    // active item's first function as typed.
    Press(*editor.DrawGrid1->viewport(), CellCenter(6, 0));
    EXPECT_EQ(CurrentFunktion, Function("g"));
    EXPECT_EQ(editor.ed_EingabeFunktion->text(), "g(x)=2*X");
    Release(*editor.DrawGrid1->viewport(), CellCenter(6, 0));
    EXPECT_EQ(editor.ed_EingabeFunktion->text(), "f(x)=x");
    EXPECT_EQ(CurrentItem, &Item(0));
}

TEST_F(ItemGridTest, ClicksOnTheMarks) {
    Type("f1(x)=x");
    Type("g(x)=x*x");
    DragLineTo(0, kFirstFunctionCol, 0);
    DragLineTo(1, kFirstFunctionCol, 1);
    struct Flags {
        bool valid, shown, active, reference;
        bool operator==(const Flags&) const = default;
    };
    struct Case {
        int col;
        Flags before;
        Flags after;
        Flags otherAfter;  // the item of row 0, shown and inactive before
        std::string message;
        bool blink;
        TScale scale;
    };
    // Row 1 is clicked. Flag combinations the grid never makes are answered with a message.
    const Flags other{true, true, false, false};
    const Case cases[] = {
        {0, {false, true, false, false}, {false, true, false, false}, other, "", true, stuser},
        {0, {true, false, false, false}, {true, false, false, false}, other, "", true, stuser},
        {0,
         {true, false, false, true},
         {true, false, false, true},
         other,
         "unerlaubter Zustand 1",
         false,
         stuser},
        {0, {true, true, false, false}, {true, true, true, false}, other, "", false, stuser},
        {0,
         {true, false, true, false},
         {true, false, true, false},
         other,
         "unerlaubter Zustand 2",
         false,
         stuser},
        {0,
         {true, false, true, true},
         {true, false, true, true},
         other,
         "unerlaubter Zustand 3",
         false,
         stuser},
        {0,
         {true, true, true, false},
         {true, true, false, false},
         {true, true, true, false},
         "",
         false,
         stuser},
        {1, {true, true, true, false}, {true, false, false, false}, other, "", false, stuser},
        {1, {true, false, false, false}, {true, true, true, false}, other, "", false, stuser},
        {1, {false, true, true, true}, {false, false, false, false}, other, "", false, stuser},
        {1, {true, true, false, true}, {true, false, false, false}, other, "", false, stglobal},
        {2, {false, true, false, false}, {false, true, false, false}, other, "", true, stuser},
        {2, {true, false, false, false}, {true, false, false, false}, other, "", true, stuser},
        {2,
         {true, false, false, true},
         {true, false, false, true},
         other,
         "unerlaubter Zustand 1",
         false,
         stuser},
        {2, {true, true, false, false}, {true, true, false, true}, other, "", false, streference},
        {2, {true, true, false, true}, {true, true, false, false}, other, "", false, stglobal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.col << ", case " << (&c - cases));
        TFktItem& clicked = Item(1);
        Item(0).Darstellung = true;
        Item(0).active = Item(0).Referenz = false;
        std::tie(clicked.Item_Valid, clicked.Darstellung, clicked.active, clicked.Referenz) =
            std::tie(c.before.valid, c.before.shown, c.before.active, c.before.reference);
        clicked.no_active = clicked.No_Ref = false;
        CurrentViewState().scalemode = stuser;
        messages.clear();
        PressCell(c.col, 1);
        EXPECT_EQ((Flags{clicked.Item_Valid, clicked.Darstellung, clicked.active, clicked.Referenz}),
                  c.after);
        EXPECT_EQ((Flags{Item(0).Item_Valid, Item(0).Darstellung, Item(0).active, Item(0).Referenz}),
                  c.otherAfter);
        EXPECT_EQ(messages, c.message.empty() ? Lines{} : Lines{c.message});
        EXPECT_EQ(clicked.no_active || clicked.No_Ref, c.blink);
        EXPECT_EQ(previewForm.scalemode(), c.scale);
    }
    // The first shown item took over as active above; it is the item the editor works on.
    EXPECT_EQ(CurrentItem, &Item(1));

    // Any accepted definition takes the reference mark away and scales to all curves.
    Item(1).Referenz = true;
    CurrentViewState().scalemode = streference;
    Type("h(x)=2");
    EXPECT_FALSE(Item(1).Referenz);
    EXPECT_EQ(previewForm.scalemode(), stglobal);
}

TEST_F(ItemGridTest, GridAndListShowTheDocument) {
    Type("g(x)=h(x)*2");  // g is invalid: its h is only a placeholder
    Type("f(x)=x");
    DragLineTo(2, kFirstFunctionCol, 0);
    Item(0).Color = platform::clBlue;
    editor.DrawGrid1->SetCurrentCell(6, 0);
    const QImage grid = editor.DrawGrid1->Render();
    const auto cell = [&](int col, int row) {
        const platform::TRect r = editor.DrawGrid1->CellRect(col, row);
        return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    };
    EXPECT_EQ(grid.pixelColor(CellCenter(4, 0)), Qt::blue);     // the colour swatch
    EXPECT_EQ(grid.pixelColor(CellCenter(6, 0)), Qt::magenta);  // no second function yet
    EXPECT_EQ(grid.pixelColor(CellCenter(5, 1)), Qt::magenta);  // the drop row
    EXPECT_EQ(grid.pixelColor(CellCenter(6, 1)), Qt::white);
    EXPECT_TRUE(AnyIn(grid, cell(5, 0), platform::clBlack));  // f(x)
    EXPECT_FALSE(AnyIn(grid, cell(5, 0), platform::clRed));

    const QImage list = editor.Auswahlliste->viewport()->grab().toImage();
    const auto line = [&](int i) {
        return editor.Auswahlliste->visualItemRect(editor.Auswahlliste->item(i));
    };
    EXPECT_TRUE(AnyIn(list, line(1), platform::clRed));  // g(x)=h(x)*2
    EXPECT_FALSE(AnyIn(list, line(2), platform::clRed));
}

TEST_F(ItemGridTest, RedrawNeedsAShownItem) {
    std::vector<int> shown;
    platform::ScopedHooks hooks({.modal = [&](QDialog& dialog) {
        const std::string text = dynamic_cast<TMeldungsForm&>(dialog).Label1->text().toStdString();
        shown.push_back(std::stoi(text.substr(text.find(' ') + 1)));
        return 1;
    }});
    editor.BitBtn1->click();
    EXPECT_EQ(shown, (std::vector<int>{9, 29}));

    Type("f(x)=x");
    DragLineTo(0, kFirstFunctionCol, 0);
    Item(0).Darstellung = false;
    shown.clear();
    editor.BitBtn1->click();
    EXPECT_EQ(shown, std::vector<int>{29});

    Item(0).Darstellung = true;
    ParserList.Clear();
    shown.clear();
    editor.BitBtn1->click();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ParserList.Count(), 1);
}

TEST_F(ItemGridTest, AnimateButtonShowsForAShownCurveFamily) {
    platform::ScopedHooks hooks({.modal = [](QDialog&) { return 1; }});
    Type("f(x)=a*x");
    DragLineTo(0, kFirstFunctionCol, 0);
    EXPECT_TRUE(Item(0).isanimated);
    editor.BitBtn1->click();
    EXPECT_TRUE(editor.Button3->isVisibleTo(&editor));
    PressCell(1, 0);
    editor.BitBtn1->click();
    EXPECT_FALSE(editor.Button3->isVisibleTo(&editor));
}

TEST_F(ItemGridTest, DeleteRemovesTheSelectedFunctionAfterARebuildStoppedOnACycle) {
    Type("h(x)=x+1");
    Type("g(x)=h(x)*2");
    Type("h(x)=g(x)");
    Type("m(x)=p(x)");  // makes the placeholder P; the rebuild then stops on the cycle
    EXPECT_EQ(SelectionList(), (Lines{"h(x)=g(x)", "g(x)=h(x)*2", "", "m(x)=p(x)"}));
    editor.Auswahlliste->setCurrentRow(3);
    editor.Delete2->trigger();
    ASSERT_EQ(FunctionList.Count(), 3);
    EXPECT_EQ(FunctionList[2]->Funktionsname(), "P");
    EXPECT_EQ(Function("m"), nullptr);
}

TEST_F(ItemGridTest, DependencyTree) {
    Type("a(x)=x+1");
    Type("b(x)=a(x)*2");
    Type("c(t)=b(t)+a(t)");
    EXPECT_EQ(TreeLines(), (Lines{"a(x)", "b(x)", "  A(x)", "c(t)", "  B(x)", "    A(x)", "  A(x)"}));

    // A deleted function stays a name its users call, with no known variable, in bright green;
    // its users are invalid and drawn red.
    editor.Auswahlliste->setCurrentRow(0);
    editor.Delete2->trigger();
    EXPECT_EQ(TreeLines(),
              (Lines{"b(x)", "  A(unknown)", "c(t)", "  B(x)", "    A(unknown)", "  A(unknown)"}));
    tree.show();
    const QImage picture = tree.treeview1->viewport()->grab().toImage();
    QTreeWidgetItem& b = *tree.treeview1->topLevelItem(0);
    EXPECT_TRUE(AnyIn(picture, tree.treeview1->visualItemRect(b.child(0)), platform::RGB(0, 255, 0)));
    EXPECT_TRUE(AnyIn(picture, tree.treeview1->visualItemRect(&b), platform::clRed));
    Language = 1;
    UpdateDependencyTree();
    EXPECT_EQ(TreeLines()[1], "  A(unbekannt)");
}

TEST_F(ItemGridTest, DependencyTreeEndsOnACycle) {
    Type("h(x)=x+1");
    Type("g(x)=h(x)*2");
    Type("h(x)=g(x)");
    ASSERT_EQ(messages, Lines{"RECURSION DETECTED."});
    UpdateDependencyTree();
    EXPECT_EQ(TreeLines(), (Lines{"h(x)", "  G(x)", "    H(x)", "g(x)", "  H(x)", "    G(x)"}));
}

}  // namespace
