// The windows as a user meets them: where they stand, whether they stay on top, what they
// repaint, and that the main window is always there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>

#include "editor/animate_form.h"
#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "editor/item_drop.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/text_file.h"
#include "platform/window_frame.h"
#include "plotter/plotter_form.h"
#include "plotter/plotter_settings_form.h"
#include "program_fixture.h"
#include "shell/config_file.h"
#include "shell/default_layout.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/reference_chooser.h"
#include "shell/settings_form.h"

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // The counter only watches; its filter is installed on the widget passed in and stays for the
    // counter's life.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    // Returns false so each event still reaches the widget; the counter only adds one per paint.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

class WindowsTest : public ProgramTest {
protected:
    // A configuration for this screen with every window shown and its stay-on-top flag set.
    std::string WriteConfiguration(const std::string& name,
                                   const std::function<void(TConfiguration&)>& change) {
        // Starts from the default layout for the fixture's screen size, lets the caller change it,
        // writes it into the home folder and returns its path.
        TConfiguration c = DefaultLayout(screen.width(), screen.height());
        change(c);
        const std::string path = InHome(name);
        platform::SaveToFile(ConfigurationLines(c), path);
        return path;
    }
    // Presses the preferences' buttons, as the user does, when the dialog opens.
    void OpenPreferencesAndPress(std::vector<QPushButton * TPrefForm::*> buttons) {
        // The handler shows the dialog, clicks the buttons in the order given (e.g. Save before
        // OK) and answers OK. An empty queue afterwards shows that the dialog did open and used
        // the handler.
        dialogs.push_back([buttons](QDialog& dialog) {
            auto& prefs = dynamic_cast<TPrefForm&>(dialog);
            prefs.show();
            for (QPushButton* TPrefForm::*button : buttons) QTest::mouseClick(prefs.*button, Qt::LeftButton);
            prefs.hide();
            return int(platform::mrOk);
        });
        Main().Preferences1->trigger();
        Settle();
        EXPECT_TRUE(dialogs.empty()) << "the preferences never opened";
    }
};

TEST_F(WindowsTest, StayOnTopFollowsTheConfigurationAtStartAfterADropAndAfterOk) {
    const std::string path = WriteConfiguration("ontop.cwf", [](TConfiguration& c) {
        // Five windows are marked down and visible. Main grid 4 marks that this file was read, not
        // the default layout.
        for (TWindowLayout* window : {&c.preview, &c.legend, &c.editor, &c.settings, &c.tree}) {
            window->down = true;
            window->visible = true;
        }
        c.mainLook.lb_MainGrid = 4;
    });
    ASSERT_TRUE(Start({path}));
    const auto& w = *program.windows;
    // For each window this checks both the button state and the window flag, and that the window
    // is shown. A failure names the moment it was checked.
    auto expectOnTop = [&](const char* when) {
        // The preview and the function editor start as ordinary windows whatever the file says.
        const struct {
            const char* window;
            const QWidget* form;
            bool onTop;
        } cases[] = {{"legend", w.legendeForm.get(), true},
                     {"grid settings", w.settingsForm.get(), true},
                     {"dependency tree", w.treeviewForm.get(), true},
                     {"preview", w.previewForm.get(), false},
                     {"function editor", w.functionsForm.get(), false}};
        for (const auto& c : cases) {
            EXPECT_EQ(OnTopPressed(c.form), c.onTop) << c.window << " " << when;
            EXPECT_EQ(c.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop)
                << c.window << " " << when;
            EXPECT_TRUE(c.form->isVisible()) << c.window << " " << when;
        }
    };
    expectOnTop("after the start");

    // The dialog's width edits as an earlier showing left them: the file's widths still win.
    w.prefForm->Edit11->setText("1");
    // Dropping the same file must bring back the same states without any message.
    Main().DropFiles({path});
    Settle();
    expectOnTop("after a dropped configuration");
    EXPECT_EQ(Main().lb_MainGrid, 4);
    EXPECT_TRUE(shown.empty()) << shown.front();

    // OK in the preferences must keep the stay-on-top states too.
    OpenPreferencesAndPress({&TPrefForm::ok_btn});
    expectOnTop("after the preferences' OK");
}

