/*
 * Tests the style dialog TStylesForm against a small document typed into the function editor. The
 * fixture registers its forms in the global pointers, enters two definitions and makes an item
 * drawing the first one the CurrentItem. Platform hooks replace modal dialogs and message boxes.
 * Message windows have their label recorded in meldungen and are answered OK. The parameter form
 * is answered by answerParameters when a test sets it, and other dialogs are cancelled. Catalogue
 * message texts go into messages. Each test opens the dialog with FormShow followed by
 * FormActivate and then works its controls.
 */
#include "editor/styles_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "editor/color_shape.h"
#include "editor/functions_form.h"
#include "editor/message_window.h"
#include "editor/owner_draw_combo.h"
#include "editor/parameter_form.h"
#include "model/document_fixture.h"
#include "model/globals.h"
#include "model/parser_list.h"
#include "platform/qt_colors.h"
#include "platform/radio_group.h"
#include "shell/main_form.h"
#include "shell/settings_form.h"
#include "views/plot_view.h"

namespace {

using Lines = std::vector<std::string>;

// A document typed into the function editor, an explicit item drawing its first function,
// and the style dialog activated for that item. Catalogue messages are recorded by text.
class StylesFormTest : public DocumentTest {
protected:
    // hooks_ is declared last, so by the language's member order it is installed after all forms
    // exist and removed before any of them is destroyed.
    StylesFormTest()
        : hooks_(platform::Hooks{.modal = [this](QDialog& dialog) { return Modal(dialog); },
                                 .message =
                                     [this](const platform::MessageRequest& request) {
                                         messages.push_back(request.text);
                                         return 1;
                                     }}) {
        ErrorNumber = 0;
        MainForm = &mainForm;
        MainView = &mainForm;
        FunctionsForm = &editor;
        SettingsForm = &settings;
        StylesForm = &form;
        ParameterForm = &parameters;
        // Each definition is entered by sending Return to the input line, the path a user takes; f
        // becomes FunctionList[0] and g FunctionList[1].
        Type("f(x)=a*x");
        Type("g(x)=x*x");
        // ItemList owns the item; CurrentItem keeps the raw pointer taken before the move.
        auto item = std::make_unique<TFktItem>();
        item->Funktion1 = FunctionList[0];
        item->Item_Valid = true;
        item->SetN(200);
        item->Color = platform::clRed;
        item->Breite = 1;
        CurrentItem = item.get();
        ItemList.Add(std::move(item));
        // Starting unchanged lets tests check which actions set FileChanged and which leave it
        // false.
        mainForm.SetFileChanged(false);
    }
    ~StylesFormTest() override {
        // The document is cleared while the global form pointers still refer to the living forms.
        ClearDocument();
        ParameterForm = nullptr;
        StylesForm = nullptr;
        SettingsForm = nullptr;
        FunctionsForm = nullptr;
        MainView = nullptr;
        MainForm = nullptr;
    }

