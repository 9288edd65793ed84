/*
 * Tests the preferences dialog together with the configuration files it writes and reads. The
 * fixture supplies main and preview windows, a screen size that tests can set, user and installed
 * folders, and the list `shown` of messages. Layout builds a configuration, and ConfigurationLines
 * turns it into lines for Write, so a test can spoil one index with Put before loadconfigfile or
 * OpenConfiguration reads the file. The tests check which values reach the main window and the
 * dialog, when an installed default takes a file's place, and that refused files change nothing.
 * Others drive edits, buttons and hooks to check that OK, Cancel, Load and the reader agree on
 * what they take.
 */
#include "shell/pref_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>
#include <numbers>
#include <optional>

#include "platform/component_tag.h"
#include "platform/window_frame.h"
#include "shell/config_file.h"
#include "shell_fixture.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"

namespace {

// Adds helpers that build, write and apply configurations on top of the shell fixture.
class PrefFormTest : public ShellFixture {
protected:
    // A configuration made on this screen, with a main window and look of its own.
    TConfiguration Layout(int screenWidth = 1280, int screenHeight = 1024) {
        TConfiguration c;
        // The middle member of each window entry is its bounds; the tests read the main width of
        // 700 back as mwidth and from the window itself.
        c.main = {false, {10, 20, 700, 500}, true};
        c.preview = {false, {720, 20, 250, 250}, true};
        c.editor = {false, {720, 300, 300, 200}, true};
        c.screenWidth = screenWidth;
        c.screenHeight = screenHeight;
        c.mainLook.backgroundcolor = 0x00FFEE;
        c.mainLook.lb_MainGrid = 2;
        // The first margin reaches main->ixoff and the last reaches MarginBottom once the layout
        // is applied, so 7 and 10 show that these values came from this configuration.
        c.mainLook.margins = {7, 8, 9, 10};
        return c;
    }
    // Writes the lines unchanged; a test that spoils an index calls ConfigurationLines and Write
    // itself.
    void WriteConfig(const std::string& path, const TConfiguration& c) { Write(path, ConfigurationLines(c)); }
    // A main margin of 6, a main-grid width of 4, black and white, and OK with the layout to be
    // saved as the default.
    void ChangeLookAndSaveAsDefault() {
        prefs->Edit40->setText("6");
        prefs->Edit11->setText("4");
        prefs->cb_main_BW->setChecked(true);
        prefs->CheckBox1->setChecked(true);
        // With CheckBox1 ticked, OK applies the edits and also writes con0.cwf into the user
        // folder; callers check either the applied values or the refusal.
        prefs->ok_btn->click();
    }
};

TEST_F(PrefFormTest, WritesAndReadsBackTheLayoutOnTheSameScreen) {
    main->setGeometry(30, 40, 640, 480);
    main->backgroundcolor = 0x123456;
    main->GridColor1 = 0x0000FF;
    main->lb_xaxis = 5;
    main->GridtextFont = {"Courier New", 11, 0x00FF00, true, true, false, false};
    main->Grid_Visible = true;
    prefs->Edit42->setText("17");
    prefs->cb_main_BW->setChecked(true);
    prefs->fleft = 99;  // the function editor does not exist here: its fields are written
    // PrepareSettingslist gathers the window bounds, the look and the edits into SettingsList, and
    // that list is the text saved to the file.
    prefs->PrepareSettingslist();
    const std::string file = InUserFolder("mine.cwf");
    platform::SaveToFile(prefs->SettingsList, file);

    // Every value saved above is overwritten here, so each expectation below can pass only if
    // loadconfigfile restores it from the file.
    main->backgroundcolor = 0;
    main->GridColor1 = 0;
    main->lb_xaxis = 1;
    main->GridtextFont = {};
    main->Grid_Visible = false;
    prefs->Edit42->setText("1");
    prefs->cb_main_BW->setChecked(false);
    prefs->fleft = 0;
    ASSERT_TRUE(prefs->loadconfigfile(file));

    EXPECT_EQ(main->backgroundcolor, 0x123456);
    EXPECT_EQ(main->GridColor1, 0x0000FF);
    EXPECT_EQ(main->lb_xaxis, 5);
    // The right margin comes back from Edit42's saved text into both main->MarginRight and the
    // edit.
    EXPECT_EQ(main->MarginRight, 17);
    EXPECT_EQ(prefs->Edit42->text(), "17");
    EXPECT_EQ(main->GridtextFont, (platform::TFont{"Courier New", 11, 0x00FF00, true, true, false, false}));
    EXPECT_TRUE(main->Grid_Visible);
    EXPECT_TRUE(prefs->cb_main_BW->isChecked());
    EXPECT_EQ(prefs->mleft, main->x());
    EXPECT_EQ(prefs->mwidth, 640);
    EXPECT_EQ(prefs->fleft, 99);
    // The file records the screen it was saved on, 1280 wide in this fixture.
    EXPECT_EQ(prefs->screenwidth_configfile, 1280);
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(PrefFormTest, AConfigurationForALargerScreenIsReplacedByTheDefault) {
    WriteConfig(InUserFolder("big.cwf"), Layout(1280, 1024));
    TConfiguration fallback = Layout(640, 480);
    fallback.main.bounds.width = 555;
    WriteConfig(Installed("con0.cwf"), fallback);
    // The 1024 x 768 screen is smaller than the 1280 x 1024 of the user file, so the installed
    // con0.cwf recorded on 640 x 480 is read in its place; its main width of 555 shows which file
    // was taken.
    screen = QSize(1024, 768);
    ASSERT_TRUE(prefs->loadconfigfile(InUserFolder("big.cwf")));
    EXPECT_EQ(prefs->mwidth, 555);
    EXPECT_EQ(prefs->screenwidth_configfile, 640);
}

TEST_F(PrefFormTest, ADefaultForALargerScreenStillLoadsOnce) {
    WriteConfig(InUserFolder("big.cwf"), Layout(4000, 4000));
    // The installed default also claims a larger screen, yet it is loaded rather than refused, and
    // its main width of 700 is taken.
    WriteConfig(Installed("con0.cwf"), Layout(4000, 4000));
    screen = QSize(1024, 768);  // holds the windows, not the screen they were recorded on
    ASSERT_TRUE(prefs->loadconfigfile(InUserFolder("big.cwf")));
    EXPECT_EQ(prefs->mwidth, 700);
}

TEST_F(PrefFormTest, AWrongVersionAppliesNothing) {
    platform::StringList lines = ConfigurationLines(Layout());
    // Index 1 holds the version; an unaccepted value makes the reader return false with
    // ErrorNumber 14 before it applies anything, and it does not terminate.
    lines.Put(1, "1001");
    Write(InUserFolder("old.cwf"), lines);
    main->backgroundcolor = 0x111111;
    EXPECT_FALSE(prefs->loadconfigfile(InUserFolder("old.cwf")));
    EXPECT_EQ(ErrorNumber, 14);
    EXPECT_EQ(main->backgroundcolor, 0x111111);
    EXPECT_EQ(prefs->mwidth, 0);
    EXPECT_FALSE(terminated);
}

// Refused, such a file takes nothing; the default is no better a guess at what the user
// wanted than the layout he has.
TEST_F(PrefFormTest, ADefectFileIsRefusedWithMessageEightAndTakesNothing) {
    platform::StringList defect = ConfigurationLines(Layout());
    // Index 44 gets text that is not an integer.
    defect.Put(44, "3x");
    Write(InUserFolder("broken.cwf"), defect);
    TConfiguration huge = Layout();
    // Bounds of 30000 pixels cannot fit the 1280 x 1024 screen.
    huge.main.bounds = {0, 0, 30000, 30000};
    WriteConfig(InUserFolder("huge.cwf"), huge);
    TConfiguration offScreen = Layout();
    offScreen.legend.bounds = {1300, 900, 100, 200};  // hidden, and still out of reach
    WriteConfig(InUserFolder("off-screen.cwf"), offScreen);
    TConfiguration fallback = Layout();
    fallback.main.bounds.width = 555;
    // con0.cwf exists with width 555, so mwidth staying 0 proves that the default was not read in
    // place of a refused file.
    WriteConfig(Installed("con0.cwf"), fallback);
    main->backgroundcolor = 0x111111;
    for (const char* name : {"broken.cwf", "huge.cwf", "off-screen.cwf"}) {
        // Reset so that each file's 8 is its own and not left over from the previous file.
        ErrorNumber = 0;
        EXPECT_FALSE(prefs->loadconfigfile(InUserFolder(name))) << name;
        EXPECT_EQ(ErrorNumber, 8) << name;
        EXPECT_EQ(prefs->mwidth, 0) << name;
        EXPECT_EQ(main->backgroundcolor, 0x111111) << name;
    }
}

// Not a configuration at all: past the size of any, a pipe, a link to a device. Each is
// refused naming the file and why, and takes nothing; none is read as a missing file, whose
// place the installed small configuration would take.
TEST_F(PrefFormTest, WhatIsNoConfigurationFileIsRefusedNamingItAndTakesNothing) {
    platform::StringList large = ConfigurationLines(Layout());
    // One line of 70000 bytes pushes the file past the 64 KB bound that the next test probes from
    // below.
    large.Add(std::string(70000, 'x'));
    Write(InUserFolder("large.cwf"), large);
    // A named pipe and a symbolic link to /dev/zero both exist, but neither is a regular file.
    ASSERT_EQ(::mkfifo(InUserFolder("pipe.cwf").c_str(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(InUserFolder("device.cwf"))));
    // An installed config800x600.cwf is present, so a refusal treated as a missing file would show
    // as screenwidth_configfile 800 instead of 0.
    WriteConfig(Installed("config800x600.cwf"), Layout(800, 600));
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"large.cwf", "The file \"" + InUserFolder("large.cwf") + "\" is too large."},
        {"pipe.cwf", "Cannot read file \"" + InUserFolder("pipe.cwf") + "\". It is not an ordinary file."},
        {"device.cwf",
         "Cannot read file \"" + InUserFolder("device.cwf") + "\". It is not an ordinary file."},
    };
    for (const auto& c : cases) {
        shown.clear();
        EXPECT_FALSE(prefs->OpenConfiguration(InUserFolder(c.name))) << c.name;
        // A full stop is appended to the expected message only when the reason lacks one; all
        // three reasons here already end in one.
        EXPECT_EQ(shown, std::vector<std::string>{c.reason + (c.reason.ends_with('.') ? "" : ".")}) << c.name;
        EXPECT_EQ(prefs->screenwidth_configfile, 0) << c.name;
        EXPECT_EQ(prefs->mwidth, 0) << c.name;
    }
}

// The bound is on the file's bytes: 90 lines padded to exactly 64 KB still read.
TEST_F(PrefFormTest, AConfigurationOfSixtyFourKilobytesStillReads) {
    platform::StringList lines = ConfigurationLines(Layout());
    // size is the length of the file's text, so padding by 65536 - size bytes makes the written
    // file exactly 65536 bytes, as the assertion confirms.
    const std::size_t size = lines.Text().size();
    lines.Put(0, lines[0] + std::string(65536 - size, ' '));  // the first line is not read
    Write(InUserFolder("padded.cwf"), lines);
    ASSERT_EQ(QFileInfo(QString::fromStdString(InUserFolder("padded.cwf"))).size(), 65536);
    EXPECT_TRUE(prefs->loadconfigfile(InUserFolder("padded.cwf")));
    EXPECT_EQ(prefs->mwidth, 700);
}

// Through File > Open, the preferences' Load button or a drop: the windows stay where they are.
TEST_F(PrefFormTest, ARefusedConfigurationChosenByTheUserKeepsTheLayout) {
    platform::StringList defect = ConfigurationLines(Layout());
    defect.Put(44, "3x");
    Write(InUserFolder("broken.cwf"), defect);
    TConfiguration fallback = Layout();
    fallback.main.bounds = {0, 0, 555, 333};
    WriteConfig(Installed("con0.cwf"), fallback);
    // Loading the default first fills the fields with a valid layout; the refused file must then
    // leave the window at the bounds set next.
    ASSERT_TRUE(prefs->loadconfigfile(Installed("con0.cwf")));
    main->show();
    platform::SetBounds(*main, {40, 50, 640, 480});
    const QRect before = platform::Bounds(*main);
    // The hook answers every open-file dialog with broken.cwf, so the Load button reaches the same
    // file as the other two ways.
    platform::ScopedHooks open([this] {
        platform::Hooks h = platform::TestHooks();
        h.openFile = [this](auto&&...) { return std::optional<std::string>(InUserFolder("broken.cwf")); };
        return h;
    }());
    const std::function<void()> ways[] = {
        [this] { OpenConfigurationFile(InUserFolder("broken.cwf")); },
        [this] { prefs->load->click(); },
        [this] { main->DropFiles({InUserFolder("broken.cwf")}); },
    };
    for (const auto& way : ways) {
        shown.clear();
        way();
        EXPECT_EQ(
            shown,
            std::vector<std::string>{
                "ERROR 8      \nCurveWorkshop - Configurationfile (.CWF-File) defect! \nIt is not taken."});
        EXPECT_EQ(platform::Bounds(*main), before);
        // These user-facing paths show the message themselves and leave ErrorNumber at 0, unlike a
        // direct loadconfigfile call, which leaves 8.
        EXPECT_EQ(ErrorNumber, 0);
    }
    main->hide();
}

TEST_F(PrefFormTest, AMissingFileReadsTheInstalledSmallConfiguration) {
    WriteConfig(Installed("config800x600.cwf"), Layout(800, 600));
    WriteConfig(Installed("con0.cwf"), Layout(640, 480));
    // gone.cwf does not exist, so config800x600.cwf is read rather than con0.cwf, and its 800
    // appears both in the field and at index 41 of SettingsList.
    ASSERT_TRUE(prefs->loadconfigfile(InUserFolder("gone.cwf")));
    EXPECT_EQ(prefs->screenwidth_configfile, 800);
    EXPECT_EQ(prefs->SettingsList[41], "800");
}

TEST_F(PrefFormTest, TheAngleUnitFollowsItsBoxAlsoWhenTheFileRepeatsIt) {
    EXPECT_TRUE(prefs->cb_ArcDeg->isChecked());
    // With the box ticked, the factor converts radians to degrees, 180 / pi, which is about
    // 57.29578.
    EXPECT_EQ(prefs->Degreefactor(), 180.0L / std::numbers::pi_v<long double>);
    EXPECT_EQ(prefs->RadDegString, "\u00B0");
    // A file that repeats the degree setting changes neither the symbol nor the factor.
    WriteConfig(InUserFolder("deg.cwf"), Layout());
    prefs->loadconfigfile(InUserFolder("deg.cwf"));
    EXPECT_EQ(prefs->RadDegString, "\u00B0");
    EXPECT_NEAR(static_cast<double>(prefs->Degreefactor()), 57.29578, 1e-5);

    TConfiguration radians = Layout();
    // A file with arcDegrees false unticks the box, and the factor and symbol follow it to 1 and
    // "rad".
    radians.arcDegrees = false;
    WriteConfig(InUserFolder("rad.cwf"), radians);
    prefs->loadconfigfile(InUserFolder("rad.cwf"));
    EXPECT_EQ(prefs->Degreefactor(), 1.0L);
    EXPECT_EQ(prefs->RadDegString, "rad");
}

TEST_F(PrefFormTest, SetAllWindowsAppliesTheStoredLayout) {
    WriteConfig(InUserFolder("layout.cwf"), Layout());
    prefs->loadconfigfile(InUserFolder("layout.cwf"));
    // setallwindows applies the bounds and look held from the last load: width 700, ixoff 7 and
    // MarginBottom 10 come from Layout, and the main window is shown.
    prefs->setallwindows();
    EXPECT_EQ(platform::Bounds(*main).width(), 700);
    EXPECT_EQ(main->ixoff, 7);
    EXPECT_EQ(main->MarginBottom, 10);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(platform::Bounds(*preview).width(), 250);
    EXPECT_TRUE(shown.empty());
    main->hide();
}

TEST_F(PrefFormTest, SetAllWindowsOnASmallerScreenWarnsAndTakesTheDefault) {
    WriteConfig(InUserFolder("layout.cwf"), Layout());
    prefs->loadconfigfile(InUserFolder("layout.cwf"));
    TConfiguration fallback = Layout(640, 480);
    fallback.main.bounds.width = 555;
    WriteConfig(Installed("con0.cwf"), fallback);
    // The screen shrinks after the load, so setallwindows finds the stored layout too large, warns
    // with 202, and applies the installed default of width 555 instead.
    screen = QSize(1024, 768);
    prefs->setallwindows();
    EXPECT_EQ(ErrorNumber, 202);
    EXPECT_TRUE(ShownStartsWith("Warnng 202"));
    EXPECT_EQ(platform::Bounds(*main).width(), 555);
    main->hide();
}

// Load applies the layout of the file chosen; cancelled, it leaves every window as it is,
// whatever the fields still hold from the last file read.
TEST_F(PrefFormTest, LoadAppliesTheChosenLayoutAndCancelledChangesNoWindow) {
    WriteConfig(InUserFolder("layout.cwf"), Layout());
    const struct {
        const char* what;
        std::optional<std::string> chosen;
        int width;
    } cases[] = {
        {"cancelled", std::nullopt, 640},
        {"a file chosen", InUserFolder("layout.cwf"), 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The open-file hook returns the case's choice, with nullopt standing for a cancelled
        // dialog.
        platform::ScopedHooks answer([&c] {
            platform::Hooks h = platform::TestHooks();
            h.openFile = [&c](auto&&...) { return c.chosen; };
            return h;
        }());
        main->show();
        platform::SetBounds(*main, {30, 40, 640, 480});
        // Stale sizes are placed in the fields; a cancelled Load must not apply them, so the width
        // stays 640.
        prefs->mwidth = 432;
        prefs->mheight = 321;
        prefs->load->click();
        EXPECT_EQ(platform::Bounds(*main).width(), c.width);
        EXPECT_TRUE(main->isVisible());
        main->hide();
    }
}

TEST_F(PrefFormTest, ActivationShowsTheWindowsAsTheyAre) {
    main->Grid_Visible = false;
    main->AxText_Visible = true;
    main->iyoff = 12;
    // FormActivate copies the main window's state into the boxes and edits and not the other way
    // round: Grid_Visible stays false, and iyoff 12 appears in Edit41.
    prefs->FormActivate();
    EXPECT_FALSE(prefs->cb_gridvisible_main->isChecked());
    EXPECT_FALSE(main->Grid_Visible);
    EXPECT_EQ(prefs->Edit41->text(), "12");
}

TEST_F(PrefFormTest, CancelRestoresBoxesAndEditsButKeepsAChosenColour) {
    main->AxText_Visible = true;
    prefs->FormActivate();
    platform::ScopedHooks red([this] {
        platform::Hooks h = platform::TestHooks();
        h.chooseColor = [](platform::TColor) { return std::optional<platform::TColor>(platform::clRed); };
        return h;
    }());
    // The click applies at once, before OK or Cancel, so AxText_Visible is already false.
    prefs->cb_gridtextvisible_main->click();
    EXPECT_FALSE(main->AxText_Visible);
    const QString margin = prefs->Edit40->text();
    prefs->Edit40->setText("44");
    // Shape1MouseDown asks the colour hook, which answers red, and sets the background at once.
    prefs->Shape1MouseDown();
    EXPECT_EQ(main->backgroundcolor, platform::clRed);

    // Cancel restores the box, the main flag and Edit40 to their state at activation, but the
    // chosen colour stays and the result is mrCancel.
    prefs->BitBtn2->click();
    EXPECT_TRUE(prefs->cb_gridtextvisible_main->isChecked());
    EXPECT_TRUE(main->AxText_Visible);
    EXPECT_EQ(prefs->Edit40->text(), margin);
    EXPECT_EQ(main->backgroundcolor, platform::clRed);
    EXPECT_EQ(prefs->result(), platform::mrCancel);
}

TEST_F(PrefFormTest, OkAppliesTheEditsAndSavesTheLayoutAsDefaultWhenAsked) {
    prefs->FormActivate();
    ChangeLookAndSaveAsDefault();
    EXPECT_EQ(main->ixoff, 6);
    EXPECT_EQ(main->lb_MainGrid, 4);
    EXPECT_TRUE(main->black_white);
    // A successful save unticks the box.
    EXPECT_FALSE(prefs->CheckBox1->isChecked());
    const std::string saved = InUserFolder("con0.cwf");
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(saved)));
    platform::StringList lines;
    platform::LoadFromFile(lines, saved);
    // The saved default has 90 lines, and index 48 holds the margin of 6 typed into Edit40.
    EXPECT_EQ(lines.Count(), 90);
    EXPECT_EQ(lines[48], "6");
    EXPECT_EQ(lines[9], "1");
    EXPECT_EQ(prefs->result(), platform::mrOk);
}

