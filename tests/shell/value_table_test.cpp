/*
 * Tests the saving of an item's samples as value tables and the writing of its function info into
 * TableLines. MakeItem builds a TFktItem straight from sample lists, and Block and Joined build
 * the exact bytes SaveTables is expected to produce, one block per sample list. The cancel test
 * drives SaveTables through the progress hook and checks that the folder holds exactly what it
 * held before.
 */
#include "shell/value_table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/globals.h"
#include "model/plot_item.h"
#include "platform/hooks.h"
#include "platform/text_file.h"
#include "shell/function_info_form.h"
#include "views/view_state.h"

namespace {

// t is used only for parametric items; a sample with valid set to false must not appear in the
// table.
struct Sample {
    Extended t, x, y;
    bool valid = true;
};

// An item of the kind with one main-window sample list per entry of lists.
TFktItem MakeItem(TFktType kind, std::initializer_list<std::vector<Sample>> lists) {
    // SetN takes its count from the first list, and each list is filled for every point
    // list.Count() gives, so every list passed must be at least that long.
    TFktItem item;
    item.SetFkttyp(kind);
    item.FeldlistenListeanpassen(item.FeldListenListem, static_cast<int>(lists.size()));
    item.SetN(static_cast<int>(lists.begin()->size()));
    int index = 0;
    for (const auto& samples : lists) {
        PointList& list = item.FeldListenListem[index++];
        for (int i = 0; i < list.Count(); ++i) {
            TFeldfty& sample = list[i];
            sample.x = samples[i].x;
            sample.y = samples[i].y;
            sample.Point_valid = samples[i].valid;
            if (kind == ftxtyt) list.Parametric(i).t = samples[i].t;
        }
    }
    return item;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, which the cancel test uses for an absent file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last included, ends in CR LF.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const std::vector<std::string> kHeader = {";Wertetabelle",          ";------------",          ";",
                                          ";CurveWorkshop        ", ";TFX_FILEVERSION: 1000", ";"};
const std::string kExplicitColumns = ";        X           Y";
const std::string kParametricColumns = ";        T             X             Y";
const std::string kRule = ";-----------------------------";

// Each block repeats the six header lines, then the column titles and the rule. Every row ends
// with a space after its last number.
std::vector<std::string> Block(const std::string& columns, std::initializer_list<std::string> rows) {
    std::vector<std::string> lines = kHeader;
    lines.push_back(columns);
    lines.push_back(kRule);
    lines.insert(lines.end(), rows);
    return lines;
}

class ValueTableTest : public ::testing::Test {
protected:
    std::string Saved(const TFktItem& item) {
        const std::string path = folder.filePath("table.tfx").toStdString();
        SaveTables(item, path);
        return ReadBytes(path);
    }

    QTemporaryDir folder;
};

TEST_F(ValueTableTest, OneBlockPerParameterCombination) {
    const TFktItem item =
        MakeItem(fty, {{{0, 0, 1}, {0, 1, 2}, {0, 2, 3}}, {{0, 0, -1}, {0, 1, -2}, {0, 2, -3}}});
    std::vector<std::string> want = Block(kExplicitColumns, {"0 1 ", "1 2 ", "2 3 "});
    const auto second = Block(kExplicitColumns, {"0 -1 ", "1 -2 ", "2 -3 "});
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(Saved(item), Joined(want));
}

TEST_F(ValueTableTest, ParametricRowsHoldTXAndY) {
    const TFktItem item = MakeItem(ftxtyt, {{{0, 1, 0}, {1.5, 0.25, -0.5}}});
    EXPECT_EQ(Saved(item), Joined(Block(kParametricColumns, {"0 1 0 ", "1.5 0.25 -0.5 "})));
}

TEST_F(ValueTableTest, NumbersInTheGeneralFormatAndInvalidSamplesLeftOut) {
    // 0.0000001 is written as 1E-7 and 1e20 as 1E20, and the invalid middle sample leaves no row.
    const TFktItem item = MakeItem(fty, {{{0, 0.5, 0.0000001L}, {0, 1, 99, false}, {0, 1e20L, -2.125}}});
    EXPECT_EQ(Saved(item), Joined(Block(kExplicitColumns, {"0.5 1E-7 ", "1E20 -2.125 "})));
}

TEST_F(ValueTableTest, AFileThatCannotBeWrittenRaisesAndLeavesNothingBehind) {
    // A folder stands where the file should go.
    ASSERT_TRUE(QDir(folder.path()).mkdir("table.tfx"));
    // Only the folder remains, with no partial or temporary file beside it.
    EXPECT_THROW(Saved(MakeItem(fty, {{{0, 1, 1}}})), platform::EFileError);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"table.tfx"});
}

