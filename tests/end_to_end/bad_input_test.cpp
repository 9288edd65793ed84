// Bad input: each gives its message, and the document the user had stays as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "model/document.h"
#include "model/globals.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "plotter/plotter_form.h"
#include "program_fixture.h"
#include "shell/config_file.h"
#include "shell/main_form.h"
#include "support/serial_ports_file.h"
#include "views/plot_image.h"

namespace {

class BadInputTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(shown.empty()) << shown.front();
        before = DocumentLines();
        picture = Main().Image1->Picture().copy();
    }
    void ExpectUnchanged(const std::string& what) {
        EXPECT_EQ(DocumentLines(), before) << what;
        EXPECT_TRUE(Main().Image1->Picture() == picture) << what << ": the plot changed";
    }
    // A copy of the installed start document with its lines changed by edit.
    std::string StartDocumentChanged(const std::string& name,
                                     const std::function<void(platform::StringList&)>& edit) {
        platform::StringList lines;
        platform::LoadFromFile(lines, InstallFolder() + "start.fx");
        edit(lines);
        const std::string path = InHome(name);
        platform::SaveToFile(lines, path);
        return path;
    }

    std::vector<std::string> before;
    QImage picture;
};

TEST_F(BadInputTest, AFormulaWithASyntaxError) {
    TypeDefinition("F5(X)=SIN(X*");
    EXPECT_EQ(shown, std::vector<std::string>{"Syntax Error: \r\nF5(X)=SIN(X*"});
    ExpectUnchanged("syntax error");
}

TEST_F(BadInputTest, ACyclicPairOfDefinitions) {
    TypeDefinition("G1(X)=G2(X)+1");
    shown.clear();
    TypeDefinition("G2(X)=G1(X)*2");
    ASSERT_FALSE(shown.empty());
    for (const std::string& text : shown) EXPECT_EQ(text, "REKURSION DETECTED");
    // Both definitions are kept for the user to mend; nothing they touch is drawn, and the
    // document's items, parameters and view are as they were.
    const auto kept = [](const std::vector<std::string>& lines) {
        std::vector<std::string> rest;
        for (const std::string& line : lines)
            if (line.rfind("function ", 0) != 0) rest.push_back(line);
        return rest;
    };
    EXPECT_EQ(kept(DocumentLines()), kept(before));
    EXPECT_TRUE(Main().Image1->Picture() == picture);
}

TEST_F(BadInputTest, ATruncatedFunctionFile) {
    const std::string path = StartDocumentChanged("truncated.fx", [](platform::StringList& lines) {
        while (lines.Count() > 40) lines.Delete(lines.Count() - 1);
    });
    Open(path);
    EXPECT_EQ(shown, std::vector<std::string>{"ERROR 36 \nThe file is NOT a CurveWorkshop file."});
    ExpectUnchanged("truncated");
}

TEST_F(BadInputTest, AFailedOpenKeepsTheChangesOfTheOpenDocument) {
    const std::string path = StartDocumentChanged("truncated.fx", [](platform::StringList& lines) {
        while (lines.Count() > 40) lines.Delete(lines.Count() - 1);
    });
    TypeDefinition("G(X)=X*3");
    ASSERT_TRUE(Main().FileChanged());
    before = DocumentLines();
    messageAnswer = platform::mrNo;  // not saved before opening
    Open(path);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "ERROR 36 \nThe file is NOT a CurveWorkshop file.");
    EXPECT_EQ(DocumentLines(), before);
    EXPECT_TRUE(Main().FileChanged());
    EXPECT_TRUE(Main().windowTitle().endsWith(" (*modified*)")) << Main().windowTitle().toStdString();

    // So Exit still asks about the changes; Cancel keeps the program running.
    shown.clear();
    messageAnswer = platform::mrCancel;
    Main().Beenden1->trigger();
    Settle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 13), "Question 100 ");
    EXPECT_FALSE(terminated.has_value());
}

TEST_F(BadInputTest, AFunctionFileWithAChangedCharacter) {
    // A number line that is no number any more stops the reading.
    const std::string path =
        StartDocumentChanged("changed.fx", [](platform::StringList& lines) { lines.Put(9, "2x55"); });
    Open(path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "ERROR 36 \nThe file is NOT a CurveWorkshop file.");
    ExpectUnchanged("changed number");
}

TEST_F(BadInputTest, AFunctionFileWhoseChecksumNoLongerHolds) {
    // Still a readable document: it is read whole, and the user is told that it was changed
    // outside the program.
    const std::string path = StartDocumentChanged(
        "edited.fx", [](platform::StringList& lines) { lines.Put(2, "F1(X)=SIN(X)*X*2"); });
    Open(path);
    EXPECT_EQ(shown, std::vector<std::string>{
                         "ERROR 16 \nCurveWorkshop - Funktionfile (.FX-file) defect! \nLoading defaults."});
    EXPECT_EQ(FunctionList[0]->InputString(), "F1(X)=SIN(X)*X*2");
    EXPECT_EQ(CurrentFileName, path);
}

TEST_F(BadInputTest, AMissingSerialPort) {
    const SerialPortsFile file;
    file.Write("COM1=" + InHome("no-such-port") + "\n");
    Main().Plotter1->trigger();
    Settle();
    QTest::mouseClick(program.windows->plotterForm->Plot, Qt::LeftButton);
    Settle();
    EXPECT_EQ(shown, std::vector<std::string>{"Unable to open com port: " + InHome("no-such-port") +
                                              " does not exist."});
    EXPECT_TRUE(program.windows->plotterForm->isVisible());
    ExpectUnchanged("serial port");
}

using HugeWindowTest = ProgramTest;

// A configuration whose main window is far beyond the screen is refused like a damaged one:
// message 8, and the layout made for the screen lays the windows out on it.
TEST_F(HugeWindowTest, AConfigurationWithAHugeMainWindow) {
    platform::StringList installed;
    platform::LoadFromFile(installed, InstallFolder() + "Config/config1280x1024.cwf");
    TConfiguration huge = ParseConfiguration(installed);
    huge.main.bounds = {0, 0, 30000, 30000};
    const std::string path = InHome("huge.cwf");
    platform::SaveToFile(ConfigurationLines(huge), path);
    ASSERT_TRUE(Start({path}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(ShownStartsWith("ERROR 8 ")) << shown[0];
    EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(Main().frameGeometry()));
}

using LargerScreenTest = ProgramTest;

// A configuration made for a larger screen is replaced by the installed default, at start
// and when opened, so every window stays on the screen; the document stays as it was.
TEST_F(LargerScreenTest, AConfigurationForALargerScreen) {
    const std::string larger = InstallFolder() + "Config/config1680x1050.cwf";
    ASSERT_TRUE(Start({larger}));
    EXPECT_EQ(CurrentFileName, InstallFolder() + "start.fx");
    const QRect screenArea(QPoint(0, 0), screen);
    EXPECT_TRUE(screenArea.contains(Main().frameGeometry())) << "at start";

    TypeDefinition("H(X)=X+1");
    const std::vector<std::string> before = DocumentLines();
    messageAnswer = platform::mrNo;  // the document is not to be saved first
    openNames.push_back(larger);
    Main().ffnen1->trigger();
    Settle();
    ASSERT_TRUE(openNames.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 13), "Question 100 ");
    shown.clear();
    EXPECT_TRUE(screenArea.contains(Main().frameGeometry())) << "after Open";
    EXPECT_EQ(DocumentLines(), before);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
