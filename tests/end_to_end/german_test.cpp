// In German the program speaks German throughout: every window, opened as the user opens it,
// shows none of the program's English texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editor/animate_form.h"
#include "editor/functions_form.h"
#include "editor/localization.h"
#include "editor/message_window.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "plotter/plotter_form.h"
#include "plotter/plotter_settings_form.h"
#include "program_fixture.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"

namespace {

// CatalogueTexts reads each language's entries base+0 through base+999, 1000 numbers per language.
constexpr int kLastCatalogueNumber = 999;

// Drops every '&' accelerator sign and the outer white space, so "&File " and "File" count as the
// same text.
QString Plain(QString text) { return text.remove('&').trimmed(); }

// The texts of every catalogue entry in one language, whole and line by line.
std::set<QString> CatalogueTexts(int base) {
    std::set<QString> texts;
    for (int n = 0; n <= kLastCatalogueNumber; ++n) {
        const QString text = QString::fromStdString(LoadCatalogString(base + n));
        // Numbers without an entry give an empty text and are skipped.
        if (text.isEmpty()) continue;
        texts.insert(Plain(text));
        // Each entry is kept whole and line by line, so a label showing one line of a longer text
        // still matches; "A\nB" adds "A\nB", "A" and "B".
        for (const QString& line : text.split('\n')) texts.insert(Plain(line));
    }
    return texts;
}

// The captions the windows' sources write: quoted texts of words, at least one of them in
// small letters.
std::set<QString> SourceCaptions() {
    // The program's sources lie two folders above the fixtures folder named at compile time.
    const QString root = QDir(CW_FIXTURES "/../..").absolutePath();
    // A quoted text that starts with a letter or '&' and goes on only with letters, spaces and & .
    // : / ( ) ' -; "Stay on top" matches, a text with a digit or '%' does not.
    static const QRegularExpression quoted(R"re("([A-Za-z&][A-Za-z &.:/()'-]*)")re");
    // Three small letters in a row, so codes such as "OK" or "X" are not taken as captions.
    static const QRegularExpression word("[a-z]{3}");
    std::set<QString> captions;
    for (const char* folder : {"editor", "shell", "plotter", "views"}) {
        QDirIterator files(root + "/" + folder, {"*.cpp"}, QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
                // Only lines that start with #include or // are skipped; a comment after code on
                // the same line is still read.
                if (line.trimmed().startsWith("#include") || line.trimmed().startsWith("//")) continue;
                for (auto match = quoted.globalMatch(line); match.hasNext();) {
                    const QString text = Plain(match.next().captured(1));
                    if (text.contains(word)) captions.insert(text);
                }
            }
        }
    }
    return captions;
}

// The program's own English texts that German does not share: the catalogue's English
// entries and the captions of the sources.
std::set<QString> EnglishOnlyTexts() {
    const std::set<QString> german = CatalogueTexts(kGermanCatalogBase);
    std::set<QString> english = CatalogueTexts(kEnglishCatalogBase);
    english.merge(SourceCaptions());
    std::set<QString> only;
    for (const QString& text : english)
        if (!text.isEmpty() && german.count(text) == 0) only.insert(text);
    return only;
}

// Every text a user reads on the window: its title, its controls' captions, hints and
// choices, its menus.
std::vector<QString> ReadableTexts(QWidget& window) {
    std::vector<QString> texts{window.windowTitle(), window.toolTip()};
    const auto menu = [&texts](const QMenu& m) {
        texts.push_back(m.title());
        for (const QAction* item : m.actions()) texts.push_back(item->text());
    };
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Popup menus are read before the window check because a QMenu is a window of its own, so
        // control->window() would not be this form.
        if (auto* popup = qobject_cast<QMenu*>(control)) {
            menu(*popup);
            continue;
        }
        // Skips controls of other top-level windows, such as dialogs parented to this form, so
        // each window's texts are named after the window they appear in.
        if (control->window() != &window) continue;
        texts.push_back(control->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(control)) texts.push_back(button->text());
        if (auto* label = qobject_cast<QLabel*>(control)) texts.push_back(label->text());
        if (auto* group = qobject_cast<QGroupBox*>(control)) texts.push_back(group->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(control))
            for (int page = 0; page < tabs->count(); ++page) texts.push_back(tabs->tabText(page));
        if (auto* combo = qobject_cast<QComboBox*>(control))
            for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i));
        if (auto* bar = qobject_cast<QMenuBar*>(control))
            for (const QAction* item : bar->actions()) {
                texts.push_back(item->text());
                if (item->menu()) menu(*item->menu());
            }
    }
    return texts;
}