TEST_F(PrefFormTest, ANonIntegerEditShowsItsTextAndReverts) {
    struct Case {
        QLineEdit* edit;
        const char* typed;
        bool refused;
    };
    const Case cases[] = {
        {prefs->Edit40, "12a", true}, {prefs->Edit18, "", true}, {prefs->Edit9, "7", false}};
    prefs->show();
    QApplication::setActiveWindow(prefs.get());
    for (const Case& c : cases) {
        shown.clear();
        const QString before = c.edit->text();
        c.edit->setFocus();
        c.edit->selectAll();
        // Deleting the selection and then typing sends real key events, and moving the focus to
        // Edit47 runs the edit's check on leaving.
        QTest::keyClick(c.edit, Qt::Key_Delete);
        QTest::keyClicks(c.edit, c.typed);
        prefs->Edit47->setFocus();
        if (c.refused) {
            ASSERT_EQ(shown.size(), 1u) << c.typed;
            EXPECT_EQ(shown[0], std::string(c.typed) + " is not a valid value. Please correct it.");
            EXPECT_EQ(c.edit->text(), before);
        } else {
            EXPECT_TRUE(shown.empty()) << c.typed;
            EXPECT_EQ(c.edit->text(), c.typed);
        }
    }
}

// Enter in an edit with a number out of range: OK says so once, though its message box takes
// the focus from the edit, whose own check then runs; the edit keeps the text to correct.
TEST_F(PrefFormTest, EnterOnAWrongNumberSaysSoOnce) {
    prefs->show();
    QApplication::setActiveWindow(prefs.get());
    prefs->Edit40->setFocus();
    prefs->Edit40->setText("5000");
    platform::ScopedHooks boxTakesFocus([this] {
        platform::Hooks h = platform::TestHooks();
        h.message = [this](const platform::MessageRequest& request) {
            shown.push_back(request.text);
            prefs->ok_btn->setFocus();  // as the message box takes it
            return int(platform::mrOk);
        };
        return h;
    }());
    // Return triggers OK while Edit40 still has the focus.
    QTest::keyClick(prefs->Edit40, Qt::Key_Return);
    EXPECT_EQ(shown, std::vector<std::string>{"5000 is not a valid value. Please correct it.\n"
                                              "Values from 0 to 50 are valid."});
    EXPECT_EQ(prefs->Edit40->text(), "5000");
    prefs->hide();
}

