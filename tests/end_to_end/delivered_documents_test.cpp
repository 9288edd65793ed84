// The documents delivered with the program are the program's own: saved unedited they stay
// byte for byte as delivered, and saving one never writes into the installation.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/globals.h"
#include "program_fixture.h"
#include "shell/main_form.h"

namespace {

using DeliveredDocumentsTest = ProgramTest;

std::string Bytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// The delivered documents, as paths inside the data folder.
std::vector<std::string> DeliveredDocuments(const std::string& folder) {
    std::vector<std::string> names = {"start.fx"};
    const QDir examples(QString::fromStdString(folder + "Examples"));
    for (const QString& name : examples.entryList({"*.fx"}, QDir::Files, QDir::Name))
        names.push_back("Examples/" + name.toStdString());
    return names;
}

// Opened as the start document or from the File menu, and saved with no edit, each delivered
// document gives back its own bytes. With CW_DELIVERED_DOCUMENTS naming the source data folder
// (resources/data), the saved bytes are written there instead: the program delivers only what
// it writes itself.
TEST_F(DeliveredDocumentsTest, EachOpensAndSavesToItsOwnBytes) {
    const std::string rewrite = qEnvironmentVariable("CW_DELIVERED_DOCUMENTS").toStdString();
    const std::vector<std::string> names = DeliveredDocuments(InstallFolder());
    ASSERT_GT(names.size(), 1u) << "no examples delivered";
    for (const std::string& name : names) {
        const std::string installed = InstallFolder() + name;
        const std::string delivered = Bytes(installed);
        ASSERT_FALSE(delivered.empty()) << name;
        for (const bool fromMenu : {false, true}) {
            SCOPED_TRACE(name + (fromMenu ? ", opened from the File menu" : ", opened at start"));
            if (fromMenu) {
                ASSERT_TRUE(Start());
                openNames.push_back(installed);
                Main().ffnen1->trigger();
                Settle();
                ASSERT_TRUE(openNames.empty()) << "Open asked for no name";
            } else {
                ASSERT_TRUE(Start({installed}));
            }
            const std::string saved = InHome("saved.fx");
            saveNames.push_back(saved);
            Main().Speichern1->trigger();  // Save As
            Settle();
            ASSERT_TRUE(saveNames.empty()) << "Save As asked for no name";
            EXPECT_TRUE(shown.empty()) << shown.front();
            if (!rewrite.empty()) {
                WriteBytes(rewrite + "/" + name, Bytes(saved));
            } else {
                EXPECT_EQ(Bytes(saved), delivered) << "saved unedited, it differs from what is delivered";
            }
            program.windows.reset();
            shown.clear();
        }
    }
}

// The installation is every user's: a save lands in the user's own folder, whichever way it
// is asked for, and the caption names the file written.
TEST_F(DeliveredDocumentsTest, SavingAnInstalledDocumentWritesTheUsersOwn) {
    struct Case {
        const char* what;
        std::string opened;                // empty: the start document
        QAction* TMainForm::*command;      // Save or Save As
        std::vector<std::string> answers;  // what the save dialog answers, in order
        std::string proposed;              // what the dialog proposes; empty: no dialog
        std::string written;
    };
    const std::string start = UserFolder() + "start.fx";
    const Case cases[] = {
        {"Save of the start document", "", &TMainForm::SpeichernAls1, {}, "", start},
        {"Save As of the start document", "", &TMainForm::Speichern1, {start}, start, start},
        {"Save As into the installation",
         "",
         &TMainForm::Speichern1,
         {InstallFolder() + "mine.fx"},
         start,
         UserFolder() + "mine.fx"},
        {"Save of an example",
         "Examples/cardioid.fx",
         &TMainForm::SpeichernAls1,
         {UserFolder() + "cardioid.fx"},
         UserFolder() + "cardioid.fx",
         UserFolder() + "cardioid.fx"},
    };
    const std::vector<std::string> names = DeliveredDocuments(InstallFolder());
    std::vector<std::string> before;
    for (const std::string& name : names) before.push_back(Bytes(InstallFolder() + name));
    // Told where the file goes (into the installation it does not), the user agrees.
    messageAnswer = platform::mrYes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QString::fromStdString(UserFolder())).removeRecursively();
        const std::string opened = InstallFolder() + (c.opened.empty() ? "start.fx" : c.opened);
        ASSERT_TRUE(c.opened.empty() ? Start() : Start({opened}));
        ASSERT_EQ(CurrentFileName, opened);
        TypeDefinition("F9(X)=X/2");
        fileDialogs.clear();
        saveNames.assign(c.answers.begin(), c.answers.end());
        (Main().*c.command)->trigger();
        Settle();
        EXPECT_TRUE(saveNames.empty()) << "the save dialog was not asked";
        ASSERT_EQ(fileDialogs.size(), c.proposed.empty() ? 0u : 1u);
        if (!c.proposed.empty()) {
            EXPECT_EQ(fileDialogs[0].initial, c.proposed);
        }
        EXPECT_EQ(CurrentFileName, c.written);
        EXPECT_EQ(Main().windowTitle().toStdString(), "CurveWorkshop        " + c.written);
        EXPECT_NE(Bytes(c.written).find("F9(X)=X/2\r\n"), std::string::npos) << "nothing written";
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(InstallFolder() + "mine.fx")));
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Bytes(InstallFolder() + names[i]), before[i]) << names[i] << " was written";
        const bool movedOutOfInstallation =
            c.answers.size() == 1 && c.answers[0].starts_with(InstallFolder());
        EXPECT_EQ(shown, movedOutOfInstallation
                             ? std::vector<std::string>{"Question 104 \nThe program's installation "
                                                        "is never changed. \nSave the file in "
                                                        "your own folder as\n" +
                                                        c.written + "?"}
                             : std::vector<std::string>{});
        program.windows.reset();
        shown.clear();
        if (c.written != start) continue;
        // Saved, the start document is the user's own from the next start on.
        ASSERT_TRUE(Start());
        EXPECT_EQ(CurrentFileName, start);
        EXPECT_NE(TFunktion::FindFunctionByName("F9"), nullptr);
        program.windows.reset();
    }
}