    void Type(const std::string& text) {
        editor.ed_EingabeFunktion->setText(QString::fromStdString(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor.ed_EingabeFunktion, &enter);
    }
    void Open() {
        form.FormShow();
        form.FormActivate();
    }
    int Modal(QDialog& dialog) {
        if (auto* meldung = dynamic_cast<TMeldungsForm*>(&dialog)) {
            meldungen.push_back(meldung->Label1->text().toStdString());
            // The closing message window hands the activation back to the dialog.
            if (form.isVisible()) form.FormActivate();
            return platform::mrOk;
        }
        // The parameter form is answered only when a test has set answerParameters; otherwise it
        // is cancelled like any other dialog.
        if (&dialog == &parameters && answerParameters) return answerParameters();
        return platform::mrCancel;
    }

    TMainForm mainForm;
    TFunctionsForm editor;
    TSettingsForm settings;
    TStylesForm form;
    TParameterForm parameters;
    Lines meldungen;
    std::function<int()> answerParameters;

private:
    platform::ScopedHooks hooks_;
};

TEST_F(StylesFormTest, HeightAndCaptionsFollowTheItem) {
    struct Case {
        TFktType kind;
        bool second;
        TGridtype grid;
        int height;
        std::string picture, caption1, caption2;
    };
    // An ftxtyt item shows the second panel and the taller height, 463 against 307; a polar grid
    // switches the picture and captions to the r and phi names.
    const Case cases[] = {
        {fty, false, gtlinlin, 307, "Y", "y(x)", "y(t)"},
        {fty, false, gtpolar, 307, "R_PHI", "r(phi)", "y(t)"},
        {ftxtyt, true, gtlinlin, 463, "XTYT", "x(t)", "y(t)"},
        {ftxtyt, true, gtpolar, 463, "RTPHIT", "phi(t)", "r(t)"},
    };
    for (const Case& c : cases) {
        // Each case changes the item and grid and then reopens, so every activation must redo the
        // layout from the current item.
        CurrentItem->SetFkttyp(c.kind);
        CurrentItem->Funktion2 = c.second ? FunctionList[1] : nullptr;
        CurrentViewState().gridId = c.grid;
        Open();
        EXPECT_EQ(form.height(), c.height) << c.picture;
        EXPECT_EQ(form.ImageName, c.picture);
        EXPECT_EQ(form.GroupBox1->title().toStdString(), c.caption1) << c.picture;
        EXPECT_EQ(form.GroupBox2->title().toStdString(), c.caption2) << c.picture;
        EXPECT_EQ(form.Panel3->isHidden(), !c.second) << c.picture;
    }
}

TEST_F(StylesFormTest, ActivationFillsTheEditsThroughTheirChangeHandling) {
    editor.ed_EingabeFunktion->setText("typed");
    Open();
    // Activation copies the item's function into Edit1, its flat term into Memo1 and its
    // definition into the editor's input line.
    EXPECT_EQ(form.Edit1->text().toStdString(), "f(x)=a*x");
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "f(x)=" + FunctionList[0]->Flatterm());
    EXPECT_EQ(form.Funktion1combo->currentText().toStdString(), "f(x)");
    EXPECT_FALSE(form.Button2->isHidden());  // f depends on A
    EXPECT_EQ(editor.ed_EingabeFunktion->text().toStdString(), "f(x)=a*x");
    // Filling Edit1 through its change handling sets Funktion1mod; Funktion2mod stays false.
    EXPECT_TRUE(form.Funktion1mod);
    EXPECT_FALSE(form.Funktion2mod);
    EXPECT_EQ(form.Shape1->BrushColor(), platform::clRed);
    EXPECT_EQ(form.ComboBox4->currentText().toStdString(), "200");