// One table of bounds: what the dialog refuses the configuration's reader refuses too, so no
// layout the dialog takes and saves is refused at the next start.
TEST_F(PrefFormTest, TheDialogAndTheReaderRefuseTheSameNumbers) {
    struct Case {
        QLineEdit* edit;
        int line;  // of the configuration
        const char* value;
        const char* refusal;  // "" when taken
    };
    // The bounds sentences that follow the common refusal for margins and for widths.
    const char* const margins = "\nValues from 0 to 50 are valid.";
    const char* const widths = "\nValues from 0 to 100 are valid.";
    // Each case pairs an edit with the configuration index that holds the same value, at or just
    // past a bound: for margins 0 and 50 are taken while -1 and 51 are refused, and for widths 100
    // is taken while 101 is refused.
    const Case cases[] = {
        {prefs->Edit40, 48, "-1", margins},   {prefs->Edit40, 48, "0", ""},
        {prefs->Edit43, 51, "50", ""},        {prefs->Edit43, 51, "51", margins},
        {prefs->Edit47, 55, "5000", margins}, {prefs->Edit44, 52, "1000", margins},
        {prefs->Edit9, 43, "-1", widths},     {prefs->Edit9, 43, "100", ""},
        {prefs->Edit18, 60, "101", widths},   {prefs->Edit14, 56, "500", widths},
    };
    prefs->show();
    QApplication::setActiveWindow(prefs.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " := " + c.value);
        // An empty refusal marks a value that is taken.
        const bool refused = *c.refusal != '\0';
        shown.clear();
        const QString before = c.edit->text();
        c.edit->setFocus();
        c.edit->selectAll();
        QTest::keyClick(c.edit, Qt::Key_Delete);
        QTest::keyClicks(c.edit, c.value);
        prefs->Edit45->setFocus();
        if (refused) {
            EXPECT_EQ(shown,
                      std::vector<std::string>{std::string(c.value) +
                                               " is not a valid value. Please correct it." + c.refusal});
            EXPECT_EQ(c.edit->text(), before);
        } else {
            EXPECT_TRUE(shown.empty());
        }

        // The same value goes into a fresh configuration, and the reader must fail with
        // ErrorNumber 8 exactly when the dialog refused it.
        platform::StringList lines = ConfigurationLines(Layout());
        lines.Put(c.line, c.value);
        Write(InUserFolder("edited.cwf"), lines);
        ErrorNumber = 0;
        EXPECT_EQ(prefs->loadconfigfile(InUserFolder("edited.cwf")), !refused);
        EXPECT_EQ(ErrorNumber, refused ? 8 : 0);
    }
    prefs->hide();
}

