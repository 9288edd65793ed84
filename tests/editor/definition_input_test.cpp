#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "engine/definition_parser.h"

namespace {

using Lines = EditorTest::Lines;

class DefinitionInputTest : public EditorTest {
protected:
    std::vector<int> ParserIndexes() const {
        std::vector<int> indexes;
        for (const auto& f : FunctionList) indexes.push_back(f->Parser_Index);
        return indexes;
    }
    // The value of the compiled function at position index of FunctionList.
    static Extended ValueOf(int index, Extended x) {
        TFFormulaKit& parser = *ParserList[FunctionList[index]->Parser_Index];
        parser.SetVarValues(FunctionList[index]->Variable(), x);
        return parser.Result();
    }
};

TEST_F(DefinitionInputTest, SequenceOfDefinitionsOnOneDocument) {
    Type("f1(x)=sin(x)*x");
    ASSERT_EQ(FunctionList.Count(), 1);
    {
        const TFunktion& f1 = *FunctionList[0];
        EXPECT_EQ(f1.Funktionsname(), "f1");
        EXPECT_EQ(f1.Variable(), "x");
        EXPECT_EQ(f1.Term(), "SIN(X)*X");
        EXPECT_EQ(f1.Linienfarbe(), DefaultColors[1]);
        EXPECT_EQ(f1.Linienart(), platform::psSolid);
        EXPECT_EQ(f1.Strichstaerke(), 1);
        EXPECT_EQ(f1.PunkteMarkierung(), bmverbunden);
        EXPECT_EQ(f1.nFu(), 200);
        EXPECT_TRUE(f1.Funktion_Valid());
    }
    EXPECT_EQ(Declarations(), Lines{"f1(x)=SIN(X)*X"});
    EXPECT_EQ(SelectionList(), Lines{"f1(x)=sin(x)*x"});
    EXPECT_EQ(ParserList.Count(), 1);
    EXPECT_EQ(ParserIndexes(), std::vector<int>{0});
    EXPECT_EQ(CurrentParser, ParserList[0].get());
    EXPECT_EQ(ValueOf(0, 2), sinl(2.0L) * 2);
    // The re-entry of every line after an accepted input marks the document changed.
    EXPECT_TRUE(mainForm.FileChanged());
    EXPECT_EQ(mainForm.windowTitle().toStdString(), "CurveWorkshop        curves.fx (*modified*)");

    Type("F1(X)=COS(X)");
    ASSERT_EQ(FunctionList.Count(), 1);
    EXPECT_EQ(FunctionList[0]->Funktionsname(), "f1");
    EXPECT_EQ(FunctionList[0]->Variable(), "X");
    EXPECT_EQ(Declarations(), Lines{"f1(X)=COS(X)"});
    EXPECT_EQ(SelectionList(), Lines{"F1(X)=COS(X)"});
    EXPECT_EQ(ValueOf(0, 2), cosl(2.0L));

    Type("g(x)=h(x)*2");
    ASSERT_EQ(FunctionList.Count(), 3);
    {
        const TFunktion& h = *FunctionList[1];
        EXPECT_EQ(h.Funktionsname(), "H");
        EXPECT_EQ(h.Variable(), "x");
        EXPECT_FALSE(h.Funktion_Valid());
        const TFunktion& g = *FunctionList[2];
        EXPECT_EQ(g.Funktionsname(), "g");
        EXPECT_EQ(g.Linienfarbe(), DefaultColors[3]);  // the placeholder took a place before it
        EXPECT_FALSE(g.Funktion_Valid());
    }
    EXPECT_EQ(Declarations(), (Lines{"f1(X)=COS(X)", "H(x)=", "g(x)=H(X)*2"}));
    EXPECT_EQ(SelectionList(), (Lines{"F1(X)=COS(X)", "", "g(x)=h(x)*2"}));
    EXPECT_EQ(ParserIndexes(), (std::vector<int>{0, -1, -1}));

    Type("h(x)=x+1");
    ASSERT_EQ(FunctionList.Count(), 3);
    EXPECT_EQ(FunctionList[1]->Funktionsname(), "H");
    EXPECT_TRUE(FunctionList[1]->Funktion_Valid());
    EXPECT_TRUE(FunctionList[2]->Funktion_Valid());
    EXPECT_EQ(Declarations(), (Lines{"f1(X)=COS(X)", "H(x)=X+1", "g(x)=H(X)*2"}));
    EXPECT_EQ(SelectionList(), (Lines{"F1(X)=COS(X)", "h(x)=x+1", "g(x)=h(x)*2"}));
    EXPECT_EQ(ParserIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ValueOf(2, 3), 8);
    Type("k(x)=x-1");

    // h calling g closes a cycle: the definition is stored, the cycle's functions lose their
    // parsers, and nothing after the rebuild is refreshed.
    Type("h(x)=g(x)");
    EXPECT_EQ(messages, Lines{"RECURSION DETECTED."});
    EXPECT_EQ(FunctionList[1]->Term(), "G(X)");
    EXPECT_EQ(Declarations(), (Lines{"f1(X)=COS(X)", "H(x)=G(X)", "g(x)=H(X)*2", "k(x)=X-1"}));
    EXPECT_EQ(SelectionList(), (Lines{"F1(X)=COS(X)", "h(x)=x+1", "g(x)=h(x)*2", "k(x)=x-1"}));
    EXPECT_EQ(ParserList.Count(), 2);
    EXPECT_EQ(ParserIndexes(), (std::vector<int>{0, -1, -1, 1}));
    EXPECT_EQ(ValueOf(3, 3), 2);
    EXPECT_EQ(RecursionDepth, 0);

    messages.clear();
    Type("h(x)=x*x");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ParserIndexes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ValueOf(2, 3), 18);

