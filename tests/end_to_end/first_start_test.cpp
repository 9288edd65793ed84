// A new user's first start: no argument, an empty user folder, a 1280 x 1024 screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "editor/functions_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/dialogs.h"
#include "plotter/plotter_form.h"
#include "program_fixture.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"

namespace {

// Fixture for a new user's first start. It also switches the interface language through the
// preferences dialog.
class FirstStartTest : public ProgramTest {
protected:
    // Chooses the language in the preferences with the keyboard, then OK.
    void ChooseLanguage(Qt::Key key) {
        // The handler answers the preferences dialog: one arrow key moves the language combo box
        // to the neighboring language, OK applies the choice, and the handler returns mrOk.
        dialogs.push_back([key](QDialog& dialog) {
            auto& prefs = dynamic_cast<TPrefForm&>(dialog);
            prefs.show();
            QTest::keyClick(prefs.ComboBox1, key);
            QTest::mouseClick(prefs.ok_btn, Qt::LeftButton);
            prefs.hide();
            return int(platform::mrOk);
        });
        Main().Preferences1->trigger();
        Settle();
        // An empty queue shows that the handler ran, and so that the dialog actually opened.
        EXPECT_TRUE(dialogs.empty()) << "the preferences never opened";
    }

    struct Caption {
        const char* component;
        // The text is read through a function at check time, so the same table serves both before
        // and after a language change.
        std::function<QString()> text;
        const char* english;
        const char* german;
    };
    std::vector<Caption> Captions() const {
        const auto& w = *program.windows;
        return {
            {"main window's File menu", [&w] { return w.mainForm->Datei1->title(); }, "&File", "&Datei"},
            {"New", [&w] { return w.mainForm->Neu1->text(); }, "&New", "&Neu"},
            {"Preferences", [&w] { return w.mainForm->Preferences1->text(); }, "&Preferences",
             "&Voreinstellungen"},
            {"function editor", [&w] { return w.functionsForm->windowTitle(); },
             "CurveWorkshop Functions Window", "CurveWorkshop Funktionsfenster"},
            {"Redraw", [&w] { return w.functionsForm->BitBtn1->text(); }, "&Redraw", "&Neu zeichnen"},
            {"grid settings", [&w] { return w.settingsForm->windowTitle(); }, "Settings", "Einstellungen"},
            {"preferences", [&w] { return w.prefForm->windowTitle(); }, "Preferences Window",
             "Fenster Voreinstellungen"},
            {"preview", [&w] { return w.previewForm->windowTitle(); }, "Preview", "Vorschau"},
            {"legend's Save as Table", [&w] { return w.legendeForm->SavetoFile1->text(); }, "Save as Table",
             "Als Tabelle speichern"},
            {"About", [&w] { return w.mainForm->About1->text(); }, "&About", "&Info"},
            {"legend", [&w] { return w.legendeForm->windowTitle(); }, "Legend", "Legende"},
            {"function information", [&w] { return w.functionInfoForm->windowTitle(); }, "Function Info",
             "Funktionsinfo"},
        };
    }
    // Each caption must equal the entry for the chosen language. The component name is streamed so
    // a failure says which caption it was.
    void ExpectCaptions(bool german) const {
        for (const Caption& c : Captions())
            EXPECT_EQ(c.text().toStdString(), german ? c.german : c.english) << c.component;
    }
};

TEST_F(FirstStartTest, OpensTheStartDocumentWithTheConfigurationForTheScreen) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(ProgramFolder, InstallFolder());
    EXPECT_EQ(UserDataFolder, UserFolder());
    EXPECT_EQ(CurrentFileName, InstallFolder() + "start.fx");
    // The configuration's name is chosen by the screen size, here 1280 x 1024.
    EXPECT_EQ(ConfigFileName, "config1280x1024.cwf");
    // The configuration is copied into the user folder on first start.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(UserFolder() + "config1280x1024.cwf")));