TEST_F(WindowsTest, EveryOtherWindowBelongsToTheMainWindowAndStaysAWindow) {
    ASSERT_TRUE(Start());
    // Belonging to it keeps them in front of it where they overlap it, as tool windows do.
    const auto& w = *program.windows;
    // Each of the twelve windows listed has the main window as its parent, yet stays a top-level
    // window rather than a child drawn inside it.
    for (const QWidget* window : std::initializer_list<const QWidget*>{
             w.functionInfoForm.get(), w.prefForm.get(), w.settingsForm.get(), w.stylesForm.get(),
             w.parameterForm.get(), w.functionsForm.get(), w.previewForm.get(), w.treeviewForm.get(),
             w.legendeForm.get(), w.plotterSettingsForm.get(), w.plotterForm.get(), w.animateForm.get()}) {
        EXPECT_EQ(window->parentWidget(), &Main()) << window->windowTitle().toStdString();
        EXPECT_TRUE(window->isWindow()) << window->windowTitle().toStdString();
    }
}

TEST_F(WindowsTest, EachChangeRepaintsTheWindowsThatShowIt) {
    ASSERT_TRUE(Start());
    const auto& w = *program.windows;
    // At least two legend rows are needed, so a change of reference has something to repaint.
    ASSERT_GE(w.legendeForm->Displayliste->count(), 2);
    w.functionsForm->show();
    w.legendeForm->show();
    // Settled first, so the paints caused by showing the windows are not counted.
    Settle();
    // Both the grid and the list paint on their scroll viewports, so paints are counted there.
    PaintCounter grid(*w.functionsForm->DrawGrid1->viewport());
    PaintCounter legend(*w.legendeForm->Displayliste->viewport());
    TSettingsForm& settings = *w.settingsForm;
    const struct {
        const char* change;
        std::function<void()> make;
        bool gridShowsIt, legendShowsIt;
    } cases[] = {
        {"polar grid", [&] { Choose(*settings.RadioGroup3, 1); }, true, false},
        {"reference view", [&] { QTest::mouseClick(w.previewForm->ref, Qt::LeftButton); }, true, true},
        {"another reference",
         [&] {
             // setCurrentIndex does not emit activated, which Qt sends only for a user's choice,
             // so the signal is emitted by hand.
             settings.ComboBox1->setCurrentIndex(1);
             emit settings.ComboBox1->activated(1);
         },
         true, true},
        {"global view", [&] { QTest::mouseClick(w.previewForm->global, Qt::LeftButton); }, true, true},
    };
    for (const auto& c : cases) {
        // The counters are reset for each case. Only a case marked true needs a paint; one marked
        // false is not checked either way.
        grid.count = legend.count = 0;
        c.make();
        Settle();
        EXPECT_TRUE(!c.gridShowsIt || grid.count > 0) << c.change;
        EXPECT_TRUE(!c.legendShowsIt || legend.count > 0) << c.change;
    }
}

TEST_F(WindowsTest, ComingBackToTheMainWindowTakesTheSpareRowAway) {
    ASSERT_TRUE(Start());
    TFunctionsForm& editor = *program.windows->functionsForm;
    editor.show();
    Settle();
    const int items = ItemList.Count();
    ASSERT_GT(items, 0);
    const platform::TRect cell = editor.DrawGrid1->CellRect(kFirstFunctionCol, 0);
    // A right click five pixels inside the first function cell of row 0 opens the popup. The menu
    // is then closed and Remove triggered, as if chosen from it.
    QTest::mouseClick(editor.DrawGrid1->viewport(), Qt::RightButton, {}, {cell.Left + 5, cell.Top + 5});
    editor.PopupMenu1->close();
    editor.Remove1->trigger();
    Settle();
    ASSERT_EQ(ItemList.Count(), items - 1);
    // While the editor is active the grid has two rows beyond the items, e.g. 3 items after the
    // removal give 5 rows. With the main window active again it drops to 4.
    EXPECT_EQ(editor.DrawGrid1->RowCount(), ItemList.Count() + 2);
    QApplication::setActiveWindow(&Main());
    Settle();
    EXPECT_EQ(editor.DrawGrid1->RowCount(), ItemList.Count() + 1);
}

