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

}  // namespace
