/*
 * Checks ShowMeldung's message window: icon, first line of text, which button panel shows, and the
 * result the pressed button gives. A modal hook stands in for running the dialog, inspects it and
 * presses or types into it. Numbers without a catalogue entry show only the number, plain letters
 * answer a question, and ShowReaderError picks between a catalogue message and an exception's text
 * by ErrorNumber.
 */
#include "editor/message_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <stdexcept>
#include <string>

#include "model/globals.h"
#include "platform/hooks.h"
#include "platform/panel.h"

namespace {

// The style's standard icon rendered at 32 by 32, so the dialog's icon is compared by pixels.
QImage StyleIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
}

TEST(ShowMeldung, PicksIconTextPanelAndResult) {
    struct Case {
        std::uint8_t language;
        int n;
        std::uint8_t buttons;
        QPushButton* TMeldungsForm::*press;
        QStyle::StandardPixmap icon;
        std::string firstLine;
        int result;
    };
    // Each case gives language, message number, button set (0 OK, 1 yes/no, 2 yes/no/cancel, as
    // the panel checks below show), the button to press, icon, first line and expected result.
    const Case cases[] = {
        {1, 100, 2, &TMeldungsForm::BitBtn5, QStyle::SP_MessageBoxQuestion, "FRAGE 100        ", 7},
        {0, 9, 0, &TMeldungsForm::BitBtn1, QStyle::SP_MessageBoxCritical, "ERROR 9 ", 1},
        {0, 101, 1, &TMeldungsForm::BitBtn2, QStyle::SP_MessageBoxQuestion, "Question 101 ", 6},
        {1, 200, 0, &TMeldungsForm::BitBtn1, QStyle::SP_MessageBoxWarning, "Warnung 200 ", 1},
        {0, 303, 2, &TMeldungsForm::BitBtn6, QStyle::SP_MessageBoxInformation, "INFO 303 ", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        platform::ScopedHooks hooks({.modal = [&](QDialog& dialog) {
            auto& form = dynamic_cast<TMeldungsForm&>(dialog);
            EXPECT_EQ(form.Image1->pixmap().toImage(), StyleIcon(c.icon));
            // The prefix is one character longer than firstLine, so the line break after it is
            // checked too: "ERROR 9 " has 8 characters, and 9 are compared.
            EXPECT_EQ(form.Label1->text().toStdString().substr(0, c.firstLine.size() + 1),
                      c.firstLine + "\n");
            EXPECT_EQ(!form.pa_ok->isHidden(), c.buttons == 0);
            EXPECT_EQ(!form.Pa_yesno->isHidden(), c.buttons == 1);
            EXPECT_EQ(!form.Pa_yesnocancel->isHidden(), c.buttons == 2);
            (form.*c.press)->click();
            return form.result();
        }});
        EXPECT_EQ(ShowMeldung(c.language, c.n, c.buttons), c.result);
    }
}

// Number 999 has no entry: no icon, just the number, and the rejected window gives Cancel.
TEST(ShowMeldung, NumberWithoutEntryShowsTheNumberWithoutIcon) {
    platform::ScopedHooks hooks({.modal = [](QDialog& dialog) {
        auto& form = dynamic_cast<TMeldungsForm&>(dialog);
        EXPECT_TRUE(form.Image1->pixmap().isNull());
        EXPECT_EQ(form.Label1->text(), "999");
        form.reject();
        return form.result();
    }});
    EXPECT_EQ(ShowMeldung(0, 999, 0), platform::mrCancel);
}

// A question answers to its buttons' letters without Alt, as a keyboard user expects.
TEST(ShowMeldung, PlainLettersAnswerTheQuestion) {
    struct Case {
        std::uint8_t language;
        std::uint8_t buttons;
        char key;
        int result;  // Cancel: the letter answered nothing and the window was closed
    };
    const Case cases[] = {
        {0, 2, 'y', platform::mrYes},    {0, 2, 'n', platform::mrNo},     {0, 2, 'Y', platform::mrYes},
        {1, 2, 'j', platform::mrYes},    {1, 2, 'n', platform::mrNo},     {0, 1, 'n', platform::mrNo},
        {1, 1, 'y', platform::mrYes},    {0, 2, 'j', platform::mrCancel}, {0, 0, 'y', platform::mrCancel},
        {0, 2, 'c', platform::mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key + ", language " + std::to_string(c.language));
        // The dialog is shown and made active so the key goes where a user's would: to the focus
        // widget, or to the dialog when none has focus.
        platform::ScopedHooks hooks({.modal = [&](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QWidget* typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
            QTest::keyClick(typedInto, c.key);
            // A letter that answered nothing leaves the window open; rejecting it then makes the
            // result Cancel, as 'j' in language 0 or any key with only OK shows.
            if (dialog.isVisible()) dialog.reject();
            return dialog.result();
        }});
        EXPECT_EQ(ShowMeldung(c.language, 100, c.buttons), c.result);
    }
}

// A reader that set no number (the engine refused while the new document was drawn) must not
// show the empty message 0.
TEST(ShowReaderError, CatalogueMessageOrTheExceptionsOwnText) {
    std::string shown;
    platform::ScopedHooks hooks({.modal =
                                     [&](QDialog&) {
                                         shown = "catalogue";
                                         return 1;
                                     },
                                 .message =
                                     [&](const platform::MessageRequest& request) {
                                         shown = request.text;
                                         return 1;
                                     }});
    // With an error number set, the catalogue message is shown through the modal hook and the
    // exception's text is not used.
    ErrorNumber = 16;
    ShowReaderError(std::runtime_error("ignored"));
    EXPECT_EQ(shown, "catalogue");
    // With no number, the exception's own text is shown with a period added: "Unknown variable
    // name" becomes "Unknown variable name.".
    ErrorNumber = 0;
    ShowReaderError(std::runtime_error("Unknown variable name"));
    EXPECT_EQ(shown, "Unknown variable name.");
}

}  // namespace