    // Cancel yields mrCancel and gives the input line back the text typed there before the dialog
    // opened.
    form.BitBtn2->click();
    EXPECT_EQ(form.result(), platform::mrCancel);
    EXPECT_EQ(editor.ed_EingabeFunktion->text().toStdString(), "typed");
}

TEST_F(StylesFormTest, SampleCountIsClampedOrRestored) {
    struct Case {
        std::string typed;
        int n;
        std::string field;
        Lines meldungen;
    };
    // Counts below 2 or above 100000 are clamped with a message. An unreadable count keeps the
    // previous value, here 500 from the case before, and its field is reset to that value.
    const Case cases[] = {
        {"1", 2, "2", {"ERROR 25 \nThere must be at least two calculation points!"}},
        {"200000", 100000, "100000", {"ERROR 24 \nThere are maximal 100000 calculation points possible!"}},
        {"500", 500, "500", {}},
        {"abc", 500, "500", {}},
    };
    for (const Case& c : cases) {
        Open();
        meldungen.clear();
        form.ComboBox4->setEditText(QString::fromStdString(c.typed));
        form.okbtn->click();
        EXPECT_EQ(CurrentItem->n(), c.n) << c.typed;
        EXPECT_EQ(form.ComboBox4->currentText().toStdString(), c.field) << c.typed;
        EXPECT_EQ(meldungen, c.meldungen) << c.typed;
        EXPECT_EQ(form.result(), platform::mrOk) << c.typed;
    }
}

TEST_F(StylesFormTest, UnreadableCountSkipsFunctionsAndDefinitions) {
    // With an unreadable count, OK applies nothing: neither the switch to g in the combo, nor the
    // definitions, nor n.
    Open();
    form.Funktion1combo->setCurrentIndex(1);
    emit form.Funktion1combo->activated(1);
    form.ComboBox4->setEditText("abc");
    form.okbtn->click();
    EXPECT_EQ(CurrentItem->Funktion1, FunctionList[0]);
    EXPECT_EQ(FunctionList[1]->InputString(), "g(x)=x*x");
    EXPECT_EQ(CurrentItem->n(), 200);
}

TEST_F(StylesFormTest, MarkerAppliesAtOnceAndCancelKeepsIt) {
    // The marker is written to the item as soon as it is chosen, so Cancel has nothing to take
    // back.
    Open();
    form.ComboBox3->setCurrentIndex(bmallePunkte);
    emit form.ComboBox3->activated(bmallePunkte);
    EXPECT_EQ(CurrentItem->Punktemarkierung, bmallePunkte);
    form.BitBtn2->click();
    EXPECT_EQ(CurrentItem->Punktemarkierung, bmallePunkte);
}

TEST_F(StylesFormTest, SwitchedFunctionTakesTheDialogsStyle) {
    // The colour dialog is answered with green through a hook scope that also routes modal dialogs
    // to Modal.
    platform::ScopedHooks colour(
        {.modal = [this](QDialog& dialog) { return Modal(dialog); },
         .chooseColor = [](platform::TColor) { return std::optional<platform::TColor>(platform::clGreen); }});
    Open();
    form.Funktion1combo->setCurrentIndex(1);
    emit form.Funktion1combo->activated(1);
    EXPECT_EQ(CurrentFunktion, FunctionList[1]);
    EXPECT_EQ(form.Edit1->text().toStdString(), FunctionList[1]->Fullstring());
    // Button1 asks for the colour, answered green; index 2 of ComboBox2 is width 3, as the checks
    // below show.
    form.Button1->click();
    form.ComboBox2->setCurrentIndex(2);
    form.okbtn->click();
    // OK stores the style on both the item and the newly chosen function, and marks the file
    // changed.
    EXPECT_EQ(CurrentItem->Funktion1, FunctionList[1]);
    EXPECT_EQ(CurrentItem->Color, platform::clGreen);
    EXPECT_EQ(CurrentItem->Breite, 3);
    EXPECT_EQ(FunctionList[1]->Linienfarbe(), platform::clGreen);
    EXPECT_EQ(FunctionList[1]->Strichstaerke(), 3);
    EXPECT_TRUE(mainForm.FileChanged());
}

TEST_F(StylesFormTest, EditedDefinitionIsEnteredOnOk) {
    // An edited Edit1 is entered into f on OK, which clears Funktion1mod again.
    Open();
    form.Edit1->setText("f(x)=a*x+1");
    form.okbtn->click();
    EXPECT_EQ(FunctionList[0]->InputString(), "f(x)=a*x+1");
    EXPECT_FALSE(form.Funktion1mod);
    EXPECT_TRUE(mainForm.FileChanged());
}

TEST_F(StylesFormTest, OkAfterAClampMessageEntersBothDefinitions) {
    CurrentItem->SetFkttyp(ftxtyt);
    CurrentItem->Funktion2 = FunctionList[1];
    // The dialog is visible, so the clamp message makes Modal activate it again in the middle of
    // OK; both edited definitions must still be entered after that.
    form.show();
    Open();
    form.Edit1->setText("f(x)=a*x+2");
    form.Edit2->setText("g(x)=x*x*x");
    form.ComboBox4->setEditText("1");
    form.okbtn->click();
    form.hide();
    EXPECT_EQ(meldungen, Lines{"ERROR 25 \nThere must be at least two calculation points!"});
    EXPECT_EQ(FunctionList[0]->InputString(), "f(x)=a*x+2");
    // The second definition is compared as it is stored, in upper case, unlike the first.
    EXPECT_EQ(FunctionList[1]->InputString(), "G(X)=X*X*X");
    EXPECT_EQ(CurrentItem->n(), 2);
}

// A plain OK must not replace the item's pen type, width and marker with the dialog's defaults;
// psInsideFrame, 9 and bm9 must survive it, and f takes the pen type as well.
TEST_F(StylesFormTest, PlainOkKeepsStylesNoEntryShows) {
    CurrentItem->PenTyp = platform::psInsideFrame;
    CurrentItem->Breite = 9;
    CurrentItem->Punktemarkierung = bm9;
    Open();
    form.okbtn->click();
    EXPECT_EQ(CurrentItem->PenTyp, platform::psInsideFrame);
    EXPECT_EQ(CurrentItem->Breite, 9);
    EXPECT_EQ(CurrentItem->Punktemarkierung, bm9);
    EXPECT_EQ(FunctionList[0]->Linienart(), platform::psInsideFrame);
    // A style chosen in the dialog is taken.
    Open();
    // Only the pen type is chosen, so the width 9 must stay.
    form.ComboBox1->setCurrentIndex(platform::psDot);
    form.okbtn->click();
    EXPECT_EQ(CurrentItem->PenTyp, platform::psDot);
    EXPECT_EQ(CurrentItem->Breite, 9);
}

TEST_F(StylesFormTest, TypedSampleCountIsTakenAsTyped) {
    struct Case {
        const char* typed;
        int n;
        Lines meldungen;
    };
    const Case cases[] = {
        {"20", 20, {}},
        {"5", 5, {}},
        {"1", 2, {"ERROR 25 \nThere must be at least two calculation points!"}},
    };
    // Keys reach the combo's line edit only when the window is active, so the test waits for that
    // before typing.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const Case& c : cases) {
        Open();
        meldungen.clear();
        QLineEdit& field = *form.ComboBox4->lineEdit();
        field.setFocus();
        // Selecting all and pressing Backspace empties the field before the digits are typed key
        // by key, unlike setEditText.
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, c.typed);
        form.okbtn->click();
        EXPECT_EQ(CurrentItem->n(), c.n) << c.typed;
        EXPECT_EQ(meldungen, c.meldungen) << c.typed;
    }
    form.hide();
}