// The user's own file of the name an installed document is saved under is never replaced
// without a question: Save of the installed start document, started with a layout alone or
// opened from the File menu, offers the save dialog on the user's start document (whose
// overwrite question then asks); Save As into the installation names the user's file that
// would be replaced and asks. Declined, the user's file stays.
TEST_F(DeliveredDocumentsTest, SavingAnInstalledDocumentAsksBeforeReplacingTheUsersOwn) {
    const std::string start = UserFolder() + "start.fx";
    const std::string mine = UserFolder() + "mine.fx";
    const std::string layout = InstallFolder() + "Config/config1280x1024.cwf";
    const std::string installedStart = InstallFolder() + "start.fx";
    const std::string own = "the user's own document\r\n";
    struct Case {
        const char* what;
        std::vector<std::string> parameters;
        bool openFromMenu;
        bool edit;
        QAction* TMainForm::*command;
        std::vector<std::string> answers;  // what the save dialog answers; none cancels
        std::string proposed;              // what the dialog proposes
        int answer;                        // to the question of message 105
        std::vector<std::string> shown;
        std::string replaced;  // the user's file written; empty: none
    };
    const std::string replace =
        "Question 105 \nThe program's installation is never changed, \nand your own "
        "folder already holds a file of this name. Replace it?\n" +
        mine;
    const Case cases[] = {
        {"1(a) Save, started with a layout, cancelled",
         {layout},
         false,
         true,
         &TMainForm::SpeichernAls1,
         {},
         start,
         platform::mrYes,
         {},
         ""},
        {"1(a) Save, started with a layout, the user's start chosen",
         {layout},
         false,
         true,
         &TMainForm::SpeichernAls1,
         {start},
         start,
         platform::mrYes,
         {},
         start},
        {"1(b) Save of the opened start document, unedited, cancelled",
         {},
         true,
         false,
         &TMainForm::SpeichernAls1,
         {},
         start,
         platform::mrYes,
         {},
         ""},
        {"2 Save As into the installation, declined",
         {layout},
         false,
         true,
         &TMainForm::Speichern1,
         {InstallFolder() + "Examples/mine.fx"},
         start,
         platform::mrNo,
         {replace},
         ""},
        {"2 Save As into the installation, agreed",
         {layout},
         false,
         true,
         &TMainForm::Speichern1,
         {InstallFolder() + "Examples/mine.fx"},
         start,
         platform::mrYes,
         {replace},
         mine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QString::fromStdString(UserFolder())).removeRecursively();
        ASSERT_TRUE(Start(c.parameters));
        // The user's own files, made after the start so that it does not read them.
        WriteBytes(start, own);
        WriteBytes(mine, own);
        if (c.openFromMenu) {
            openNames.push_back(installedStart);
            Main().ffnen1->trigger();
            Settle();
        }
        ASSERT_EQ(CurrentFileName, installedStart);
        if (c.edit) TypeDefinition("F6(X)=X/6");
        fileDialogs.clear();
        shown.clear();
        messageAnswer = c.answer;
        saveNames.assign(c.answers.begin(), c.answers.end());
        (Main().*c.command)->trigger();
        Settle();
        ASSERT_EQ(fileDialogs.size(), 1u) << "the save dialog was not offered";
        EXPECT_EQ(fileDialogs[0].initial, c.proposed);
        EXPECT_EQ(shown, c.shown);
        for (const std::string& file : {start, mine}) {
            const bool written = Bytes(file) != own;
            EXPECT_EQ(written, file == c.replaced) << file;
        }
        EXPECT_EQ(CurrentFileName, c.replaced.empty() ? installedStart : c.replaced);
        program.windows.reset();
    }
}

}  // namespace