    // Deleting the first line blanks its declaration; the rebuild moves the others up, so
    // the last definition stands twice and the first of the two is the one used.
    editor.Auswahlliste->setCurrentRow(0);
    editor.Delete2->trigger();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(FunctionList.Count(), 3);
    EXPECT_EQ(FunctionList[0]->Funktionsname(), "H");
    EXPECT_EQ(Declarations(), (Lines{"H(x)=X*X", "g(x)=H(X)*2", "k(x)=X-1", "k(x)=X-1"}));
    EXPECT_EQ(SelectionList(), (Lines{"h(x)=x*x", "g(x)=h(x)*2", "k(x)=x-1"}));
    EXPECT_EQ(ParserIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ValueOf(1, 3), 18);
    EXPECT_EQ(ValueOf(2, 3), 2);
}

TEST_F(DefinitionInputTest, RefusedInputsStoreNothing) {
    Type("f1(x)=x");
    messages.clear();
    mainForm.SetFileChanged(false);
    struct Case {
        std::string input;
        std::string message;
        int errorNumber;
    };
    const std::string sideBySide =
        "Values stand side by side without an operator between them: write * to multiply, and '.' as "
        "the decimal point.";
    const std::string empty = "A value is missing: empty parentheses, or ';' or ',' with nothing beside it.";
    const std::string bang =
        "'!' is NOT and stands only in front of its value, at the start of the term; the factorial is "
        "FAC(x).";
    const std::string minus = "'_' is the minus sign: it cannot stand in a name or behind a value.";
    const auto refused = [](const std::string& input, const std::string& reason) {
        return "Syntax Error: \r\n" + input + "\r\n" + reason;
    };
    const Lines parametersBefore = ParameterList.generate_StrList_of_all_Parameternames().Lines();
    // The faulty head after the parameter refusal must not be reported with the parameter text.
    // (C would be the constant, not a parameter.)
    const Case cases[] = {
        {"f(x)=a*x+b*x+d",
         "Error: Only 2 Parameters allowed\r\nYou have entered 3 Parameters:\r\n A,  B,  D, ", 1001},
        {"f(x y)=x", "Syntax Error: \r\nf(x y)=x", 33},
        {"f(x,y)=x*y", "Syntax Error: \r\nf(x,y)=x*y", 33},
        {"f(x)", "Syntax Error: \r\nf(x)", 10},
        {"nil(x)=x*2", "Error: nil cannot name a function\r\nnil(x)=x*2", 1002},
        {"NiL(x)=x", "Error: nil cannot name a function\r\nNiL(x)=x", 1002},
        {"g(x)=f1(x)+nil(x)", "Error: nil cannot name a function\r\ng(x)=f1(x)+nil(x)", 1002},
        // The function file could not hold it: it would be saved as "?(X)=X+1".
        {"\u03A9(X)=X+1",
         "The character \"\u03A9\" cannot be saved in a CurveWorkshop file:\r\n\u03A9(X)=X+1", 1003},
        // Terms that could never draw, or would draw only the first of several values.
        {"f(x)=", "Syntax Error: \r\nf(x)=\r\nThere is no term after \"=\".", 1004},
        {"f(x)=  ", "Syntax Error: \r\nf(x)=  \r\nThere is no term after \"=\".", 1004},
        {"f(x)=x(2)",
         "Syntax Error: \r\nf(x)=x(2)\r\nx is the variable of the definition and cannot be called: write "
         "x*(...) to multiply.",
         1004},
        {"f(x)=(x+1)(x-1)", "Syntax Error: \r\nf(x)=(x+1)(x-1)\r\n" + sideBySide, 1004},
        {"f(x)=sin(x)cos(x)", "Syntax Error: \r\nf(x)=sin(x)cos(x)\r\n" + sideBySide, 1004},
        {"f(x)=3,5*x", "Syntax Error: \r\nf(x)=3,5*x\r\n" + sideBySide, 1004},
        {"f(x)=x;2", "Syntax Error: \r\nf(x)=x;2\r\n" + sideBySide, 1004},
        {"f(x)=f1(x;2)", refused("f(x)=f1(x;2)", "F1 takes one argument: F1(x)"), 1004},
        // A trailing "!" is no factorial, and would negate what stands before it bitwise.
        {"f(x)=3!+0*x", refused("f(x)=3!+0*x", bang), 1004},
        {"f(x)=x!", refused("f(x)=x!", bang), 1004},
        {"f(x)=x!+1", refused("f(x)=x!+1", bang), 1004},
        {"f(x)=2*x!", refused("f(x)=2*x!", bang), 1004},
        {"f(x)=(x)!", refused("f(x)=(x)!", bang), 1004},
        // A missing argument must not cancel a surplus value.
        {"f(x)=2,5*log(x)", refused("f(x)=2,5*log(x)", sideBySide), 1004},
        {"f(x)=1,5+max(x)", refused("f(x)=1,5+max(x)", sideBySide), 1004},
        {"f(x)=2,5*root(x)", refused("f(x)=2,5*root(x)", sideBySide), 1004},
        {"f(x)=(x+1)(x-1)*log(x)", refused("f(x)=(x+1)(x-1)*log(x)", sideBySide), 1004},
        // Every call gets exactly its function's arguments.
        {"f(x)=log(x)", refused("f(x)=log(x)", "LOG takes two arguments: LOG(base;x)"), 1004},
        {"f(x)=root(x)", refused("f(x)=root(x)", "ROOT takes two arguments: ROOT(n;x)"), 1004},
        {"f(x)=atan2(x)", refused("f(x)=atan2(x)", "ATAN2 takes two arguments: ATAN2(y;x)"), 1004},
        {"f(x)=max(x)", refused("f(x)=max(x)", "MAX takes two arguments: MAX(a;b)"), 1004},
        {"f(x)=ramp(x;0)", refused("f(x)=ramp(x;0)", "RAMP takes three arguments: RAMP(x;low;high)"), 1004},
        {"f(x)=if(x>0;1)", refused("f(x)=if(x>0;1)", "IF takes three arguments: IF(condition;then;else)"),
         1004},
        {"f(x)=sin()", refused("f(x)=sin()", "SIN takes one argument: SIN(x)"), 1004},
        {"f(x)=sin(x;2)", refused("f(x)=sin(x;2)", "SIN takes one argument: SIN(x)"), 1004},
        // Separators with nothing beside them.
        {"f(x)=x+(,)", refused("f(x)=x+(,)", empty), 1004},
        {"f(x)=3,", refused("f(x)=3,", empty), 1004},
        {"f(x)=x;", refused("f(x)=x;", empty), 1004},
        {"f(x)=sqrt(x;)", refused("f(x)=sqrt(x;)", "SQRT takes one argument: SQRT(x)"), 1004},
        {"f(x)=max(x,,1)", refused("f(x)=max(x,,1)", "MAX takes two arguments: MAX(a;b)"), 1004},
        {"f(x)=sin(,x)", refused("f(x)=sin(,x)", "SIN takes one argument: SIN(x)"), 1004},
        // Values side by side, whatever stands before the parenthesis.
        {"f(x)=2(x)", refused("f(x)=2(x)", sideBySide), 1004},
        {"f(x)=x^2(x+1)", refused("f(x)=x^2(x+1)", sideBySide), 1004},
        {"f(x)=pi(x)", refused("f(x)=pi(x)", sideBySide), 1004},
        {"f(x)=e(x+1)", refused("f(x)=e(x+1)", sideBySide), 1004},
        {"f(x)=x_0", refused("f(x)=x_0", minus), 1004},
        {"f(x)=my_var*x", refused("f(x)=my_var*x", minus), 1004},
        {"f(x)=x%f1(x)",
         refused("f(x)=x%f1(x)", "F1 cannot be called behind '%': put the call in parentheses, as %(F1(x))."),
         1004},
    };
    for (const Case& c : cases) {
        messages.clear();
        Type(c.input);
        EXPECT_EQ(messages, Lines{c.message}) << c.input;
        EXPECT_EQ(ErrorNumber, c.errorNumber) << c.input;
        EXPECT_EQ(FunctionList.Count(), 1) << c.input;
        EXPECT_EQ(Declarations(), Lines{"f1(x)=X"}) << c.input;
        EXPECT_EQ(editor.ed_EingabeFunktion->text().toStdString(), c.input);
        EXPECT_EQ(ParameterList.generate_StrList_of_all_Parameternames().Lines(), parametersBefore)
            << c.input;
    }
    EXPECT_FALSE(mainForm.FileChanged());  // no re-entry ran

    Type("f1(x)=x+1");
    Type("f1(x)=x+2");
    EXPECT_EQ(FunctionList.Count(), 1);
    EXPECT_EQ(SelectionList(), Lines{"f1(x)=x+2"});
}

