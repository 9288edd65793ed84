/*
 * Builds and runs the modal message window for catalogue texts. A catalogue text may begin with a
 * five-digit type code whose first digit picks the icon; MessageBody strips the code, and what
 * remains becomes the label text. ShowMeldung loads message n and hands it to ShowCatalogText.
 * ShowCatalogText fills a fresh TMeldungsForm, localizes it, shows the button panel that matches
 * the buttons argument and returns the modal result. keyPressEvent lets a shown button's
 * underlined letter answer without Alt.
 */
#include "editor/message_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "editor/localization.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/panel.h"

namespace {

constexpr int kIconSize = 32;
// Only the first digit of the code is read, for the icon, but all five are stripped from the text
// shown.
constexpr std::size_t kTypeCodeLength = 5;

QPixmap StandardIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which).pixmap(kIconSize, kIconSize);
}

// The type code's first digit: 0 warning, 1 error, 2 information, 3 question.
QPixmap TypeIcon(char digit) {
    switch (digit) {
        case '0':
            return StandardIcon(QStyle::SP_MessageBoxWarning);
        case '1':
            return StandardIcon(QStyle::SP_MessageBoxCritical);
        case '2':
            return StandardIcon(QStyle::SP_MessageBoxInformation);
        case '3':
            return StandardIcon(QStyle::SP_MessageBoxQuestion);
        default:
            // Any other first digit leaves the type icon empty.
            return {};
    }
}

QLabel* MakeImage(QWidget* parent, int x, int y) {
    auto* image = new QLabel(parent);
    image->setGeometry(x, y, kIconSize, kIconSize);
    image->setScaledContents(true);
    return image;
}

// The letters that press the button: its underlined one, and for Yes in German also the "j"
// of "Ja", which a German user reaches for.
QString AnswerLetters(const QPushButton& button, std::uint8_t language) {
    QString letters;
    const QString caption = button.text();
    const qsizetype mark = caption.indexOf('&');
    // The letter after '&' is the caption's mnemonic, taken lower-case. A caption with no '&', or
    // one ending in '&', gives no letters, so such a button answers no plain key.
    if (mark >= 0 && mark + 1 < caption.size()) letters += caption[mark + 1].toLower();
    // In German "j" and "y" both answer Yes, whichever caption the button shows.
    if (language == 1 && letters == "y") letters += 'j';
    // Traced: a caption "&Ja" gives "j" and this line adds "y", so either key answers. "&Yes"
    // gives "yj" from the line above, so this test then fails.
    if (language == 1 && letters == "j") letters += 'y';
    return letters;
}

platform::Panel* MakeButtonPanel(QWidget* parent) {
    auto* panel = new platform::Panel(parent);
    panel->setFrameStyle(QFrame::NoFrame);
    // All three panels share this rectangle along the bottom of the 469 by 169 window;
    // ShowCatalogText shows at most one of them.
    panel->setGeometry(0, 128, 469, 41);
    return panel;
}

QPushButton* MakeButton(TMeldungsForm* form, platform::Panel* panel, int x, const char* caption,
                        QStyle::StandardPixmap glyph, int result) {
    auto* button = new QPushButton(QIcon(StandardIcon(glyph)), QString::fromUtf8(caption), panel);
    button->setGeometry(x, 8, 75, 25);
    // Clicking ends the modal loop with this button's result, which ShowCatalogText then returns.
    QObject::connect(button, &QPushButton::clicked, form, [form, result] { form->done(result); });
    return button;
}