TEST_F(StylesFormTest, MoreSamplesThanAnItemOrTheDocumentTakesAreRefused) {
    // f's parameter A with 20 values: 100000 samples would make two million.
    ParameterList.getParameterItem("A")->SetParameterAnzahlbetweenStartStop(20);
    struct Case {
        int otherItems;
        const char* typed;
        std::string message;
    };
    // The second case adds five items of 1000000 samples to the item's 201 times 20: 5000000 +
    // 4020 = 5004020, over the document limit.
    const Case cases[] = {
        {0, "100000",
         "The curves of f(x) would have 2000000 samples (samples times parameter values); an item takes at "
         "most 1000000."},
        // With five other items of a million samples each the document has no room for more.
        {5, "201",
         "The curves of the document would have 5004020 samples; a document takes at most 5000000."},
    };
    // The other items stay in ItemList, so a later case counts every item added before it.
    for (const Case& c : cases) {
        for (int i = 0; i < c.otherItems; ++i) {
            auto other = std::make_unique<TFktItem>();
            other->Funktion1 = FunctionList[1];
            other->SetN(1000000);
            ItemList.Add(std::move(other));
        }
        Open();
        messages.clear();
        form.ComboBox4->setEditText(c.typed);
        // result is reset to 0 so a refused OK can be told apart from one that closes the dialog;
        // n stays 200 and the typed text stays in the field.
        form.setResult(0);
        form.okbtn->click();
        EXPECT_EQ(messages, Lines{c.message});
        EXPECT_EQ(form.result(), 0) << c.typed;
        EXPECT_EQ(CurrentItem->n(), 200) << c.typed;
        EXPECT_EQ(form.ComboBox4->currentText().toStdString(), c.typed);
    }
}

