/*
 * Tests the parameter dialog against a document with one function f, depending on B and A, drawn
 * by one valid item that is current. Tests drive the form as a user would: FormShow, a source
 * picked in the radio group, a parameter picked in the combo box, then OK, Cancel, save or load.
 * They check the stored parameters, the item's point-list counts and the messages shown. State
 * snapshots every parameter, so refusal and Cancel can be shown to change nothing.
 */
#include "editor/parameter_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "model/document_bounds.h"
#include "model/document_fixture.h"
#include "platform/radio_group.h"
#include "platform/text_file.h"

namespace {

using Lines = std::vector<std::string>;

// A function f depending on B, then A, drawn by one item, and the dialog shown for it.
class ParameterFormTest : public DocumentTest {
protected:
    // f's dependence parameters are registered, then one valid item drawing f becomes current and
    // the form is installed as the global ParameterForm.
    ParameterFormTest() {
        f = Define("f", {}, {"B", "A"});
        ParameterList.update(f->getDependenceParams());
        // The raw pointer is taken before the item is moved into ItemList, which then owns it.
        auto item = std::make_unique<TFktItem>();
        item->Funktion1 = f;
        item->Item_Valid = true;
        CurrentItem = item.get();
        ItemList.Add(std::move(item));
        CurrentFunktion = f;
        ParameterForm = &form;
    }
    // Clears the global before form is destroyed.
    ~ParameterFormTest() override { ParameterForm = nullptr; }

    // Dereferences without a check; used only for names that exist.
    TParameterItem& Param(const std::string& name) { return *ParameterList.getParameterItem(name); }
    // Reads the value count first, then each value by index.
    std::vector<Extended> Values(const std::string& name) {
        std::vector<Extended> values;
        const int count = Param(name).Anzahl_ParameterWerte_for_specific_Parametername();
        for (int i = 0; i < count; ++i) values.push_back(ParameterList.getParameterWert(name, i));
        return values;
    }
    // The user picks a source in the radio group.
    void PickSource(TParameterType source) {
        form.RadioGroup1->SetItemIndex(source);
        // Click is emitted by hand so the form's handler runs as on a user's click.
        emit form.RadioGroup1->Click();
    }
    // The user picks line index of the combo box.
    void PickParameter(int index) {
        form.ComboBox1->setCurrentIndex(index);
        // A Qt combo box emits activated only on a user's choice, not on setCurrentIndex, so it is
        // emitted here.
        emit form.ComboBox1->activated(index);
    }
    Lines ComboLines() const {
        Lines lines;
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            lines.push_back(form.ComboBox1->itemText(i).toStdString());
        return lines;
    }
    // Everything a parameter holds, file values and animation mark included.
    static Lines State() {
        // The parameter list's lines, then each parameter's file values and its animation mark.
        Lines lines = ParameterList.ParameterList().Lines();
        for (const auto& item : ParameterList) {
            for (const std::string& value : item->Werte_in_File_List().Lines())
                lines.push_back("file " + value);
            lines.push_back(item->fParameter_is_animated ? "animated" : "still");
        }
        return lines;
    }