TEST_F(DefinitionInputTest, RefusalsSpeakTheUsersLanguage) {
    Language = 1;
    const Lines cases[] = {
        {"f(x)=log(x)", "LOG nimmt zwei Argumente: LOG(Basis;x)"},
        {"f(x)=if(x;1)", "IF nimmt drei Argumente: IF(Bedingung;dann;sonst)"},
        {"f(x)=2,5*x",
         "Werte stehen ohne Operator nebeneinander: * multipliziert, und '.' ist das Dezimalzeichen."},
    };
    for (const Lines& c : cases) {
        messages.clear();
        Type(c[0]);
        EXPECT_EQ(messages, Lines{"Syntax Error: \r\n" + c[0] + "\r\n" + c[1]}) << c[0];
    }
}

// The refused line stays for correction, the cursor at its fault: selected whole, the first
// key would erase it.
TEST_F(DefinitionInputTest, ARefusedLineKeepsItsTextWithTheCursorAtTheFault) {
    struct Case {
        std::string input;
        int cursor;
    } cases[] = {
        {"f(x)=2*log(x)", 11},  // inside the call
        {"f(x)=3!+x", 6},       // at the "!"
        {"f(x)=x_0", 6},        // at the "_"
        {"f(x)=3,5*x", 10},     // at the end, where the message names no place
        {"f(x)=a*x+b*x+d", 14},
    };
    for (const Case& c : cases) {
        Type(c.input);
        QApplication::processEvents();
        EXPECT_EQ(editor.ed_EingabeFunktion->text().toStdString(), c.input);
        EXPECT_FALSE(editor.ed_EingabeFunktion->hasSelectedText()) << c.input;
        EXPECT_EQ(editor.ed_EingabeFunktion->cursorPosition(), c.cursor) << c.input;
    }
}