bool HasTypeCode(const std::string& text) {
    // The size check comes first, so a text shorter than the code is never read past its end. "12"
    // or "1234x" has no code and is shown whole.
    return text.size() >= kTypeCodeLength && std::all_of(text.begin(), text.begin() + kTypeCodeLength,
                                                         [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TMeldungsForm::TMeldungsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(469, 169);
    setWindowTitle(QString());
    Image1 = MakeImage(this, 16, 8);
    Image2 = MakeImage(this, 16, 52);
    // The lower image shows the application icon, whatever the message type.
    Image2->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    Label1 = new QLabel(this);
    Label1->setGeometry(60, 8, 393, 117);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(true);
    Label1->setFont(font);

    using platform::mrCancel, platform::mrNo, platform::mrOk, platform::mrYes;
    pa_ok = MakeButtonPanel(this);
    BitBtn1 = MakeButton(this, pa_ok, 197, "OK", QStyle::SP_DialogOkButton, mrOk);
    // Only OK is made a default button; the Yes/No panels set none.
    BitBtn1->setDefault(true);
    Pa_yesno = MakeButtonPanel(this);
    // The x positions centre the buttons in the 469-wide window. 154 and 240 are 86 pixels apart,
    // as are 111, 197 and 283 for three buttons.
    BitBtn2 = MakeButton(this, Pa_yesno, 154, "&Yes", QStyle::SP_DialogYesButton, mrYes);
    BitBtn3 = MakeButton(this, Pa_yesno, 240, "&No", QStyle::SP_DialogNoButton, mrNo);
    Pa_yesnocancel = MakeButtonPanel(this);
    BitBtn4 = MakeButton(this, Pa_yesnocancel, 111, "&Yes", QStyle::SP_DialogYesButton, mrYes);
    BitBtn5 = MakeButton(this, Pa_yesnocancel, 197, "&No", QStyle::SP_DialogNoButton, mrNo);
    BitBtn6 = MakeButton(this, Pa_yesnocancel, 283, "Cancel", QStyle::SP_DialogCancelButton, mrCancel);
}

// Escape and the window's close button both end with mrCancel, even when only OK or Yes/No is
// shown.
void TMeldungsForm::reject() { done(platform::mrCancel); }

std::string MessageBody(const std::string& text) {
    // Example: "20001Saved." gives "Saved."; a text without the code comes back unchanged.
    return HasTypeCode(text) ? text.substr(kTypeCodeLength) : text;
}

void TMeldungsForm::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text().toLower();
    // Only a single character, with no modifier but Shift, is matched; Alt combinations and keys
    // such as Enter go on to QDialog.
    if (typed.size() == 1 && (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            // Buttons on the hidden panels are skipped, so "n" clicks the No of whichever panel is
            // shown. Letters are read from the caption when the key arrives, so localized captions
            // count.
            if (!button->isVisibleTo(this)) continue;
            if (AnswerLetters(*button, language_).contains(typed[0])) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

int ShowMeldung(std::uint8_t language, int n, std::uint8_t buttons) {
    const std::string text = LoadCatalogString(CatalogBase(language) + n);
    // No caller passes a number without a text; show at least which message was meant.
    return ShowCatalogText(language, text.empty() ? std::to_string(n) : text, buttons);
}

int ShowCatalogText(std::uint8_t language, const std::string& text, std::uint8_t buttons) {
    TMeldungsForm form;
    // The type code is checked on the raw text, before MessageBody strips it.
    if (HasTypeCode(text)) form.Image1->setPixmap(TypeIcon(text[0]));
    form.Label1->setText(QString::fromStdString(MessageBody(text)));
    // The language must be set before keys arrive; any value other than 1 leaves the j/y pairing
    // off.
    form.SetLanguage(language);
    LocalizeComponent(form, language);
    // A buttons value other than the three constants shows no panel. The window then ends only
    // through Escape or closing, with mrCancel.
    form.pa_ok->setVisible(buttons == kButtonsOk);
    form.Pa_yesno->setVisible(buttons == kButtonsYesNo);
    form.Pa_yesnocancel->setVisible(buttons == kButtonsYesNoCancel);
    // The form lives on the stack, so it is freed when this returns the modal result.
    return platform::ExecModal(form);
}

void ShowReaderError(const std::exception& error) {
    // ErrorNumber and Language are globals. A nonzero ErrorNumber wins over the exception's own
    // text, and this function leaves ErrorNumber as it is.
    if (ErrorNumber != 0) {
        ShowMeldung(Language, ErrorNumber, kButtonsOk);
    } else {
        platform::ShowException(error);
    }
}

void ShowPendingReaderMessage() {
    if (ErrorNumber == 0) return;
    ShowMeldung(Language, ErrorNumber, kButtonsOk);
    // Cleared after showing, so a second call shows nothing until a reader sets a new number.
    ErrorNumber = 0;
}