    std::shared_ptr<TFunktion> f;
    TParameterForm form;
    // The temporary folder and its files are removed with the fixture.
    QTemporaryDir folder;
};

TEST_F(ParameterFormTest, ListsNamesSortedAndTheComboNamesTheParameterTheControlsHold) {
    Param("A").SetParameterVorzugstype(ptfromList);
    Param("A").SetWerteList(platform::StringList{"7", "8"});
    form.FormShow();
    // Names are sorted, A before B, although f names B first; A's list source shows the memo and
    // hides both panels.
    EXPECT_EQ(ComboLines(), (Lines{"A", "B"}));
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), "A");
    EXPECT_EQ(ParameterComboIndex, 0);
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), ptfromList);
    EXPECT_FALSE(form.Memo1->isHidden());
    EXPECT_TRUE(form.Panel1->isHidden());
    EXPECT_TRUE(form.Panel2->isHidden());
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "7\n8");

    // Picking B stores the memo and the box into A first; B's series and its own mark show.
    Param("B").fParameter_is_animated = true;
    form.Memo1->setPlainText("9");
    form.AnimateCheckBox->setChecked(false);
    PickParameter(1);
    EXPECT_EQ(Param("A").WerteList().Lines(), Lines{"9"});
    EXPECT_FALSE(Param("A").fParameter_is_animated);
    EXPECT_EQ(ParameterComboIndex, 1);
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), "B");
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), ptautomatic);
    EXPECT_TRUE(form.Memo1->isHidden());
    EXPECT_FALSE(form.Panel1->isHidden());
    // B shows its automatic defaults: start 1, stop 10, 5 values.
    EXPECT_EQ(form.Edit4->text().toStdString(), "1");
    EXPECT_EQ(form.Edit5->text().toStdString(), "10");
    EXPECT_EQ(form.Edit6->text().toStdString(), "5");
    EXPECT_TRUE(form.AnimateCheckBox->isChecked());
    EXPECT_TRUE(Param("B").fParameter_is_animated);
}

TEST_F(ParameterFormTest, OkStoresEachSourceAndResizesTheItems) {
    const std::string file = folder.filePath("values.fx1").toStdString();
    // The line "abc" is not taken, so the file gives only 5 and 6.
    platform::WriteTextFile(file, "5\r\nabc\r\n6\r\n");
    struct Case {
        TParameterType source;
        std::string memo;
        std::string start, stop, count, fileName;
        std::vector<Extended> values;
    };
    const Case cases[] = {
        {ptautomatic, "2", "2", "4", "3", "", {2, 3, 4}},
        // The list reads a comma as the decimal point.
        {ptfromList, "1,5\n2", "1", "10", "5", "", {1.5L, 2}},
        {ptfromFile, "2", "1", "10", "5", file, {5, 6}},
    };
    for (const Case& c : cases) {
        form.FormShow();
        PickSource(c.source);
        form.Memo1->setPlainText(QString::fromStdString(c.memo));
        form.Edit4->setText(QString::fromStdString(c.start));
        form.Edit5->setText(QString::fromStdString(c.stop));
        form.Edit6->setText(QString::fromStdString(c.count));
        if (!c.fileName.empty()) form.Edit1->setText(QString::fromStdString(c.fileName));
        form.setResult(0);
        form.ok->click();
        EXPECT_EQ(form.result(), platform::mrOk) << c.source;
        EXPECT_EQ(Param("A").ParameterVorzugstype(), c.source);
        EXPECT_EQ(Values("A"), c.values) << c.source;
        // B keeps its five default values: one point list per combination.
        EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), static_cast<int>(c.values.size()) * 5) << c.source;
        EXPECT_EQ(ItemList[0]->FeldListenListep.Count(), static_cast<int>(c.values.size()) * 5) << c.source;
    }
    EXPECT_EQ(Param("A").FileName(), file);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ParameterFormTest, BadNumberShowsTheConversionErrorAndKeepsTheDialogOpen) {
    struct Case {
        std::string start, count, message;
    };
    // Start and count must be plain numbers; a comma is refused here, unlike in the value list.
    const Case cases[] = {
        {"1,5", "5", "'1,5' is not a valid floating point value"},
        {"2", "abc", "'abc' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        messages.clear();
        form.FormShow();
        PickSource(ptfromList);
        form.Edit4->setText(QString::fromStdString(c.start));
        form.Edit6->setText(QString::fromStdString(c.count));
        form.setResult(0);
        form.ok->click();
        EXPECT_EQ(messages, Lines{c.message});
        EXPECT_EQ(form.result(), 0) << c.start;
        // Nothing is stored, and the cursor waits in the field at fault.
        EXPECT_EQ(Param("A").ParameterVorzugstype(), ptautomatic);
        EXPECT_EQ(Param("A").ParameterStartWert(), 1);
        EXPECT_EQ(Param("A").ParameterAnzahlbetweenStartStop(), 5);
        // The cursor goes to the field the error names: Edit6 for the count, Edit4 for the start.
        EXPECT_EQ(form.focusWidget(), c.start == "2" ? form.Edit6 : form.Edit4) << c.start;
    }
}

// A value file that cannot be read is named, and the parameter keeps its values.
TEST_F(ParameterFormTest, ValueFileThatCannotBeReadIsNamedAndRefused) {
    const std::string missing = folder.filePath("missing.fx1").toStdString();
    const std::string values = folder.filePath("values.fx1").toStdString();
    platform::WriteTextFile(values, "5\r\n6\r\n");
    struct Case {
        std::string fileName, message;
    };
    // A missing file, a folder and a device are each named with their own reason.
    const Case cases[] = {
        {missing, "The value file \"" + missing + "\" does not exist."},
        {folder.path().toStdString(), "The value file \"" + folder.path().toStdString() + "\" is a folder."},
        {"/dev/null", "The value file \"/dev/null\" is no ordinary file."},
    };
    for (const Case& c : cases) {
        form.FormShow();
        const Lines before = State();
        messages.clear();
        PickSource(ptfromFile);
        form.Edit1->setText(QString::fromStdString(c.fileName));
        form.setResult(0);
        form.ok->click();
        EXPECT_EQ(messages, Lines{c.message});
        EXPECT_EQ(form.result(), 0) << c.fileName;
        EXPECT_EQ(State(), before) << c.fileName;
    }
    // The same with a file there is taken.
    messages.clear();
    form.Edit1->setText(QString::fromStdString(values));
    form.ok->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.result(), platform::mrOk);
    EXPECT_EQ(Values("A"), (std::vector<Extended>{5, 6}));
}