// Only the typed definition is told about C, once; the re-entered lines are not.
TEST_F(DefinitionInputTest, ConstantCBesideParametersIsSaidOnce) {
    Type("g(x)=c*x");
    EXPECT_TRUE(messages.empty());
    Type("f(x)=a*x^2+b*x+c");
    EXPECT_EQ(messages, Lines{"C is Euler's constant 0.5772...; a parameter needs another name."});
    EXPECT_EQ(ParameterList.generate_StrList_of_all_Parameternames().Lines(), (Lines{"A", "B"}));
    messages.clear();
    Type("h(x)=x+1");
    EXPECT_TRUE(messages.empty());
}

// A function named like a constant is called where it exists; before, c(x) is the constant
// beside a value.
TEST_F(DefinitionInputTest, AFunctionNamedLikeAConstantIsCalledOnceItExists) {
    Type("g(x)=c(x)+1");
    EXPECT_EQ(FunctionList.Count(), 0);
    messages.clear();
    Type("c(x)=x*2");
    Type("g(x)=c(x)+1");
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(FunctionList.Count(), 2);
    EXPECT_EQ(ValueOf(1, 3), 7);
}

// The default variable of F() is no parameter, and "_" before a name is the minus sign.
TEST_F(DefinitionInputTest, NoParameterIsMadeUp) {
    Type("f()=x*2");
    Type("g(x)=_min(x;2)");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ParameterList.generate_StrList_of_all_Parameternames().Count(), 0);
    EXPECT_EQ(ValueOf(1, 3), -2);
}