// A window manager lets a window grow beyond the screen: the layout is saved within it, so
// that every later start takes it.
TEST_F(PrefFormTest, ALayoutIsSavedWithinTheScreen) {
    main->show();
    // 1500 x 1100 exceeds the 1280 x 1024 screen.
    platform::SetBounds(*main, {100, 50, 1500, 1100});
    prefs->PrepareSettingslist();
    main->hide();
    const std::vector<std::string> lines = prefs->SettingsList.Lines();
    // Indexes 3 to 6 are expected as 0, 0, 1280 and 1024, so the window at (100, 50) measuring
    // 1500 x 1100 is saved moved and shrunk to the screen.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 7),
              (std::vector<std::string>{"0", "0", "1280", "1024"}));
    // The whole parsed layout also passes WindowsFitScreen for that screen.
    EXPECT_TRUE(WindowsFitScreen(ParseConfiguration(prefs->SettingsList), 1280, 1024));
}

// A default layout that cannot be saved applies nothing either: the box stays ticked, the
// dialog open, and Cancel leaves the windows as they were.
TEST_F(PrefFormTest, AFailedSaveOfTheDefaultLayoutAppliesNothing) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(InUserFolder("con0.cwf"))));  // a folder: not written
    main->ixoff = 3;
    main->lb_MainGrid = 1;
    prefs->FormActivate();
    // The write fails because con0.cwf is a folder; the message names it, and no edit reaches the
    // main window.
    ChangeLookAndSaveAsDefault();
    EXPECT_EQ(shown, std::vector<std::string>{"Cannot write file \"" + InUserFolder("con0.cwf") +
                                              "\". It is not an ordinary file."});
    EXPECT_TRUE(prefs->CheckBox1->isChecked());
    EXPECT_EQ(main->ixoff, 3);
    EXPECT_EQ(main->lb_MainGrid, 1);
    EXPECT_FALSE(main->black_white);
    EXPECT_NE(prefs->result(), platform::mrOk);
    // Cancel afterwards restores Edit40 to 3, the ixoff read at activation.
    prefs->BitBtn2->click();
    EXPECT_EQ(main->ixoff, 3);
    EXPECT_EQ(prefs->Edit40->text(), "3");
}

