/*
 * Exercises the settings dialog against the main and preview windows the fixture provides, with x
 * -2..2, y -3..3 and angle 0..6. Clicks on the three grid groups become a grid type through
 * GridTypeOf, together with unit texts, preview factors and the edits' contents. SetGridId and
 * FormActivate mirror a type set in code back into the groups. Further tests cover the range
 * edits' checks, the view-mode group, the reference combo box and whether every text fits its
 * control in both languages.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <string>
#include <vector>

#include "editor/localization.h"
#include "model/globals.h"
#include "model/plot_item.h"
#include "platform/hooks.h"
#include "platform/radio_group.h"
#include "shell/reference_chooser.h"
#include "views/plot_window_fixture.h"

namespace {

// A user's click on item `index` of a radio group.
void Pick(platform::RadioGroup& group, int index) { group.findChildren<QRadioButton*>().at(index)->click(); }

class SettingsFormTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        SetRanges(-2, 2, -3, 3);
        form->phimin = 0;
        form->phimax = 6;
    }
    void TearDown() override {
        // PreviewFactorX and PreviewFactorY are globals that choosing polar or a test changes;
        // restoring 3 keeps later tests on the common value.
        PreviewFactorX = PreviewFactorY = 3;
        PlotWindowFixture::TearDown();
    }
    // ItemList owns the new item and the combo box gets only its address, so the returned
    // reference stays usable while ItemList holds it.
    TFktItem& AddEntry() {
        auto item = std::make_unique<TFktItem>();
        item->Darstellung = item->Item_Valid = true;
        TFktItem& added = *item;
        ItemList.Add(std::move(item));
        settings->ComboBox1->AddEntry("F", &added);
        return added;
    }
};

TEST(GridTypeOf, HorizontalAndVerticalKinds) {
    const struct Case {
        bool polar;
        int horizontal, vertical;
        TGridtype want;
    } cases[] = {
        {false, 0, 0, gtlinlin}, {false, 0, 2, gtlindb},  {false, 1, 0, gtloglin},
        {false, 1, 1, gtloglog}, {false, 2, 1, gtdblog},  {false, 2, 2, gtdbdb},
        {true, 1, 1, gtpolar},   {false, 3, 0, gtlinlin}, {false, 0, -1, gtlinlin},
    };
    // Index 0, 1 and 2 mean linear, logarithmic and dB on either axis. Polar wins over both, and
    // an index out of range, such as 3 or -1, falls back to gtlinlin.
    for (const auto& c : cases)
        EXPECT_EQ(GridTypeOf(c.polar, c.horizontal, c.vertical), c.want) << c.horizontal << c.vertical;
}

TEST_F(SettingsFormTest, ChoosingAxisKindsSetsTheGridTypeAndUnits) {
    Pick(*settings->RadioGroup4, 2);  // horizontal dB
    Pick(*settings->RadioGroup5, 1);  // vertical logarithmic
    EXPECT_EQ(settings->GetGridId(), gtdblog);
    EXPECT_EQ(XUnitText, "dB");
    EXPECT_EQ(YUnitText, "");
    // Changing axis kinds leaves the preview factor at the fixture's 3 and the range edits at the
    // view's values.
    EXPECT_EQ(PreviewFactorX, 3);
    EXPECT_EQ(settings->Edit3->text(), "-2");
    EXPECT_EQ(settings->editphimax->text(), "6");
}

TEST_F(SettingsFormTest, PolarHidesTheAxisGroupsAndPutsTheAnglesIntoTheXEdits) {
    XUnitText = YUnitText = "dB";
    Pick(*settings->RadioGroup3, 1);
    EXPECT_EQ(settings->GetGridId(), gtpolar);
    EXPECT_TRUE(settings->RadioGroup4->isHidden());
    EXPECT_TRUE(settings->RadioGroup5->isHidden());
    EXPECT_EQ(settings->Edit3->text(), "0");
    EXPECT_EQ(settings->Edit4->text(), "6");
    // Polar clears both preview factors and both unit texts set above.
    EXPECT_EQ(PreviewFactorX, 0);
    EXPECT_EQ(PreviewFactorY, 0);
    EXPECT_EQ(XUnitText, "");
    EXPECT_EQ(YUnitText, "");
    EXPECT_TRUE(preview->UpDown1->isHidden());
}

TEST_F(SettingsFormTest, GridTypeSetInCodeStaysWhateverTheGroupsShowed) {
    settings->SetGridId(gtpolar);
    // The second call must replace the first fully: afterwards the groups show cartesian,
    // logarithmic and logarithmic, indexes 0, 1 and 1.
    settings->SetGridId(gtloglog);  // as a file being read sets it
    settings->FormActivate();
    EXPECT_EQ(settings->GetGridId(), gtloglog);
    EXPECT_EQ(settings->RadioGroup3->ItemIndex(), 0);
    EXPECT_EQ(settings->RadioGroup4->ItemIndex(), 1);
    EXPECT_EQ(settings->RadioGroup5->ItemIndex(), 1);
    EXPECT_FALSE(settings->RadioGroup4->isHidden());
}

// Each grid type the groups can show, they choose again: shown from code, then clicked.
TEST_F(SettingsFormTest, TheGroupsShowAndChooseEveryGridTypeButTheOneWithoutAYAxis) {
    for (const TGridtype grid :
         {gtlinlin, gtlinlog, gtlindb, gtloglin, gtloglog, gtlogdb, gtdblin, gtdblog, gtdbdb, gtpolar}) {
        settings->SetGridId(grid);
        settings->FormActivate();
        // Overwriting the view's grid type before the click shows that RadioGroup3Click builds the
        // type from the groups alone.
        CurrentViewState().gridId = gtlinpro;
        settings->RadioGroup3Click();
        EXPECT_EQ(settings->GetGridId(), grid) << int(grid);
    }
}

// A window shown but not active, as when a document is dropped on the main window, shows
// the document's grid type at once.
TEST_F(SettingsFormTest, GridTypeSetInCodeShowsWithoutActivation) {
    const struct Case {
        TGridtype grid;
        int horizontal, vertical;
    } cases[] = {{gtloglog, 1, 1}, {gtlinlin, 0, 0}, {gtdblog, 2, 1}, {gtlindb, 0, 2}};
    for (const Case& c : cases) {
        // Without FormActivate the groups already follow the type; gtdblog, for one, shows
        // horizontal 2 and vertical 1.
        settings->SetGridId(c.grid);
        EXPECT_EQ(settings->RadioGroup3->ItemIndex(), 0) << c.grid;
        EXPECT_EQ(settings->RadioGroup4->ItemIndex(), c.horizontal) << c.grid;
        EXPECT_EQ(settings->RadioGroup5->ItemIndex(), c.vertical) << c.grid;
    }
}

// What the user typed stays while the view keeps the ranges the edits were filled from.
TEST_F(SettingsFormTest, ActivationMirrorsTheGridTypeAndTheRangesUnlessTheUserTypedSince) {
    CurrentViewState().gridId = gtlogdb;
    SetRanges(-2, 2, -4, 3);
    settings->FormActivate();
    EXPECT_EQ(settings->RadioGroup4->ItemIndex(), 1);
    EXPECT_EQ(settings->RadioGroup5->ItemIndex(), 2);
    EXPECT_EQ(settings->Edit1->text(), "-4");
    EXPECT_EQ(settings->GetGridId(), gtlogdb);

    // Text typed into Edit1 survives a second activation while the y range is unchanged; moving
    // ymin to -5 makes the next activation refill it.
    settings->Edit1->setText("99");
    settings->FormActivate();
    EXPECT_EQ(settings->Edit1->text(), "99") << "the view did not change";
    SetRanges(-2, 2, -5, 3);
    settings->FormActivate();
    EXPECT_EQ(settings->Edit1->text(), "-5") << "the view changed";
}

TEST_F(SettingsFormTest, RangeEditsRefuseWhatIsNoNumber) {
    std::vector<std::string> shown;
    platform::ScopedHooks hooks({.message = [&](const platform::MessageRequest& request) {
        shown.push_back(request.text);
        return 1;
    }});
    QLineEdit& edit = *settings->Edit4;
    edit.setText("2");
    // Enter and Exit take the edit as a parameter. Enter records its text, which Exit puts back
    // when the new text is no number.
    settings->Edit3Enter(edit);
    edit.setText("1,5");
    settings->Edit3Exit(edit);
    EXPECT_EQ(edit.text(), "1,5");
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(settings->get_options());
    // A comma counts as the decimal separator: "1,5" passes without a message and get_options
    // reads it as xmax 1.5.
    EXPECT_EQ(form->xmax, 1.5L);

    settings->Edit3Enter(edit);
    edit.setText("abc");
    settings->Edit3Exit(edit);
    // Rejection restores "1,5", the text at the last Enter, and the hook records exactly one
    // message.
    EXPECT_EQ(edit.text(), "1,5");
    EXPECT_EQ(shown, std::vector<std::string>{"This input data is wrong! Please correct."});
}

TEST_F(SettingsFormTest, LeavingAnEditWithTheKeyboardChecksIt) {
    std::vector<std::string> shown;
    platform::ScopedHooks hooks({.message = [&](const platform::MessageRequest& request) {
        shown.push_back(request.text);
        return 1;
    }});
    // The window is shown and made active so the tab-reason focus move acts as a keyboard exit
    // from editphimin.
    settings->Grid->setCurrentIndex(2);
    settings->show();
    QApplication::setActiveWindow(settings.get());
    settings->editphimin->setFocus(Qt::TabFocusReason);
    settings->editphimin->setText("1x");
    settings->editphimax->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(settings->editphimin->text(), "0");  // as the activation filled it
    EXPECT_EQ(shown.size(), 1U);
}

TEST_F(SettingsFormTest, ViewModeGroupSetsThePreviewOnAUsersClickOnly) {
    // Only a click on item 1 switches the preview to streference and shows the reference combo
    // box.
    Pick(*settings->ScaleModeRadioGroup, 1);
    EXPECT_EQ(preview->scalemode(), streference);
    EXPECT_FALSE(settings->ComboBox1->isHidden());
    preview->SetScalemode(stuser);  // mirrored without running the group's handler
    EXPECT_EQ(settings->ScaleModeRadioGroup->ItemIndex(), 0);
    EXPECT_EQ(preview->scalemode(), stuser);
}

TEST_F(SettingsFormTest, ClickingTheChosenItemAgainKeepsWhatWasTyped) {
    preview->SetScalemode(stuser);
    settings->Edit4->setText("7");
    PreviewFactorX = PreviewFactorY = 5;
    // Clicking each group's already chosen item must change nothing: neither the typed xmax nor
    // the factors of 5 may be reset.
    for (platform::RadioGroup* group :
         {settings->RadioGroup3, settings->RadioGroup4, settings->RadioGroup5, settings->ScaleModeRadioGroup})
        Pick(*group, group->ItemIndex());
    EXPECT_EQ(settings->Edit4->text(), "7");
    EXPECT_EQ(PreviewFactorX, 5);
    EXPECT_EQ(PreviewFactorY, 5);
}

TEST_F(SettingsFormTest, ApplyingTheReferenceChoice) {
    TFktItem& first = AddEntry();
    TFktItem& second = AddEntry();
    CurrentViewState().scalemode = streference;
    settings->ComboBox1->setCurrentIndex(-1);
    settings->BitBtn1Click();  // nothing chosen yet: the first entry is offered, no more
    EXPECT_EQ(settings->ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(first.Referenz);

    // With first already the reference, applying the second entry moves the flag, so only one item
    // holds it.
    first.Referenz = true;
    settings->ComboBox1->setCurrentIndex(1);
    settings->BitBtn1Click();
    EXPECT_FALSE(first.Referenz);
    EXPECT_TRUE(second.Referenz);
    EXPECT_EQ(form->xmax, 1.5L);  // the ranges were read from the edits
}

TEST_F(SettingsFormTest, ChoosingAnEntryMakesItTheCurrentReference) {
    TFktItem& first = AddEntry();
    TFktItem& second = AddEntry();
    first.Referenz = true;
    settings->ComboBox1->setCurrentIndex(1);
    // The handler is called directly; index 1 makes second the current item and the reference in
    // place of first.
    settings->ComboBox1Change();
    EXPECT_EQ(CurrentItem, &second);
    EXPECT_FALSE(first.Referenz);
    EXPECT_TRUE(second.Referenz);
    // This fixture's TearDown does not reset CurrentItem, so the test clears its pointer to the
    // entry itself.
    CurrentItem = nullptr;
}

}  // namespace

namespace {

// Every text of the dialog fits its control, in both languages.
TEST_F(SettingsFormTest, EveryLabelFitsItsTextInBothLanguages) {
    // The language is saved here and restored, with the dialog's texts, at the end, so later tests
    // see the one they started with.
    const std::uint8_t language = Language;
    for (const std::uint8_t l : {std::uint8_t{0}, std::uint8_t{1}}) {
        Language = l;
        LocalizeComponent(*settings, l);
        settings->show();
        // Each page is made current in turn because hidden widgets are skipped; processEvents lets
        // layouts settle before widths are compared.
        for (int page = 0; page < settings->Grid->count(); ++page) {
            settings->Grid->setCurrentIndex(page);
            QApplication::processEvents();
            for (const QAbstractButton* button : settings->findChildren<QAbstractButton*>()) {
                // The top bar's symbol buttons are square by design.
                if (!button->isVisible() || button->text().isEmpty() ||
                    qobject_cast<const QToolButton*>(button))
                    continue;
                // A control narrower than its size hint would cut its text.
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << int(l) << ": " << button->text().toStdString();
            }
            for (const QLabel* label : settings->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty()) continue;
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << int(l) << ": " << label->text().toStdString();
            }
            for (const QGroupBox* group : settings->findChildren<QGroupBox*>()) {
                if (!group->isVisible()) continue;
                EXPECT_GE(group->width(), group->minimumSizeHint().width())
                    << int(l) << ": " << group->title().toStdString();
                // A group wider than its page would be clipped even when its own width suffices.
                EXPECT_TRUE(group->parentWidget()->rect().contains(group->geometry()))
                    << int(l) << ": " << group->title().toStdString() << " reaches out of its page";
            }
        }
        settings->hide();
    }
    Language = language;
    LocalizeComponent(*settings, language);
}

}  // namespace