TEST_F(DefinitionInputTest, WithoutTheMainWindowTheInputListsItsLineAndMarksNothing) {
    MainForm = nullptr;
    Type("f1(x)=sin(x)*x");
    EXPECT_EQ(SelectionList(), Lines{"f1(x)=sin(x)*x"});
    EXPECT_EQ(ParserList.Count(), 1);
    EXPECT_FALSE(mainForm.FileChanged());
    EXPECT_EQ(mainForm.windowTitle().toStdString(), "CurveWorkshop");
}

TEST_F(DefinitionInputTest, DefinitionCallingItselfIsStoredAndItsRebuildRaises) {
    struct Case {
        std::string input;
        Lines messages;
    };
    // Typed in capitals, the head matches the called name and each pass over the line warns.
    const Case cases[] = {
        {"f(x)=f(x)+1", {"RECURSION DETECTED."}},
        {"F(x)=F(x)+1", {"Rekursion: F", "Rekursion: F", "RECURSION DETECTED."}},
    };
    for (const Case& c : cases) {
        Reset();
        ParserList.Clear();
        mainForm.ParserDeclarations1.Functions().Clear();
        MainForm = &mainForm;  // Reset took the placeholder hook away with the main window's
        AppendDeclaredFunction = [this](const std::string& line) {
            mainForm.ParserDeclarations1.Functions().Add(line);
        };
        messages.clear();
        Type(c.input);
        EXPECT_EQ(messages, c.messages) << c.input;
        // The re-entry finds the placeholder first and stores the definition in it.
        ASSERT_EQ(FunctionList.Count(), 2) << c.input;
        EXPECT_EQ(FunctionList[0]->Funktionsname(), "F") << c.input;
        EXPECT_EQ(FunctionList[0]->InputString(), c.input);
        EXPECT_TRUE(FunctionList[0]->Funktion_Valid()) << c.input;
        EXPECT_EQ(ParserList.Count(), 0) << c.input;
        EXPECT_EQ(ParserIndexes(), (std::vector<int>{-1, -1})) << c.input;
        EXPECT_EQ(CurrentParser, nullptr) << c.input;
    }
}