// A message box's return activates the dialog again; what the user typed stays.
TEST_F(ParameterFormTest, ActivatingAgainKeepsWhatWasTyped) {
    form.FormShow();
    PickSource(ptfromList);
    form.Memo1->setPlainText("1\n2\nthree");
    form.FormActivate();
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), ptfromList);
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "1\n2\nthree");
}

// Input the function file could not hold, or that would draw more than an item may, is refused
// at OK with its reason, before anything is stored or allocated; the dialog stays open.
TEST_F(ParameterFormTest, OkRefusesValuesTheDocumentCannotHold) {
    // With 200 samples, each value of A adds 5 * 200 = 1000 samples: 1001 values give 1001000,
    // over the limit, while 1000 give exactly 1000000.
    ItemList[0]->SetN(200);
    std::string tooLong;
    // One line more than kMaxParameterValues.
    for (int i = 0; i <= kMaxParameterValues; ++i) tooLong += "1\n";
    struct Case {
        TParameterType source;
        std::string memo, count, fileName, message;
    };
    const Case cases[] = {
        {ptfromList, "0.511.522.5", "5", "", "Line 1 of the value list is no number: 0.511.522.5"},
        {ptautomatic, "1\n%%%%%", "5", "", "Line 2 of the value list is no number: %%%%%"},
        {ptfromList, tooLong, "5", "", "A parameter takes at most 10000 values; A would have 10001."},
        {ptautomatic, "2", "10001", "", "A parameter takes at most 10000 values; A would have 10001."},
        // With B's five values and 200 samples, 1000 values of A are as many as an item takes.
        {ptautomatic, "2", "1001", "",
         "The curves of f(X) would have 1001000 samples (samples times parameter values); an item "
         "takes at most 1000000."},
        {ptfromFile, "2", "5", "a\nb.fx1", "A file name cannot hold a line break."},
        {ptfromFile, "2", "5", "\u03A9.fx1",
         "The character \"\u03A9\" cannot be saved in a CurveWorkshop file:\r\n\u03A9.fx1"},
    };
    for (const Case& c : cases) {
        form.FormShow();
        const Lines before = State();
        messages.clear();
        PickSource(c.source);
        form.Memo1->setPlainText(QString::fromStdString(c.memo));
        form.Edit6->setText(QString::fromStdString(c.count));
        form.Edit1->setText(QString::fromStdString(c.fileName));
        form.setResult(0);
        form.ok->click();
        EXPECT_EQ(messages, Lines{c.message}) << c.memo << c.count;
        EXPECT_EQ(form.result(), 0) << c.message;
        EXPECT_EQ(State(), before) << c.message;
        // Nothing is allocated on refusal: the item still has no point lists.
        EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 0) << c.message;
    }
    // At the bound itself the values are taken.
    messages.clear();
    form.Edit6->setText("1000");
    // The name field is cleared, since the last case left a name there that cannot be saved.
    form.Edit1->clear();
    PickSource(ptautomatic);
    form.Memo1->setPlainText("2");
    form.ok->click();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(form.result(), platform::mrOk);
    // 1000 values of A times B's five give 5000 point lists.
    EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 5000);
}