TEST_F(WindowsTest, TheMainWindowIsShownWhateverTheStartCouldRead) {
    // The installation path is kept so each case can point it elsewhere and restore it after its
    // start.
    const QByteArray installation = qgetenv("XDG_CONFIG_DIRS");
    const struct {
        const char* start;
        QSize screen;
        bool installed;
        bool fileHidesMain;
        const char* message;
    } cases[] = {
        {"unsupported screen", {1280, 650}, true, false, "unsupportet graphic resolution"},
        {"no installation", {1280, 1024}, false, false, "no such file: Config/config1280x1024.cwf"},
        {"configuration hiding it", {1280, 1024}, true, true, ""},
    };
    for (const auto& c : cases) {
        screen = c.screen;
        shown.clear();
        // Points the configuration search at a folder that does not exist, so the start finds no
        // installed layout.
        if (!c.installed) qputenv("XDG_CONFIG_DIRS", home.filePath("nowhere").toUtf8());
        std::vector<std::string> parameters;
        if (c.fileHidesMain)
            parameters.push_back(
                WriteConfiguration("hidden.cwf", [](TConfiguration& l) { l.main.visible = false; }));
        ASSERT_TRUE(Start(parameters)) << c.start;
        qputenv("XDG_CONFIG_DIRS", installation);
        EXPECT_TRUE(Main().isVisible()) << c.start;
        // A case with a message expects it at the start of what was shown; a case with none
        // expects nothing shown.
        EXPECT_TRUE(*c.message ? ShownStartsWith(c.message) : shown.empty()) << c.start;
        // What is shown lies on the screen.
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            // Each visible top-level window must lie within the rectangle from the origin to the
            // screen's size.
            EXPECT_TRUE(QRect({0, 0}, screen).contains(platform::Bounds(*window)))
                << c.start << " " << window->windowTitle().toStdString();
        }
        // Ends this program before the next case starts another.
        program.windows.reset();
    }
}

TEST_F(WindowsTest, OpeningAConfigurationLaysItOutAndKeepsTheDocument) {
    ASSERT_TRUE(Start());
    // The document's name and lines are kept to show that opening a configuration changes only the
    // layout.
    const std::string document = CurrentFileName;
    const std::vector<std::string> lines = DocumentLines();
    const auto& w = *program.windows;
    ASSERT_TRUE(w.legendeForm->isVisible());
    // The open dialog is answered with this file, which hides the legend, shows the grid settings
    // and sets the main grid to 4.
    openNames = {WriteConfiguration("opened.cwf", [](TConfiguration& c) {
        c.legend.visible = false;
        c.settings.visible = true;
        c.mainLook.lb_MainGrid = 4;
    })};
    Main().ffnen1->trigger();
    Settle();
    EXPECT_FALSE(w.legendeForm->isVisible());
    EXPECT_TRUE(w.settingsForm->isVisible());
    EXPECT_EQ(Main().lb_MainGrid, 4);
    EXPECT_EQ(CurrentFileName, document);
    EXPECT_EQ(DocumentLines(), lines);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(WindowsTest, SavingTheLayoutAndStartingWithItSavesTheSameLines) {
    ASSERT_TRUE(Start());
    // The user moves the legend and shows the grid settings before saving.
    TLegendeForm& legend = *program.windows->legendeForm;
    // The legend moves 20 pixels left and 10 down, so the saved layout differs from the default
    // one.
    platform::SetBounds(legend, platform::Bounds(legend).translated(-20, 10));
    Main().Settings1->trigger();
    Settle();
    const std::string first = InHome("first.cwf");
    const std::string second = InHome("second.cwf");
    saveNames = {first};
    OpenPreferencesAndPress({&TPrefForm::save, &TPrefForm::ok_btn});
    program.windows.reset();

    // Started from the first file and saved again with no change, the second file must match the
    // first line by line.
    ASSERT_TRUE(Start({first}));
    saveNames = {second};
    OpenPreferencesAndPress({&TPrefForm::save, &TPrefForm::ok_btn});
    platform::StringList before, after;
    platform::LoadFromFile(before, first);
    platform::LoadFromFile(after, second);
    EXPECT_EQ(after.Lines(), before.Lines());
    ASSERT_EQ(before.Count(), kConfigLineCount);
    EXPECT_EQ(before[40], "1") << "the grid settings are shown";
}

}  // namespace
