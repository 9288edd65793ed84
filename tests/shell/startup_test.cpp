/*
 * Tests start-up: choosing an installed configuration by screen size, turning the command line
 * into a start document, configuration file and message, and loading the preferences.
 * ExamineCommandLine decides, while TakeCommandLine and EndCommandLineInTerminal report the
 * outcome and either stop or let start-up go on. loadprefs falls back to a layout computed from
 * the screen when no configuration can be used. Most tests run on ShellFixture, whose hooks
 * collect every shown message and supply the screen size loadprefs sees.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <fstream>

#include "shell/config_file.h"
#include "shell_fixture.h"

namespace {

// The cases sit on either side of each boundary, so a shifted bound fails one of them: 1176 x 664
// reaches config1176x664.cwf, 1279 x 663 falls back to config800x600.cwf, and 1280 x 600 and 1359
// x 719 are refused.
TEST(ConfigurationForScreen, ChoosesByTheTable) {
    struct Case {
        int width, height;
        const char* expected;  // "" for unsupported
    };
    const Case cases[] = {
        {1366, 768, "config1360x768.cwf"},
        {1440, 900, "config1440x900.cwf"},
        {1280, 650, ""},
        {1280, 580, "config800x600.cwf"},
        {639, 480, ""},
        {640, 600, "config800x600.cwf"},
        {959, 599, ""},
        {800, 4001, ""},
        {960, 600, "config960x600.cwf"},
        {1023, 4000, "config960x600.cwf"},
        {1000, 599, ""},
        {1024, 768, "config1024x768.cwf"},
        {1024, 767, "config800x600.cwf"},
        {1151, 4001, "config800x600.cwf"},
        {1152, 864, "config1152x864.cwf"},
        {1175, 863, "config800x600.cwf"},
        {1176, 664, "config1176x664.cwf"},
        {1279, 663, "config800x600.cwf"},
        {1280, 599, "config800x600.cwf"},
        {1280, 600, ""},
        {1359, 719, ""},
        {1280, 720, "config1280x720.cwf"},
        {1280, 799, "config1280x720.cwf"},
        {1280, 800, "config1280x800.cwf"},
        {1280, 960, "config1280x960.cwf"},
        {1280, 1024, "config1280x1024.cwf"},
        {1359, 40000, "config1280x1024.cwf"},
        {1280, 40001, "config800x600.cwf"},
        {1360, 767, "config800x600.cwf"},
        {1439, 4000, "config1360x768.cwf"},
        {1679, 899, "config800x600.cwf"},
        {1680, 1050, "config1680x1050.cwf"},
        {1920, 1080, "config1680x1050.cwf"},
        {40000, 1049, "config800x600.cwf"},
        {40000, 4001, "config800x600.cwf"},
        {40001, 1080, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigurationForScreen(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

class CommandLineTest : public ShellFixture {
protected:
    // Creates files with mixed-case extensions, files of no known kind, and the installed start.fx
    // that an empty command line falls back to. gone.fx and gone.cwf are never created, so they
    // stand for missing files.
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* name : {"start.fx", "a.fx", "b.FX", "c.cwf", "d.CwF", "e.txt", "noext"})
            Touch(Given(name));
        Touch(ProgramFolder + "start.fx");
    }
    std::string Given(const std::string& name) { return files.path().toStdString() + "/" + name; }
    void Touch(const std::string& path) { std::ofstream(path, std::ios::binary) << "x"; }

    QTemporaryDir files;
};

// Each refusal names the file it is about; too many parameters and the usage name none.
TEST_F(CommandLineTest, ChoosesTheStartDocumentAndConfiguration) {
    const std::string installedStart = ProgramFolder + "start.fx";
    struct Case {
        std::vector<std::string> parameters;
        TCommandLine expected;
    };
    // Each expectation gives the message number, start document, configuration file and named
    // file. Extensions match in any case and the two documents in either order. Help flags give
    // 302, another kind of file 17, a missing file 18, a second .fx 19, a second file after a .cwf
    // 20, an unknown file before a .fx 21, a missing second file 22, and a third parameter 23.
    const Case cases[] = {
        {{}, {0, installedStart, "", ""}},
        {{Given("a.fx")}, {0, Given("a.fx"), "", ""}},
        {{Given("b.FX")}, {0, Given("b.FX"), "", ""}},
        {{Given("c.cwf")}, {0, installedStart, Given("c.cwf"), ""}},
        {{Given("d.CwF")}, {0, installedStart, Given("d.CwF"), ""}},
        {{Given("a.fx"), Given("c.cwf")}, {0, Given("a.fx"), Given("c.cwf"), ""}},
        {{Given("c.cwf"), Given("a.fx")}, {0, Given("a.fx"), Given("c.cwf"), ""}},
        {{"-h"}, {302, "", "", ""}},
        {{"-H"}, {302, "", "", ""}},
        {{"/h"}, {302, "", "", ""}},
        {{"/?"}, {302, "", "", ""}},
        {{"?"}, {302, "", "", ""}},
        {{Given("e.txt")}, {17, "", "", Given("e.txt")}},
        {{Given("noext")}, {17, "", "", Given("noext")}},
        {{Given("gone.fx")}, {18, "", "", Given("gone.fx")}},
        {{Given("A.FX")}, {18, "", "", Given("A.FX")}},  // names are matched as typed
        {{Given("a.fx"), Given("b.FX")}, {19, "", "", Given("b.FX")}},
        {{Given("c.cwf"), Given("d.CwF")}, {20, "", "", Given("d.CwF")}},
        {{Given("c.cwf"), Given("e.txt")}, {20, "", "", Given("e.txt")}},
        {{Given("e.txt"), Given("a.fx")}, {21, "", "", Given("e.txt")}},
        {{Given("a.fx"), Given("gone.cwf")}, {22, "", "", Given("gone.cwf")}},
        {{Given("a.fx"), Given("c.cwf"), Given("d.CwF")}, {23, "", "", ""}},
    };
    for (const Case& c : cases) {
        const TCommandLine line = ExamineCommandLine(c.parameters);
        // The parameter count in the label tells apart cases that share a first file.
        const std::string shownAs = c.parameters.empty() ? "(none)" : c.parameters.front();
        EXPECT_EQ(line.message, c.expected.message) << shownAs << " / " << c.parameters.size();
        EXPECT_EQ(line.CurrentFileName, c.expected.CurrentFileName) << shownAs;
        EXPECT_EQ(line.ConfigFileName, c.expected.ConfigFileName) << shownAs;
        EXPECT_EQ(line.named, c.expected.named) << shownAs;
    }
}

TEST_F(CommandLineTest, TheUserStartDocumentWinsOnlyWithoutParameters) {
    // The user's start.fx replaces the installed one only when nothing is given; with a
    // configuration alone named, the installed document is used again.
    Touch(UserDataFolder + "start.fx");
    EXPECT_EQ(ExamineCommandLine({}).CurrentFileName, UserDataFolder + "start.fx");
    EXPECT_EQ(ExamineCommandLine({Given("c.cwf")}).CurrentFileName, ProgramFolder + "start.fx");
}

// Shown in a window and printed on standard error, which is all a user sees where no window
// can show; the program is named as it was started.
TEST_F(CommandLineTest, AWrongCommandLineShowsItsMessageAndSetsNothing) {
    // Set beforehand so it can be seen that a refused line leaves the global untouched.
    CurrentFileName = "before";
    testing::internal::CaptureStderr();
    // Help returns 0 and errors return 2, while an accepted line returns no value. The printed
    // text carries one trailing newline more than the window, and the program name given replaces
    // the name in the usage text.
    EXPECT_EQ(TakeCommandLine("curveworkshop", {"-h"}), 0);
    const std::string usage =
        "INFO 302 \nCurveWorkshop Parameters \ncurveworkshop -h   this Help \n"
        "curveworkshop [*.FX-file] [*.CWF-file]";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), usage + "\n");
    EXPECT_EQ(shown, std::vector<std::string>{usage});
    EXPECT_EQ(CurrentFileName, "before");

    shown.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(TakeCommandLine("cw", {"1", "2", "3"}), 2);
    const std::string tooMany =
        "ERROR 23 \nThere are maximal two Callparameters possible! \nSee cw -h for help.";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), tooMany + "\n");
    EXPECT_EQ(shown, std::vector<std::string>{tooMany});

    // The messages about a file name it.
    shown.clear();
    testing::internal::CaptureStderr();
    // For a missing file, its name follows the message on a line of its own.
    EXPECT_EQ(TakeCommandLine("cw", {Given("a.fx"), Given("gone.cwf")}), 2);
    const std::string notFound =
        "ERROR 22 \nUnknown Callparameter(s)! \nCurveWorkshop - Functionsfile (.FX-File) or "
        "\nCurveWorkshop - Configurationfile (.CWF-File) not found! \nSee cw -h for help.\n" +
        Given("gone.cwf");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), notFound + "\n");
    EXPECT_EQ(shown, std::vector<std::string>{notFound});

    // Accepted parameters land in the globals CurrentFileName and ConfigFileName.
    EXPECT_EQ(TakeCommandLine("curveworkshop", {Given("a.fx"), Given("c.cwf")}), std::nullopt);
    EXPECT_EQ(CurrentFileName, Given("a.fx"));
    EXPECT_EQ(ConfigFileName, Given("c.cwf"));
}

// Where no window could show it (no display named, or standard error a terminal), the message
// goes to standard error only, before the application exists; with a display and no terminal
// the window shows it.
TEST_F(CommandLineTest, WithoutADisplayTheMessageGoesToStandardErrorOnly) {
    // Saved because the test clears both variables for the whole process; they are restored before
    // the checks.
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    // With neither variable set, each refusal is printed and returns the same code TakeCommandLine
    // gives.
    EXPECT_EQ(EndCommandLineInTerminal("cw", {"-h"}), 0);
    EXPECT_EQ(EndCommandLineInTerminal("cw", {"1", "2", "3"}), 2);
    EXPECT_EQ(EndCommandLineInTerminal("cw", {Given("a.fx")}), std::nullopt);
    const std::string printed = testing::internal::GetCapturedStderr();
    // With a display named and standard error captured into a file, the message is left to the
    // window, so nothing is printed and no code is returned.
    qputenv("DISPLAY", ":99");
    testing::internal::CaptureStderr();  // a file, not a terminal
    EXPECT_EQ(EndCommandLineInTerminal("cw", {"-h"}), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (display.isNull()) {
        qunsetenv("DISPLAY");
    } else {
        qputenv("DISPLAY", display);
    }
    if (!wayland.isNull()) qputenv("WAYLAND_DISPLAY", wayland);
    EXPECT_EQ(printed,
              "INFO 302 \nCurveWorkshop Parameters \ncw -h   this Help \ncw [*.FX-file] [*.CWF-file]\n"
              "ERROR 23 \nThere are maximal two Callparameters possible! \nSee cw -h for help.\n");
    // The terminal path never went through the window hooks.
    EXPECT_TRUE(shown.empty());
}

TEST(CommandLineText, NamesTheProgramAsStartedInEveryCommandLineMessage) {
    // Every command-line message, help included, must name the program as started and never with
    // an .exe suffix.
    for (const int message : {17, 18, 19, 20, 21, 22, 23, 302}) {
        const std::string text = CommandLineText(message, "curveworkshop");
        EXPECT_EQ(text.find(".exe"), std::string::npos) << message;
        EXPECT_NE(text.find("curveworkshop -h"), std::string::npos) << message;
    }
    EXPECT_EQ(CommandLineText(18, "curveworkshop"),
              "10000ERROR 18 \nUnknown Callparameter! \nSpecified file does not  exist. \n"
              "See curveworkshop -h for help.");
}

class LoadPrefsTest : public ShellFixture {
protected:
    // Made for the given screen width, with height 0 and a main window mainWidth wide and 400
    // high. mwidth read back shows which file loadprefs used.
    void WriteConfig(const std::string& path, int width, int mainWidth) {
        TConfiguration c;
        c.screenWidth = width;
        c.screenHeight = 0;
        c.main.bounds = {0, 0, mainWidth, 400};
        Write(path, ConfigurationLines(c));
    }
};

TEST_F(LoadPrefsTest, ChoosesTheInstalledConfigurationForTheScreenAndCopiesIt) {
    // 1366 x 768 maps to config1360x768.cwf, which loadprefs reads from the installation's Config
    // folder, copies line for line into the user folder, and records by its bare name.
    screen = QSize(1366, 768);
    WriteConfig(Installed("config1360x768.cwf"), 1360, 1000);
    ConfigFileName.clear();
    main->loadprefs();
    EXPECT_EQ(prefs->mwidth, 1000);
    EXPECT_EQ(ConfigFileName, "config1360x768.cwf");
    platform::StringList copy, installed;
    platform::LoadFromFile(copy, InUserFolder("config1360x768.cwf"));
    platform::LoadFromFile(installed, Installed("config1360x768.cwf"));
    EXPECT_EQ(copy.Lines(), installed.Lines());
    EXPECT_TRUE(shown.empty());
}

TEST_F(LoadPrefsTest, AUserDefaultIsReadWithoutTheTable) {
    screen = QSize(1366, 768);
    // The user's con0.cwf is taken whatever the screen and recorded by its full path, and no table
    // file is copied.
    WriteConfig(InUserFolder("con0.cwf"), 1024, 777);
    ConfigFileName.clear();
    main->loadprefs();
    EXPECT_EQ(prefs->mwidth, 777);
    EXPECT_EQ(ConfigFileName, InUserFolder("con0.cwf"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(InUserFolder("config1360x768.cwf"))));
}

TEST_F(LoadPrefsTest, UnsupportedScreensAndMissingInstallationsSayWhy) {
    screen = QSize(1280, 650);
    ConfigFileName.clear();
    main->loadprefs();
    EXPECT_EQ(shown, std::vector<std::string>{"unsupportet graphic resolution"});
    // The layout made for the screen instead: the main window beside a side column of 3/10.
    EXPECT_EQ(prefs->mwidth, 1280 - 384);
    EXPECT_TRUE(prefs->Mvisible);

    shown.clear();
    // 1024 x 768 is in the table, but its file is not installed. 3/10 of 1024 is 307.2, kept as
    // 307.
    screen = QSize(1024, 768);
    ConfigFileName.clear();
    main->loadprefs();
    EXPECT_EQ(shown, std::vector<std::string>{"no such file: " + Installed("config1024x768.cwf")});
    EXPECT_EQ(prefs->mwidth, 1024 - 307);
}

// A damaged user default, an old one, or one far too large to be a configuration: after the
// message, the layout made for the screen, whatever the installation's default was made for.
TEST_F(LoadPrefsTest, ARefusedUserDefaultGivesWayToTheLayoutForTheScreen) {
    platform::StringList old = ConfigurationLines(TConfiguration{});
    old.Put(1, "1001");
    platform::StringList damaged = ConfigurationLines(TConfiguration{});
    damaged.Put(44, "3x");
    platform::StringList large = ConfigurationLines(TConfiguration{});
    large.Add(std::string(70000, 'x'));
    const struct {
        const char* what;
        platform::StringList lines;
        std::string message;
    } cases[] = {
        {"old", old, "ERROR 14 "},
        {"damaged", damaged, "ERROR 8 "},
        {"large", large, "The file \"" + InUserFolder("con0.cwf") + "\" is too large."},
    };
    // Written for width 0 with a 640-wide main window, so seeing neither value shows the fallback
    // ignored it.
    WriteConfig(Installed("con0.cwf"), 0, 640);
    screen = QSize(1366, 768);
    for (const auto& c : cases) {
        shown.clear();
        // A global, so it is reset to keep an earlier round's error out of this one.
        ErrorNumber = 0;
        Write(InUserFolder("con0.cwf"), c.lines);
        ConfigFileName.clear();
        main->loadprefs();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_TRUE(ShownStartsWith(c.message)) << c.what;
        // The main window beside a side column of 3/10 of the screen.
        EXPECT_EQ(prefs->mwidth, 1366 - 409) << c.what;
        // The fallback records the real screen width, not the installed file's 0.
        EXPECT_EQ(prefs->screenwidth_configfile, 1366) << c.what;
        EXPECT_FALSE(terminated);
    }
}

}  // namespace