    const auto& w = *program.windows;
    EXPECT_TRUE(w.mainForm->isVisible());
    // The title is the program name, eight spaces, then the open file's name.
    EXPECT_EQ(w.mainForm->windowTitle().toStdString(), "CurveWorkshop        " + CurrentFileName);
    // The editor's list holds one line per function.
    EXPECT_EQ(w.functionsForm->Auswahlliste->count(), FunctionList.Count());
    ASSERT_GT(ItemList.Count(), 0);
    // Each shown explicit item of the start document is drawn where its first sample lies.
    int drawn = 0;
    for (int i = 0; i < ItemList.Count(); ++i) {
        TFktItem& item = *ItemList[i];
        // Only shown explicit items with at least one sample list are checked.
        if (!item.Darstellung || item.fkttyp() != fty || item.FeldListenListem.Count() == 0) continue;
        const PointList& samples = item.FeldListenListem[0];
        // Inside the frame: its lines may cover the ends of a curve.
        for (int k = samples.Count() / 8; k < samples.Count(); k += std::max(1, samples.Count() / 4)) {
            if (!samples[k].Point_valid) continue;
            EXPECT_TRUE(ShowsColorAt(*w.mainForm, item.Color, samples[k].x, samples[k].y))
                << "item " << i << " at x = " << double(samples[k].x);
        }
        ++drawn;
    }
    EXPECT_GT(drawn, 0);
}

// The program's own icon on the application and its windows; installed for the desktop's
// menus with an entry that starts the program.
TEST_F(FirstStartTest, TheProgramCarriesItsIconAndIsListedInTheDesktopsMenus) {
    ASSERT_TRUE(Start());
    const QIcon icon = QGuiApplication::windowIcon();
    // Every listed size must be available in the application icon.
    for (const int size : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    // Only visible top-level windows must carry an icon.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        EXPECT_FALSE(window->windowIcon().isNull()) << window->windowTitle().toStdString();
    }

    const QString share = QString(CW_INSTALL_PREFIX) + "/share/";
    QFile entry(share + "applications/curveworkshop.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    // Lines are compared whole, so each desktop entry line must appear exactly as written.
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    for (const char* line :
         {"[Desktop Entry]", "Type=Application", "Exec=curveworkshop %F", "Icon=curveworkshop"})
        EXPECT_TRUE(lines.contains(line)) << line;
    for (const char* size : {"16x16", "48x48", "256x256"})
        EXPECT_TRUE(QFileInfo::exists(share + "icons/hicolor/" + size + "/apps/curveworkshop.png")) << size;
    EXPECT_TRUE(QFileInfo::exists(share + "icons/hicolor/scalable/apps/curveworkshop.svg"));
}

TEST_F(FirstStartTest, EveryWindowSpeaksEnglishThenGermanAndBack) {
    ASSERT_TRUE(Start());
    ExpectCaptions(false);
    // The Down key moves the combo box to German (index 1), and Up moves it back to English (0).
    ChooseLanguage(Qt::Key_Down);
    EXPECT_EQ(Language, 1);
    ExpectCaptions(true);
    ChooseLanguage(Qt::Key_Up);
    EXPECT_EQ(Language, 0);
    ExpectCaptions(false);
}

// The captions of a window's own controls (not of the windows it owns), its menu bar's
// included: the ones Alt and a letter reach.
std::vector<QString> ControlCaptions(QWidget& window) {
    std::vector<QString> captions;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // This skips controls that belong to other windows this one owns.
        if (control->window() != &window) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            captions.push_back(button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            captions.push_back(group->title());
        } else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy()) {
            captions.push_back(label->text());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
            for (int page = 0; page < tabs->count(); ++page) captions.push_back(tabs->tabText(page));
        } else if (auto* bar = qobject_cast<QMenuBar*>(control)) {
            for (const QAction* item : bar->actions()) captions.push_back(item->text());
        }
    }
    return captions;
}