TEST_F(DefinitionInputTest, CycleAmongInvalidFunctionsIsReportedByTheInputItself) {
    Type("u(x)=v(x)");
    ASSERT_EQ(FunctionList.Count(), 2);
    ASSERT_FALSE(FunctionList[1]->Funktion_Valid());  // v is only a placeholder
    messages.clear();
    // No parser is built for either function, so the input meets the cycle itself, warns,
    // and goes on with the re-entry, where u meets it again.
    Type("v(x)=u(x)");
    EXPECT_EQ(messages, (Lines{"REKURSION DETECTED", "REKURSION DETECTED"}));
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_EQ(FunctionList[0]->InputString(), "v(x)=u(x)");
    EXPECT_EQ(Declarations(), (Lines{"V(x)=U(X)", "u(x)=V(X)"}));
    EXPECT_EQ(SelectionList(), (Lines{"", "u(x)=v(x)"}));
    EXPECT_TRUE(ParserList.Empty());
    EXPECT_EQ(RecursionDepth, 0);
}

TEST_F(DefinitionInputTest, DeletingAUsedFunctionLeavesItsUsersInvalid) {
    struct Case {
        std::string usedDefinition;
        std::vector<int> parserIndexes;
    };
    const Case cases[] = {
        // The used-by list finds b only when the name was typed as b calls it; b then gets no parser.
        {"A(x)=x+1", {-1, 0}},
        // Otherwise b is compiled against the blanked declaration, fails and keeps its slot.
        {"a(x)=x+1", {0, 1}},
    };
    for (const Case& c : cases) {
        Type(c.usedDefinition);
        Type("b(x)=A(x)*2");
        Type("c(x)=x/2");
        ASSERT_TRUE(FunctionList[1]->Funktion_Valid()) << c.usedDefinition;
        editor.Auswahlliste->setCurrentRow(0);
        editor.sf_deleteClick(nullptr);
        ASSERT_EQ(FunctionList.Count(), 2);
        EXPECT_FALSE(FunctionList[0]->Funktion_Valid()) << c.usedDefinition;
        EXPECT_EQ(SelectionList(), (Lines{"b(x)=A(x)*2", "c(x)=x/2"})) << c.usedDefinition;
        EXPECT_EQ(ParserIndexes(), c.parserIndexes) << c.usedDefinition;
        EXPECT_EQ(ValueOf(1, 3), 1.5L) << c.usedDefinition;
        for (int i = 0; i < 2; ++i) {
            editor.Auswahlliste->setCurrentRow(0);
            editor.sf_deleteClick(nullptr);
        }
        ASSERT_EQ(FunctionList.Count(), 0);
        mainForm.ParserDeclarations1.Functions().Clear();
    }
}

// Ctrl+click on the selected line leaves it current but selects nothing.
TEST_F(DefinitionInputTest, DeleteActsOnlyOnASelectedLine) {
    editor.show();
    Type("f(x)=x");
    Type("g(x)=2*x");
    QWidget& lines = *editor.Auswahlliste->viewport();
    const QPoint first = editor.Auswahlliste->visualItemRect(editor.Auswahlliste->item(0)).center();
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, QPointF(first), lines.mapToGlobal(QPointF(first)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
            QApplication::sendEvent(&lines, &click);
        }
    }
    ASSERT_EQ(editor.Auswahlliste->currentRow(), 0);
    ASSERT_TRUE(editor.Auswahlliste->selectedItems().isEmpty());

    const QPoint below(first.x(), lines.height() - 2);
    for (const QPoint at : {first, below}) {
        emit editor.Auswahlliste->customContextMenuRequested(at);
        EXPECT_FALSE(editor.PopupMenu2->isVisible());
    }
    editor.Delete2->trigger();
    EXPECT_EQ(FunctionList.Count(), 2);

    editor.Auswahlliste->setCurrentRow(0);
    emit editor.Auswahlliste->customContextMenuRequested(first);
    EXPECT_TRUE(editor.PopupMenu2->isVisible());
    editor.PopupMenu2->hide();
    editor.Delete2->trigger();
    EXPECT_EQ(SelectionList(), Lines{"g(x)=2*x"});
}

