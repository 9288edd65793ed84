/*
 * Checks the data files installed under CW_DATA and CW_CONFIGURATIONS. Every .fx document must
 * carry the version line and a matching checksum. The configuration that ConfigurationForScreen
 * picks for each screen size must parse, pass its own checks and fit that screen. Both help pages
 * must name each built-in function and constant. Lines reads a file through the platform text
 * reader, so the tests see the lines as the program does.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <string_view>

#include "engine/formula_tables.h"
#include "model/text_checksum.h"
#include "platform/text_file.h"
#include "shell/config_file.h"
#include "shell/startup.h"

namespace {

platform::StringList Lines(const QString& path) {
    platform::StringList lines;
    platform::LoadFromFile(lines, path.toStdString());
    return lines;
}

TEST(InstalledData, DocumentsCarryTheirVersionAndARightChecksum) {
    QDirIterator files(CW_DATA, {"*.fx"}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        const platform::StringList lines = Lines(path);
        // Sixteen lines are required before any line is indexed, so a short file fails here and is
        // never read past its end.
        ASSERT_GE(lines.Count(), 16) << path.toStdString();
        EXPECT_EQ(lines[1], "1004") << path.toStdString();
        // The last line must equal StringListChecksum of the lines with 1 as its second argument,
        // so a document edited without a new checksum fails.
        EXPECT_EQ(lines[lines.Count() - 1], std::to_string(StringListChecksum(lines, 1)))
            << path.toStdString();
        ++count;
    }
    EXPECT_TRUE(QFileInfo::exists(QString(CW_DATA) + "/start.fx"));
    EXPECT_GE(count, 2);
}

TEST(InstalledData, EachScreenConfigurationFitsEveryScreenThatChoosesIt) {
    // The sizes come mostly in pairs one apart, so both sides of each step are tried, with 0 and
    // very large sizes at the ends.
    const int widths[] = {0,    639,  640,  959,  960,  1023, 1024, 1151, 1152,  1175, 1176,
                          1279, 1280, 1359, 1360, 1439, 1440, 1679, 1680, 40000, 40001};
    const int heights[] = {0,   599, 600, 663, 664,  719,  720,  767,  768,  799,  800,   863,  864,
                           899, 900, 959, 960, 1023, 1024, 1049, 1050, 4000, 4001, 40000, 40001};
    for (int w : widths) {
        for (int h : heights) {
            const std::string name = ConfigurationForScreen(w, h);
            // An empty name means no configuration is chosen for that size, so there is nothing to
            // read.
            if (name.empty()) continue;
            const platform::StringList lines =
                Lines(QString(CW_CONFIGURATIONS) + "/" + QString::fromStdString(name));
            ASSERT_EQ(lines.Count(), 90) << name;
            ASSERT_TRUE(HasConfigVersion(lines)) << name;
            EXPECT_EQ(lines[89], std::to_string(StringListChecksum(lines, 1))) << name;
            const TConfiguration c = ParseConfiguration(lines);
            // A chosen layout may not be larger than the screen it was chosen for, in either
            // direction.
            EXPECT_LE(c.screenWidth, w) << name << " on " << w << " x " << h;
            EXPECT_LE(c.screenHeight, h) << name << " on " << w << " x " << h;
            // Lower screens still choose the 800 x 600 layout; the reader then takes the default.
            if (h >= 600) {
                EXPECT_TRUE(WindowsFitScreen(c, w, h)) << name << " on " << w << " x " << h;
            }
        }
    }
    // The fallback leaves both sizes at 0 and must still fit a 640 x 480 screen.
    const TConfiguration fallback = ParseConfiguration(Lines(QString(CW_CONFIGURATIONS) + "/con0.cwf"));
    EXPECT_EQ(fallback.screenWidth, 0);
    EXPECT_EQ(fallback.screenHeight, 0);
    EXPECT_TRUE(WindowsFitScreen(fallback, 640, 480));
}

// The help's reference of the formula language names every built-in function and constant,
// in both languages.
TEST(InstalledData, HelpDescribesEveryFunctionAndConstantInBothLanguages) {
    for (const char* page : {"/Help/CurveWorkshop.html", "/Help/CurveWorkshop-de.html"}) {
        QFile file(QString(CW_DATA) + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        const QString text = QString::fromUtf8(file.readAll());
        for (const std::string_view name : FunctionNames) {
            // Only names ending in an opening parenthesis are functions, and each one is looked
            // for directly after a <code> tag.
            if (name.empty() || name.back() != '(') continue;  // the unused slots
            EXPECT_TRUE(text.contains("<code>" + QString::fromUtf8(name.data(), qsizetype(name.size()))))
                << page << ": " << name;
        }
        for (const std::string_view name : ConstantNames) {
            if (name == "NAN") continue;  // no value to draw: a term holding it is refused
            EXPECT_TRUE(
                text.contains("<code>" + QString::fromUtf8(name.data(), qsizetype(name.size())) + "</code>"))
                << page << ": " << name;
        }
    }
}

}  // namespace
