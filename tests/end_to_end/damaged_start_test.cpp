// A damaged document given at start: its message, then the same usable document as New.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <cmath>

#include "editor/functions_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/string_list.h"
#include "platform/text_file.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "shell/settings_form.h"

namespace {

Extended Half(Extended x) { return x / 2; }

class DamagedStartTest : public ProgramTest {
protected:
    // Writes the bytes to a file of that name in the home folder and gives its path; the QFile
    // closes when the function returns, so the bytes are on disk before Start reads them.
    std::string WriteBytes(const std::string& name, const QByteArray& bytes) {
        const std::string path = InHome(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The first `lines` lines of the installed start document, each ended with CRLF, or all of
    // them if the file is shorter: a document cut off part way.
    QByteArray InstalledStartDocument(int lines) const {
        platform::StringList text;
        platform::LoadFromFile(text, InstallFolder() + "start.fx");
        QByteArray bytes;
        for (int i = 0; i < lines && i < text.Count(); ++i)
            bytes += QByteArray::fromStdString(text[i]) + "\r\n";
        return bytes;
    }
    // The six ranges must equal -10..10 exactly, and the grid must be linear; `what` names the
    // case in each failure.
    void ExpectDefaultView(const std::string& what) {
        const TMainForm& main = Main();
        const Extended ranges[] = {main.xmin, main.xmax, main.ymin, main.ymax, main.phimin, main.phimax};
        const Extended expected[] = {-10, 10, -10, 10, -10, 10};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ranges[i], expected[i]) << what << ": range " << i;
        EXPECT_EQ(CurrentGridId(), gtlinlin) << what;
    }
};

TEST_F(DamagedStartTest, LeavesTheDefaultViewWhereADraggedFunctionIsDrawn) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // The garbage case gives its length, 16, because a QByteArray built from a bare string would
    // stop at the first zero byte.
    const Case cases[] = {
        {"empty.fx", "", "ERROR 16 "},
        {"text.fx", "Dear diary,\r\ntoday I plotted nothing.\r\n", "ERROR 16 "},
        {"garbage.fx", QByteArray("\x00\xff\x13\x80\r\n\x01\x02\r\n\xfe\r\n\x7f\r\n\x00", 16), "ERROR 15 "},
        {"truncated.fx", InstalledStartDocument(40), "ERROR 16 "},
    };
    for (const Case& c : cases) {
        const std::string path = WriteBytes(c.name, c.bytes);
        ASSERT_TRUE(Start({path})) << c.name;
        // Exactly one message: the damaged file is reported once, and New brings up no message of
        // its own.
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_TRUE(ShownStartsWith(c.message)) << c.name << ": " << shown[0];
        ExpectDefaultView(c.name);
        EXPECT_EQ(Main().windowTitle().toStdString(), "CurveWorkshop         untitled") << c.name;
        EXPECT_TRUE(FunctionList.Empty()) << c.name;

        TypeDefinition("H(X)=X/2");
        DragLineToRow(0, 0);
        ASSERT_EQ(ItemList.Count(), 1) << c.name;
        const auto points = VisiblePoints(Half);
        // At least five points, so the color check below cannot pass on an empty list.
        ASSERT_GE(points.size(), 5u) << c.name;
        for (const auto& [x, y] : points)
            EXPECT_TRUE(ShowsColorAt(Main(), ItemList[0]->Color, x, y)) << c.name << " at x = " << double(x);

        // The damaged file is not the document's: Save asks for a name and leaves it alone.
        const std::string saved = InHome("saved.fx");
        // One queued answer for the save dialog; the queue is empty afterwards only if the dialog
        // asked for a name.
        saveNames.push_back(saved);
        Main().SpeichernAls1->trigger();
        Settle();
        EXPECT_TRUE(saveNames.empty()) << c.name << ": Save asked for no name";
        EXPECT_TRUE(QFile::exists(QString::fromStdString(saved))) << c.name;
        QFile damaged(QString::fromStdString(path));
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        EXPECT_EQ(damaged.readAll(), c.bytes) << c.name << ": the damaged file was overwritten";

        Main().Neu1->trigger();
        Settle();
        ExpectDefaultView(std::string(c.name) + " after New");

        // Ending the windows, removing saved.fx and clearing the messages lets the next case start
        // fresh.
        program.windows.reset();
        QFile::remove(QString::fromStdString(saved));
        shown.clear();
    }
}

}  // namespace