class GermanTest : public ProgramTest {
protected:
    // Language is changed after Start and every form is localized again, before any test opens or
    // reads a window.
    void SetUp() override {
        ASSERT_TRUE(Start());
        Language = 1;
        LocalizeAllForms();
    }
    // Notes the window's English texts, with the window's title. Web addresses are no
    // English, and a language chooser names each language in itself.
    void Read(QWidget& window, const std::string& opened) {
        // Compares after Plain, so accelerators and spacing cannot hide a match; each hit records
        // the text and the window it was found in.
        for (const QString& text : ReadableTexts(window))
            if (english.count(Plain(text)) != 0 && !text.contains("://") && text != "English" &&
                text != "Deutsch")
                found.push_back("\"" + Plain(text).toStdString() + "\" in " + opened);
    }
    // A modal window, read when its command opens it.
    void ReadWhenOpened(const std::string& opened, const std::function<void()>& command) {
        bool read = false;
        platform::Hooks hooks = platform::TestHooks();
        // The modal window is read while it is open, then answered with Cancel so the command
        // returns to the test.
        hooks.modal = [this, opened, &read](QDialog& dialog) {
            Read(dialog, opened);
            read = true;
            return int(platform::mrCancel);
        };
        // The hooks apply while the reading object lives, that is, only during this command.
        const platform::ScopedHooks reading(hooks);
        command();
        Settle();
        // A command that opens no modal window fails here rather than passing unread.
        EXPECT_TRUE(read) << opened << " never opened";
    }
    const std::set<QString> english = EnglishOnlyTexts();
    std::vector<std::string> found;
};

TEST_F(GermanTest, EveryWindowShowsNoneOfTheProgramsEnglishTexts) {
    // Guards against an empty or broken set passing the test: the set must be large and must hold
    // a caption known to be in the sources.
    ASSERT_GT(english.size(), 100u);
    ASSERT_EQ(english.count("Stay on top"), 1u) << "the sources' captions are not read";
    const TProgramWindows& w = *program.windows;
    const struct {
        const char* window;
        std::function<void()> open;
        QWidget* form;
    } shown[] = {
        {"main window", [] {}, w.mainForm.get()},
        {"function editor", [this] { Main().Funktion1->trigger(); }, w.functionsForm.get()},
        {"grid settings", [this] { Main().Settings1->trigger(); }, w.settingsForm.get()},
        {"preview", [this] { Main().ZoomPosition1->trigger(); }, w.previewForm.get()},
        {"dependencies", [this] { Main().Dependencies1->trigger(); }, w.treeviewForm.get()},
        {"legend", [this] { Main().Graphs2->trigger(); }, w.legendeForm.get()},
        {"plotter", [this] { Main().Plotter1->trigger(); }, w.plotterForm.get()},
        {"plotter settings", [&w] { w.plotterForm->Button1->click(); }, w.plotterSettingsForm.get()},
        {"function info",
         [&w] {
             // The function info window shows CurrentItem, so the first item is chosen before the
             // legend's command opens it.
             CurrentItem = ItemList[0].get();
             w.legendeForm->Funktionsinfo1->trigger();
         },
         w.functionInfoForm.get()},
        {"animation", [&w] { w.animateForm->show(); }, w.animateForm.get()},
    };
    for (const auto& window : shown) {
        window.open();
        Settle();
        // A window that never opened would be read with nothing to find, so its visibility is
        // checked first.
        EXPECT_TRUE(window.form->isVisible()) << window.window;
        Read(*window.form, window.window);
    }
    // The curve style and parameter windows show CurrentItem too.
    CurrentItem = ItemList[0].get();
    ReadWhenOpened("curve style", [&w] { platform::ExecModal(*w.stylesForm); });
    ReadWhenOpened("parameters", [&w] { platform::ExecModal(*w.parameterForm); });
    ReadWhenOpened("preferences", [this] { Main().Preferences1->trigger(); });
    ReadWhenOpened("about box", [this] { Main().About1->trigger(); });
    ReadWhenOpened("port settings", [&w] { w.plotterForm->Plottersettings->click(); });
    // A message box composed by ShowMeldung, with Yes, No and Cancel buttons, is read as well.
    ReadWhenOpened("question", [] { ShowMeldung(Language, 103, kButtonsYesNoCancel); });
    // The findings are reported together, so one run lists every English text in every window.
    for (const std::string& text : found) ADD_FAILURE() << text;
}

// The refusals the program composes itself read in German too.
TEST_F(GermanTest, ComposedRefusalsAreGerman) {
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"F9(X)=", "Syntaxfehler: \r\nF9(X)=\r\nHinter \"=\" steht kein Term."},
    };
    for (const auto& c : cases) {
        // Emptied before each case; only the first message shown is compared.
        shown.clear();
        TypeDefinition(c.input);
        ASSERT_FALSE(shown.empty()) << c.input;
        EXPECT_EQ(shown.front(), c.message) << c.input;
    }
}

}  // namespace