// In either language each access key stands once in a menu and once in a window, so Alt and
// the letter always reach one item or control.
TEST_F(FirstStartTest, NoAccessKeyRepeatsWithinAMenuOrAWindow) {
    ASSERT_TRUE(Start());
    // Up leaves the first start's English in place; Down then switches to German.
    for (const Qt::Key language : {Qt::Key_Up, Qt::Key_Down}) {  // English, then German
        ChooseLanguage(language);
        for (QWidget* widget : QApplication::allWidgets()) {
            std::vector<QString> captions;
            // A menu is checked by its items. The else-if stops it from also being checked as a
            // window.
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                for (const QAction* item : menu->actions()) captions.push_back(item->text());
            } else if (widget->isWindow()) {
                captions = ControlCaptions(*widget);
            }
            std::map<int, QString> keys;
            for (const QString& caption : captions) {
                // mnemonic gives the key that the & in a caption marks, or an empty key if the
                // caption has none.
                const QKeySequence key = QKeySequence::mnemonic(caption);
                if (key.isEmpty()) continue;
                // emplace refuses a key that is already present and returns the entry holding it,
                // so both clashing captions can be named.
                const auto [other, added] = keys.emplace(key[0].toCombined(), caption);
                EXPECT_TRUE(added) << caption.toStdString() << " and " << other->second.toStdString()
                                   << " in " << widget->windowTitle().toStdString() << ", language "
                                   << int(Language);
            }
        }
    }
}

// Qt's own dialogs and buttons speak the interface's language too.
TEST_F(FirstStartTest, TheFontDialogSpeaksTheInterfacesLanguage) {
    ASSERT_TRUE(Start());
    platform::Hooks hooks = platform::TestHooks();
    // With the test's font hook cleared, PromptFont opens the desktop's real font dialog.
    hooks.chooseFont = nullptr;  // the desktop's font dialog
    const platform::ScopedHooks realDialog(hooks);
    const auto title = [] {
        QString shown;
        // A zero-delay timer fires inside the modal dialog's own event loop. It reads the dialog's
        // title and closes it; without it, PromptFont would block.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown = dialog->windowTitle();
                dialog->close();
            }
        });
        platform::PromptFont({.Name = "Arial", .Size = 8});
        return shown.toStdString();
    };
    EXPECT_EQ(title(), "Select Font");
    ChooseLanguage(Qt::Key_Down);
    EXPECT_EQ(title(), "Schriftart auswählen");
    ChooseLanguage(Qt::Key_Up);
    EXPECT_EQ(title(), "Select Font");
}

TEST_F(FirstStartTest, EachWindowMenuItemShowsItsWindow) {
    ASSERT_TRUE(Start());
    const auto& w = *program.windows;
    const struct {
        QAction* item;
        QWidget* window;
    } cases[] = {
        {w.mainForm->Funktion1, w.functionsForm.get()},   {w.mainForm->Settings1, w.settingsForm.get()},
        {w.mainForm->ZoomPosition1, w.previewForm.get()}, {w.mainForm->Dependencies1, w.treeviewForm.get()},
        {w.mainForm->Plotter1, w.plotterForm.get()},
    };
    for (const auto& c : cases) {
        // The window is hidden first, so only the menu item can make it visible.
        c.window->hide();
        c.item->trigger();
        Settle();
        EXPECT_TRUE(c.window->isVisible()) << c.item->text().toStdString();
    }
    // The dependency tree holds the start document's functions.
    QTreeWidget& tree = *w.treeviewForm->treeview1;
    ASSERT_GT(tree.topLevelItemCount(), 0);
    // F3 must appear somewhere in the tree, at any depth.
    EXPECT_TRUE(!tree.findItems("F3", Qt::MatchStartsWith | Qt::MatchRecursive).isEmpty());
}

TEST_F(FirstStartTest, TheNextStartReadsTheCopiedConfiguration) {
    ASSERT_TRUE(Start());
    // Dropping the windows and the configuration name makes the second Start a fresh start on a
    // 1920 x 1080 screen.
    program.windows.reset();
    ConfigFileName.clear();
    screen = QSize(1920, 1080);
    ASSERT_TRUE(Start());
    // The copy in the user folder is not con0.cwf, so the screen still decides.
    EXPECT_EQ(ConfigFileName, "config1680x1050.cwf");
    EXPECT_TRUE(shown.empty());
}

TEST_F(FirstStartTest, AWrongCommandLineEndsBeforeAnyWindow) {
    // The "-h" argument makes Start fail with exactly one message.
    EXPECT_FALSE(Start({"-h"}));
    ASSERT_EQ(shown.size(), 1u);
    // The message begins with the 9-character prefix "INFO 302 ".
    EXPECT_EQ(shown[0].substr(0, 9), "INFO 302 ");
    // No main form was created.
    EXPECT_EQ(MainForm, nullptr);
}

}  // namespace
