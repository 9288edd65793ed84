#pragma once

#include <QDialog>
#include <cstdint>
#include <exception>
#include <string>

class QKeyEvent;
class QLabel;
class QPushButton;
namespace platform {
class Panel;
}

// The modal message window of the catalogue: type icon, message text and one of three
// button panels. Made, shown and freed by ShowMeldung.
class TMeldungsForm : public QDialog {
    Q_OBJECT

public:
    explicit TMeldungsForm(QWidget* parent = nullptr);

    QLabel* Image1;  // the icon of the message's kind (error, warning, question)
    QLabel* Image2;  // the program's icon
    QLabel* Label1;  // the message text
    platform::Panel* pa_ok;
    QPushButton* BitBtn1;  // "OK"
    platform::Panel* Pa_yesno;
    QPushButton* BitBtn2;  // "&Yes" of Yes/No
    QPushButton* BitBtn3;  // "&No" of Yes/No
    platform::Panel* Pa_yesnocancel;
    QPushButton* BitBtn4;  // "&Yes" of Yes/No/Cancel
    QPushButton* BitBtn5;  // "&No" of Yes/No/Cancel
    QPushButton* BitBtn6;  // "Cancel" of Yes/No/Cancel

    // Closing the window without a button answers Cancel, as a modal window does here.
    void reject() override;
    // The interface language, for the letters that answer without Alt.
    void SetLanguage(std::uint8_t language) { language_ = language; }

protected:
    // A shown button's underlined letter answers without Alt too, and in German "j" answers Yes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::uint8_t language_ = 0;
};

// The button sets of the message window.
inline constexpr std::uint8_t kButtonsOk = 0;
inline constexpr std::uint8_t kButtonsYesNo = 1;
inline constexpr std::uint8_t kButtonsYesNoCancel = 2;

// Shows catalogue message n in language (1 German, else English) with one of the button
// sets; returns the modal result (OK 1, Yes 6, No 7, Cancel 2).
int ShowMeldung(std::uint8_t language, int n, std::uint8_t buttons);

// Shows a catalogue text, its type code first, as ShowMeldung shows message n's.
int ShowCatalogText(std::uint8_t language, const std::string& text, std::uint8_t buttons);

// What the message window shows of a catalogue text: all but its type code.
std::string MessageBody(const std::string& text);

// What a file reader's caller shows when the reader raised: catalogue message ErrorNumber, or,
// where the reader set none (the engine refused while the new document was recalculated), the
// exception's own text as the default error handler shows it.
void ShowReaderError(const std::exception& error);

// What a file reader's caller shows when the reader succeeded yet left a message for the user
// (a function file whose checksum differs): catalogue message ErrorNumber, which it clears.
void ShowPendingReaderMessage();