// Enter takes OK without leaving the edit: nothing is applied or saved.
TEST_F(PrefFormTest, OkRefusesAMarginOutOfRangeAndSavesNothing) {
    prefs->FormActivate();
    main->ixoff = 3;
    prefs->Edit40->setText("5000");
    prefs->CheckBox1->setChecked(true);
    // Calling the handler directly keeps the focus where it was, so the edit's own leave check
    // never runs and OK's check must catch 5000 itself.
    prefs->ok_btnClick();
    EXPECT_EQ(shown, std::vector<std::string>{"5000 is not a valid value. Please correct it.\n"
                                              "Values from 0 to 50 are valid."});
    EXPECT_EQ(main->ixoff, 3);
    // No con0.cwf is written even though CheckBox1 is ticked.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(InUserFolder("con0.cwf"))));
    EXPECT_NE(prefs->result(), platform::mrOk);
}

TEST_F(PrefFormTest, ChoosingGermanLocalisesEveryOpenWindow) {
    QDialog other;
    // A second dialog tagged 620 gets the same German title as the preferences window, so the
    // language change reaches windows by their tag.
    platform::SetTag(other, 620);
    prefs->ComboBox1->setCurrentIndex(1);
    prefs->ComboBox1Change();
    EXPECT_EQ(Language, 1);
    EXPECT_EQ(prefs->windowTitle(), "Fenster Voreinstellungen");
    EXPECT_EQ(prefs->CheckBox1->text(), "Layout als Standard speichern");
    EXPECT_EQ(other.windowTitle(), "Fenster Voreinstellungen");
    prefs->ComboBox1->setCurrentIndex(0);
    prefs->ComboBox1Change();
    EXPECT_EQ(prefs->CheckBox1->text(), "Save layout as default");
}

TEST_F(PrefFormTest, BlackAndWhiteHidesTheColourChooserAtOnce) {
    // Ticking the box hides Panel24 and Panel25 at once, without OK, while Panel9 stays visible;
    // unticking shows Panel24 again.
    prefs->cb_preview_BW->setChecked(true);
    EXPECT_TRUE(prefs->Panel24->isHidden());
    EXPECT_TRUE(prefs->Panel25->isHidden());
    EXPECT_FALSE(prefs->Panel9->isHidden());
    prefs->cb_preview_BW->setChecked(false);
    EXPECT_FALSE(prefs->Panel24->isHidden());
}

}  // namespace