TEST_F(DefinitionInputTest, LeavingTheInputLineCommitsOnlyAChange) {
    editor.ed_EingabeFunktion->setText("f(x)=x");
    editor.ed_EingabeFunktionExit(nullptr);
    EXPECT_EQ(FunctionList.Count(), 0);
    editor.ed_EingabeFunktion->setModified(true);
    editor.ed_EingabeFunktionExit(nullptr);
    EXPECT_EQ(FunctionList.Count(), 1);
    EXPECT_FALSE(editor.ed_EingabeFunktion->isModified());
}

TEST_F(DefinitionInputTest, HandleinputActsOnlyOnEnterWithText) {
    struct Case {
        std::string input;
        char key;
        char keyAfter;
        int functions;
    };
    const Case cases[] = {{"f(x)=x", 'a', 'a', 0}, {"", '\r', '\r', 0}, {"f(x)=x", '\r', 0, 1}};
    for (const Case& c : cases) {
        char key = c.key;
        EXPECT_EQ(editor.handleinput(c.input, key), c.key) << c.input;
        EXPECT_EQ(key, c.keyAfter) << c.input;
        EXPECT_EQ(FunctionList.Count(), c.functions) << c.input;
    }
    // A new function marks the document itself: entering the lines again marks only a change.
    EXPECT_TRUE(mainForm.FileChanged());
}

TEST_F(DefinitionInputTest, ADefinitionBeyondTheEnginesLimitsIsStoredAndSaysWhich) {
    // 250 terms of X make 499 records with their 249 operators; one more is too many.
    auto sum = [](int terms) {
        std::string term = "X";
        for (int i = 1; i < terms; ++i) term += "+X";
        return term;
    };
    auto nested = [](const std::string& function, int depth) {
        std::string term = "X";
        for (int i = 0; i < depth; ++i) term = function + "(" + term + ")";
        return term;
    };
    const std::string records =
        "A term may compile to at most 499 steps and nest its parentheses at most 6553 deep.";
    const std::string expansion =
        "Written out with the functions it calls, a definition may take at most 1000 expansion steps "
        "and 65536 characters.";
    struct Case {
        std::vector<std::string> before;  // definitions typed first
        std::string input;
        std::string cause;  // empty: accepted without a word
    };
    const Case cases[] = {
        {{}, "s(x)=" + sum(250), ""},
        {{}, "s(x)=" + sum(251), "Cannot analyze given Term\r\n" + records},
        {{}, "n(x)=" + nested("SIN", 500), "Cannot analyze given Term\r\n" + records},
        // Written out twelve deep, G(X)=X*X calls itself 4095 times.
        {{"g(x)=x*x"}, "h(x)=" + nested("G", 12), "Recursive or unknown function call\r\n" + expansion},
        // A definition longer than a line edit takes at first (32767 characters) is taken whole, not
        // cut off into a syntax error.
        {{}, "l(x)=" + sum(17000), "Cannot analyze given Term\r\n" + records},
    };
    for (const Case& c : cases) {
        for (const std::string& definition : c.before) Type(definition);
        messages.clear();
        Type(c.input);
        const std::string shown = c.input.size() > 40 ? c.input.substr(0, 40) : c.input;
        EXPECT_EQ(ErrorNumber, 0) << shown;
        ASSERT_TRUE(TFunktion::FindFunctionByName(c.input.substr(0, 1))) << shown;
        EXPECT_EQ(TFunktion::FindFunctionByName(c.input.substr(0, 1))->Funktion_Valid(), c.cause.empty())
            << shown;
        if (c.cause.empty())
            EXPECT_TRUE(messages.empty()) << shown;
        else
            EXPECT_EQ(messages,
                      Lines{"Error: the definition cannot be used\r\n" + c.input + "\r\n" + c.cause})
                << shown;
    }
    // A definition invalid only because a function it calls is invalid says nothing new.
    messages.clear();
    Type("k(x)=l(x)+1");
    EXPECT_TRUE(messages.empty()) << messages.front().substr(0, 80);
}

}  // namespace
