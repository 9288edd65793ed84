// The desktop's save dialog as the user meets it: the folder it opens in, the name it offers,
// and the extension a bare name gets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/folders.h"

namespace {

struct Seen {
    QString folder;
    QString name;
};

// Runs the save dialog; when it shows, notes its folder and the name in its name box, types
// `typed` there and accepts, or cancels when nothing is to be typed.
std::optional<std::string> ShowSaveDialog(const std::string& initial, const QString& typed, Seen& seen) {
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
            seen = {dialog->directory().absolutePath(), nameBox ? nameBox->text() : "no name box"};
            if (typed.isEmpty()) {
                dialog->reject();
            } else {
                nameBox->setText(typed);
                static_cast<QDialog*>(dialog)->accept();  // as Save or Enter does
            }
        }
    });
    return platform::PromptSaveFile("Save as Bitmap", "Bitmap|*.bmp|All|*.*", initial, "bmp");
}

TEST(SaveDialog, OffersTheFolderWithoutItsNameAndGivesABareNameTheExtension) {
    QTemporaryDir root;
    const QString files = root.filePath("files");
    ASSERT_TRUE(QDir().mkpath(files));
    platform::LastSaveFolders()["bmp"] = files.toStdString() + "/";

    struct Case {
        std::string initial;
        QString folder, name;
    };
    const Case cases[] = {
        {"", files, ""},
        {"plot.bmp", files, "plot.bmp"},
        {root.filePath("mine.bmp").toStdString(), root.path(), "mine.bmp"},
    };
    for (const Case& c : cases) {
        Seen seen;
        EXPECT_FALSE(ShowSaveDialog(c.initial, "", seen)) << c.initial;
        EXPECT_EQ(seen.folder, c.folder) << c.initial;
        EXPECT_EQ(seen.name, c.name) << c.initial;
    }

    Seen seen;
    EXPECT_EQ(ShowSaveDialog("", "picture", seen), files.toStdString() + "/picture.bmp");
    EXPECT_EQ(platform::LastSaveFolders()["bmp"], files.toStdString() + "/");

    platform::LastSaveFolders().erase("bmp");
    EXPECT_FALSE(ShowSaveDialog("", "", seen));
    EXPECT_EQ(seen.folder.toStdString() + "/", platform::DocumentsDir());
}

}  // namespace
