// Every file dialog lists the files of its kind, every save gives a bare name its extension,
// and Save As offers the document's own name.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "editor/parameter_form.h"
#include "model/globals.h"
#include "platform/folders.h"
#include "plotter/plotter_form.h"
#include "program_fixture.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"

namespace {

class FileDialogsTest : public ProgramTest {
protected:
    // The entries of a filter as Qt's file dialogs read it: "Text (*.a *.b);;All (*)".
    static QStringList Entries(const std::string& filter) {
        return QString::fromStdString(filter).split(";;", Qt::SkipEmptyParts);
    }
    // Whether the entry's patterns, in the parentheses at its end, take the file.
    static bool Lists(const QString& entry, const QString& file) {
        const QRegularExpressionMatch patterns = QRegularExpression(R"(\(([^()]*)\)$)").match(entry);
        return patterns.hasMatch() && QDir::match(patterns.captured(1).split(' ', Qt::SkipEmptyParts), file);
    }
    // Clicks the preferences' button while the dialog is shown.
    void InPreferences(QPushButton* TPrefForm::*button) {
        dialogs.push_back([button](QDialog& dialog) {
            auto& prefs = dynamic_cast<TPrefForm&>(dialog);
            QTest::mouseClick(prefs.*button, Qt::LeftButton);
            return int(platform::mrCancel);
        });
        Main().Preferences1->trigger();
    }
};

TEST_F(FileDialogsTest, EachDialogListsItsFilesAndEachSaveGivesItsExtension) {
    ASSERT_TRUE(Start());
    const TProgramWindows& w = *program.windows;
    struct Case {
        const char* dialog;
        std::function<void()> show;
        const char* extension;
        bool saves;
    };
    const Case cases[] = {
        {"Save As", [&] { Main().Speichern1->trigger(); }, "fx", true},
        {"Open", [&] { Main().ffnen1->trigger(); }, "fx", false},
        {"preferences' Load", [&] { InPreferences(&TPrefForm::load); }, "cwf", false},
        {"preferences' Save", [&] { InPreferences(&TPrefForm::save); }, "cwf", true},
        {"parameter list's Load", [&] { w.parameterForm->Laden1->trigger(); }, "fx1", false},
        {"parameter list's Save", [&] { w.parameterForm->Speichern1->trigger(); }, "fx1", true},
        {"value table", [&] { w.legendeForm->SavetoFile1->trigger(); }, "tfx", true},
        {"function information", [&] { w.functionInfoForm->SavetoFile1->trigger(); }, "fif", true},
        {"plot file", [&] { w.plotterForm->plottofile->click(); }, "plt", true},
        {"bitmap", [&] { Main().SaveasBitmap2->trigger(); }, "bmp", true},
    };
    for (const Case& c : cases) {
        fileDialogs.clear();
        const std::string bare = InHome(std::string("chosen_") + c.extension);
        if (c.saves) saveNames.push_back(bare);  // an open dialog is cancelled
        c.show();
        Settle();
        ASSERT_EQ(fileDialogs.size(), 1u) << c.dialog;
        const std::string& filter = fileDialogs[0].filter;
        const QStringList entries = Entries(filter);
        ASSERT_FALSE(entries.isEmpty()) << c.dialog;
        const QString own = QString("curve.") + c.extension;
        EXPECT_TRUE(Lists(entries[0], own)) << c.dialog << ": " << filter;
        EXPECT_FALSE(Lists(entries[0], "curve.txt")) << c.dialog << ": " << filter;
        if (c.saves) {
            EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(bare) + "." + c.extension)) << c.dialog;
        }
    }

    // Open also takes configurations, and its last entry every file.
    fileDialogs.clear();
    Main().ffnen1->trigger();
    ASSERT_EQ(fileDialogs.size(), 1u);
    const QStringList open = Entries(fileDialogs[0].filter);
    ASSERT_EQ(open.size(), 3);
    EXPECT_TRUE(Lists(open[1], "layout.cwf"));
    EXPECT_TRUE(Lists(open[2], "README"));
}

TEST_F(FileDialogsTest, SaveAsOffersTheDocumentsOwnNameAndAnUntitledOneTestFx) {
    const std::string document = InHome("mine.fx");
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(InstallFolder() + "start.fx"), QString::fromStdString(document)));
    ASSERT_TRUE(Start({document}));
    Main().Speichern1->trigger();
    Main().Neu1->trigger();
    Main().Speichern1->trigger();
    ASSERT_EQ(fileDialogs.size(), 2u);
    EXPECT_EQ(fileDialogs[0].initial, document);
    EXPECT_EQ(fileDialogs[1].initial, platform::DocumentsDir() + "test.fx");
}

// The value table is offered under its function's name, first among the user's documents,
// then in the folder of the last table; no dialog offers a folder's name as the file's.
TEST_F(FileDialogsTest, SaveAsTableOffersTheFunctionsNameWhereTablesWentLast) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(InHome("tables"))));
    saveNames.push_back(InHome("tables/mine"));
    program.windows->legendeForm->SavetoFile1->trigger();
    Settle();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(InHome("tables/mine.tfx"))));
    program.windows->legendeForm->SavetoFile1->trigger();
    Main().SaveasBitmap2->trigger();
    Settle();
    ASSERT_EQ(fileDialogs.size(), 3u);
    EXPECT_EQ(fileDialogs[0].initial, platform::DocumentsDir() + "F1.tfx");
    EXPECT_EQ(fileDialogs[1].initial, InHome("tables/") + "F1.tfx");
    EXPECT_EQ(fileDialogs[2].initial, platform::DocumentsDir());
}

}  // namespace
