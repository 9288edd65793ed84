// Each document shipped with the program opens showing its whole curves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "model/document.h"
#include "model/globals.h"
#include "platform/number_text.h"
#include "program_fixture.h"
#include "shell/main_form.h"

namespace {

using ExamplesTest = ProgramTest;

// The valid samples of the item's curves in the main window, and those outside its ranges.
struct SampleCount {
    int valid = 0;
    int outside = 0;
};

// Counts only valid samples of the main window's lists. A sample is outside when x or y leaves the
// window's range; a value equal to a bound counts as inside.
SampleCount CountSamples(const TFktItem& item, const TMainForm& main) {
    SampleCount count;
    for (const PointList& list : item.FeldListenListem) {
        for (int i = 0; i < list.Count(); ++i) {
            const TFeldfty& p = list[i];
            if (!p.Point_valid) continue;
            ++count.valid;
            if (p.x < main.xmin || p.x > main.xmax || p.y < main.ymin || p.y > main.ymax) ++count.outside;
        }
    }
    return count;
}

// Covers every .fx file in the Examples folder, plus the start document.
TEST_F(ExamplesTest, EachExampleAndTheStartDocumentShowTheirWholeCurves) {
    const QDir examples(QString::fromStdString(InstallFolder() + "Examples"));
    QFileInfoList files = examples.entryInfoList({"*.fx"}, QDir::Files);
    // An empty example folder would otherwise let the test pass while checking nothing.
    ASSERT_FALSE(files.isEmpty());
    files.append(QFileInfo(QString::fromStdString(InstallFolder() + "start.fx")));
    for (const QFileInfo& file : files) {
        const std::string name = file.fileName().toStdString();
        // The document is passed as the command-line argument, as at a real start.
        ASSERT_TRUE(Start({file.filePath().toStdString()})) << name;
        EXPECT_TRUE(shown.empty()) << name << ": " << shown.front();
        const TMainForm& main = Main();
        const std::string ranges =
            " in x " + platform::FormatGeneral(main.xmin) + ".." + platform::FormatGeneral(main.xmax) +
            ", y " + platform::FormatGeneral(main.ymin) + ".." + platform::FormatGeneral(main.ymax);
        int shownItems = 0;
        for (const auto& item : ItemList) {
            // Items that are not shown have no curve to check.
            if (!item->Darstellung) continue;
            ++shownItems;
            const SampleCount count = CountSamples(*item, main);
            EXPECT_GT(count.valid, 0) << name << ": an item has no curve";
            EXPECT_EQ(count.outside, 0) << name << ": " << count.outside << " of " << count.valid
                                        << " samples lie outside the view" << ranges;
            // More than 50 pixels of the item's color must appear in the main window.
            EXPECT_GT(CountColor(main, item->Color), 50) << name << ": its curve is not drawn";
        }
        EXPECT_GT(shownItems, 0) << name;
        // Dropping the windows and the shown messages gives the next document a fresh start, so
        // one file's message cannot fail the next.
        program.windows.reset();
        shown.clear();
    }
}

}  // namespace