// Cancel in the middle of a long table: neither the user's file of that name nor a piece of the
// table is left changed or behind, and the next save writes the whole table.
TEST_F(ValueTableTest, ACancelledSaveChangesNoFile) {
    const TFktItem item = MakeItem(fty, {{{0, 0, 1}, {0, 1, 2}, {0, 2, 3}}, {{0, 0, -1}, {0, 1, -2}, {0, 2, -3}}});
    const std::string path = folder.filePath("table.tfx").toStdString();
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed);
        QFile::remove(QString::fromStdString(path));
        if (existed) std::ofstream(path, std::ios::binary) << "the user's own table\r\n";
        // Every call reports a total of 6, the item's six samples. Cancelling at done 1, 4 and 6
        // covers the first, a middle and the final step, where even the last answer still writes
        // nothing.
        for (const std::uint64_t cancelAt : {1, 4, 6}) {
            std::vector<std::uint64_t> steps;
            const platform::ScopedHooks hooks({.progress = [&](const platform::ProgressState& state) {
                steps.push_back(state.total);
                return state.done == cancelAt ? platform::ProgressAnswer::Cancel : platform::ProgressAnswer::GoOn;
            }});
            // A cancelled save returns false.
            EXPECT_FALSE(SaveTables(item, path));
            EXPECT_EQ(steps, std::vector<std::uint64_t>(cancelAt, 6));
            EXPECT_EQ(QFile::exists(QString::fromStdString(path)), existed);
            EXPECT_EQ(ReadBytes(path), existed ? "the user's own table\r\n" : "");
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), existed ? 1 : 0);
        }
    }
    // Look, neither GoOn nor Cancel, lets the save finish.
    const platform::ScopedHooks hooks({.progress = [](const platform::ProgressState&) {
        return platform::ProgressAnswer::Look;
    }});
    EXPECT_TRUE(SaveTables(item, path));
    std::vector<std::string> want = Block(kExplicitColumns, {"0 1 ", "1 2 ", "2 3 "});
    const auto second = Block(kExplicitColumns, {"0 -1 ", "1 -2 ", "2 -3 "});
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(ReadBytes(path), Joined(want));
}

TEST(FunctionInfo, KindFunctionParametersAndSamples) {
    TFktItem item = MakeItem(fty, {{{0, 0, 0}}});
    // The info reports this count as the number of samples.
    item.SetN(200);
    EXPECT_FALSE(WriteFunctionInfo(item));  // no function yet
    item.Funktion1 = std::make_shared<TFunktion>();
    item.Funktion1->SetFunktionsname("F1");
    item.Funktion1->SetVariable("X");
    item.Funktion1->SetTerm("sin(x)");
    ASSERT_TRUE(WriteFunctionInfo(item));
    // Name, variable and term come out in upper case; with no user parameters the count is 0.
    EXPECT_EQ(TableLines.Lines(),
              (std::vector<std::string>{";CurveWorkshop        ", "", "Function Info File Version 1000", "",
                                        "Funktionstyp: y=f(x)", "Funktion: F1(X)=SIN(X)",
                                        "Parameteranzahl: 0", "Anzahl der Stützstellen: 200"}));
    const struct Case {
        TFktType kind;
        std::string line;
    } kinds[] = {{ftxtyt, "Funktionstyp: x(t), y(t) "}, {ftfxy, "Funktionstyp: f(x, y) = 0 "}};
    // For these two kinds, the kind line ends in a space.
    for (const auto& c : kinds) {
        item.SetFkttyp(c.kind);
        ASSERT_TRUE(WriteFunctionInfo(item));
        EXPECT_EQ(TableLines[4], c.line);
    }
}

// On the polar grid a parametric item draws r(t) at the angle phi(t): both functions and every
// parameter of either count.
TEST(FunctionInfo, APolarParametricItemShowsBothFunctionsAndAllTheirParameters) {
    TFktItem item = MakeItem(ftxtyt, {{{0, 0, 0, true}}});
    const auto function = [](const std::string& name, const std::string& term,
                             std::initializer_list<std::string> parameters) {
        auto f = std::make_shared<TFunktion>();
        f->SetFunktionsname(name);
        f->SetVariable("T");
        f->SetTerm(term);
        platform::StringList names;
        for (const std::string& p : parameters) names.Add(p);
        f->SetUserParameters(names);
        return f;
    };
    // a belongs to both functions and is counted once, so {a} and {a, b} give 2.
    item.Funktion1 = function("P1", "t*a", {"a"});
    item.Funktion2 = function("R1", "a+b*t", {"a", "b"});
    CurrentViewState().gridId = gtpolar;
    ASSERT_TRUE(WriteFunctionInfo(item));
    // Reset right after writing, because CurrentViewState is shared; the lines to check are
    // already in TableLines.
    CurrentViewState().gridId = gtlinlin;
    EXPECT_EQ(TableLines[4], "Funktionstyp: phi(t), r(t) ");
    EXPECT_EQ(TableLines[5], "Funktion: P1(T)=T*A, R1(T)=A+B*T");
    EXPECT_EQ(TableLines[6], "Parameteranzahl: 2");
}

}  // namespace