TEST_F(ParameterFormTest, CancelGivesBackEveryParameterAsItWasShown) {
    const std::string file = folder.filePath("values.fx1").toStdString();
    platform::WriteTextFile(file, "5\r\n6\r\n");
    ParameterList.setParameterFileName("A", file);
    ParameterList.setParameterVorzugstype("A", ptfromFile);
    Param("A").fParameter_is_animated = true;
    ItemList[0]->isanimated = true;
    const Lines before = State();
    // The item gets ten point lists after the snapshot, so Cancel can be seen to leave their count
    // alone.
    ItemList[0]->FeldlistenListeanpassen(ItemList[0]->FeldListenListem, 10);

    form.FormShow();
    form.AnimateCheckBox->setChecked(false);
    PickSource(ptautomatic);
    form.Edit6->setText("3");
    // Picking another parameter stores the one shown, so both A and B are changed before Cancel.
    PickParameter(1);  // applies A
    form.Memo1->setPlainText("1\n2");
    PickSource(ptfromList);
    PickParameter(0);  // applies B
    ASSERT_NE(State(), before);
    form.Abbrechen->click();

    EXPECT_EQ(form.result(), platform::mrCancel);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Values("A"), (std::vector<Extended>{5, 6}));
    EXPECT_TRUE(ItemList[0]->isanimated);
    EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 10);
}

TEST_F(ParameterFormTest, SavedValueListLoadsBackLineForLine) {
    const std::string saved = folder.filePath("Liste").toStdString();
    // The save hook answers without an extension; the file is written with ".fx1" added, and
    // loading reads it back from there.
    platform::ScopedHooks hooks({
        .message =
            [this](const platform::MessageRequest& request) {
                messages.push_back(request.text);
                return 1;
            },
        .openFile = [&](auto&&...) { return std::optional<std::string>(saved + ".fx1"); },
        .saveFile = [&](auto&&...) { return std::optional<std::string>(saved); },
    });
    form.FormShow();
    form.Memo1->setPlainText("1\n2,5\nx");
    form.Speichern1->trigger();
    // Lines are written with CR LF endings and kept as typed, comma included.
    EXPECT_EQ(platform::ReadTextFile(saved + ".fx1"), "1\r\n2,5\r\nx\r\n");
    form.Memo1->clear();
    form.Laden1->trigger();
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "1\n2,5\nx");

    // A list the 8-bit file cannot hold is not written.
    form.Memo1->setPlainText("1\n\u221A2");
    // The square root sign does not fit the 8-bit file, so the save is refused with a message and
    // the earlier file stays as it was.
    form.Speichern1->trigger();
    EXPECT_EQ(messages,
              Lines{"The character \"\u221A\" cannot be saved in a CurveWorkshop file:\r\n1\n\u221A2"});
    EXPECT_EQ(platform::ReadTextFile(saved + ".fx1"), "1\r\n2,5\r\nx\r\n");
}

TEST_F(ParameterFormTest, FunctionWithoutParametersShowsAnEmptyChoice) {
    // g has no parameters: the combo box is empty, and OK still gives OK.
    CurrentFunktion = Define("g", {});
    form.FormShow();
    EXPECT_EQ(form.ComboBox1->count(), 0);
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), "");
    form.ok->click();
    EXPECT_EQ(form.result(), platform::mrOk);
}

}  // namespace