// A refused input is never stored and stays in the dialog for the user to mend; Cancel
// afterwards gives the parameter back as it was, with the family of its item.
TEST_F(StylesFormTest, ChangeParameterRefusesUnusableInputAndCancelKeepsTheParameter) {
    // A takes its values from the list 2, 4, 6, and the item's field lists are adjusted with 3,
    // the count checked again after Cancel.
    ParameterList.setParameterVorzugstype("A", ptfromList);
    ParameterList.setWerteList("A", platform::StringList{"2", "4", "6"});
    CurrentItem->FeldlistenListeanpassen(CurrentItem->FeldListenListem, 3);
    // This snapshot is taken before the dialog opens; the one inside the answer is taken after the
    // parameter form is shown.
    const Lines before = ParameterList.ParameterList().Lines();
    struct Answer {
        TParameterType source;
        std::string count, memo;
        Lines messages;
    };
    // All answers are entered during the same showing of the parameter form. The last one leaves
    // the value list with its fourth line, seven, at fault.
    const Answer answers[] = {
        {ptautomatic, "0", "2\n4\n6", {"Anzahl muß größer Null sein !", "Keine gültige Eingabe!"}},
        {ptautomatic, "x", "2\n4\n6", {"'x' is not a valid integer value"}},
        {ptfromList, "5", "", {"Bitte in Liste Wert eintragen!"}},
        {ptfromList, "5", "2\n4,5\n6\nseven", {"Line 4 of the value list is no number: seven"}},
    };
    std::size_t shown = 0;
    // Answers the modal parameter form: enters every answer, checks that each is refused and that
    // nothing is stored, then cancels.
    answerParameters = [&] {
        ++shown;
        parameters.FormShow();
        // Showing a parameter gives it the animation box's mark; Cancel takes that back too.
        const Lines shownState = ParameterList.ParameterList().Lines();
        for (const Answer& a : answers) {
            messages.clear();
            parameters.RadioGroup1->SetItemIndex(a.source);
            emit parameters.RadioGroup1->Click();
            parameters.Edit6->setText(QString::fromStdString(a.count));
            parameters.Memo1->setPlainText(QString::fromStdString(a.memo));
            parameters.setResult(0);
            parameters.ok->click();
            EXPECT_EQ(messages, a.messages) << a.count << a.memo;
            EXPECT_EQ(parameters.result(), 0) << a.count << a.memo;
            // What was typed stays, and nothing of it was stored.
            EXPECT_EQ(parameters.RadioGroup1->ItemIndex(), a.source);
            EXPECT_EQ(parameters.Edit6->text().toStdString(), a.count);
            EXPECT_EQ(parameters.Memo1->toPlainText().toStdString(), a.memo);
            EXPECT_EQ(ParameterList.ParameterList().Lines(), shownState) << a.count << a.memo;
        }
        // The cursor waits on the line at fault.
        EXPECT_EQ(parameters.Memo1->textCursor().blockNumber(), 3);
        parameters.Abbrechen->click();
        return parameters.result();
    };
    Open();
    // Button2, shown because f depends on A, must open the parameter form exactly once.
    form.Button2->click();
    EXPECT_EQ(shown, 1U);
    // After Cancel, the parameter list, A's source, the item's three field lists and the unchanged
    // file flag must all be as before.
    EXPECT_EQ(ParameterList.ParameterList().Lines(), before);
    EXPECT_EQ(ParameterList.getParameterItem("A")->ParameterVorzugstype(), ptfromList);
    EXPECT_EQ(CurrentItem->FeldListenListem.Count(), 3);
    EXPECT_FALSE(mainForm.FileChanged());
}

TEST_F(StylesFormTest, StyleSamplesAreDrawnInTheShapesColour) {
    Open();
    form.Shape1->SetBrushColor(platform::clBlue);
    const QColor blue = platform::ToQColor(platform::clBlue);
    // RenderItem draws one combo entry into an image so its pixels can be read: the line sample in
    // the shape's colour in the middle and white background at the left edge.
    const QImage width3 = form.ComboBox2->RenderItem(2, QSize(100, 16), false);
    EXPECT_EQ(width3.pixelColor(50, 7), blue);
    EXPECT_EQ(width3.pixelColor(5, 7), QColor(Qt::white));
    const QImage chosen = form.ComboBox1->RenderItem(0, QSize(100, 16), true);
    EXPECT_EQ(chosen.pixelColor(50, 7), blue);
    // A selected entry's background takes clHighlight.
    EXPECT_EQ(chosen.pixelColor(5, 2), platform::ToQColor(platform::clHighlight));
    // A square marker on the line: frame in the colour, inside the background.
    const QImage square = form.ComboBox3->RenderItem(bmQuadrate, QSize(100, 16), false);
    // On row 6, pixel 46 lies on the square's frame and pixel 50 inside it; pixel 20 on row 8 lies
    // on the line away from the marker.
    EXPECT_EQ(square.pixelColor(46, 6), blue);
    EXPECT_EQ(square.pixelColor(50, 6), QColor(Qt::white));
    EXPECT_EQ(square.pixelColor(20, 8), blue);
}

}  // namespace
