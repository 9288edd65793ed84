/*
 * Tests TParameter, a list of named TParameterItem entries, and the value lookup it offers. An
 * item takes its values from one of three sources chosen by its preferred type: automatic start,
 * stop and count; a list of text lines; or a value file. getParameterWert reads from that source
 * by index. The DocumentTest fixture supplies the recorded messages, the shared ParameterList and
 * Define. AllValues and AddAutomatic are small helpers that read every index and set up an
 * automatic item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "model/parameter_list.h"
#include "model/value_list_file.h"
#include "platform/text_file.h"

namespace {

using Values = std::vector<Extended>;

// Reads indices 0 to count - 1 through the list's name lookup, so an unknown name gives NaN
// entries and no error.
Values AllValues(const TParameter& list, const std::string& name, int count) {
    Values values;
    for (int i = 0; i < count; ++i) values.push_back(list.getParameterWert(name, i));
    return values;
}

// update adds the name only if it is new, and the item is then configured through its own setters
// rather than the list's name-based ones.
TParameterItem& AddAutomatic(TParameter& list, const std::string& name, Extended start, Extended stop,
                             int count) {
    list.update({name});
    TParameterItem& item = *list.getParameterItem(name);
    item.SetParameterStartWert(start);
    item.SetParameterStopWert(stop);
    item.SetParameterAnzahlbetweenStartStop(count);
    return item;
}

using ParameterTest = DocumentTest;

TEST_F(ParameterTest, NewParameterHasFiveAutomaticValuesFromOneToTen) {
    TParameter list;
    list.update({"A"});
    const TParameterItem& item = *list.getParameterItem("A");
    EXPECT_EQ(item.ParameterVorzugstype(), ptautomatic);
    EXPECT_EQ(item.Anzahl_ParameterWerte_for_specific_Parametername(), 5);
    EXPECT_EQ(AllValues(list, "A", 5), (Values{1, 3.25L, 5.5L, 7.75L, 10}));
    EXPECT_EQ(item.WerteList().Lines(), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_FALSE(item.Parameter_is_animated());
}

TEST_F(ParameterTest, AutomaticValuesByStepAndCount) {
    struct Case {
        Extended start, stop;
        int count;
        Values expected;  // indices 0 .. expected.size() - 1
    };
    // The step is (stop - start) / (count - 1); for 10 down to 1 in 4 values it is -3. Index 0 is
    // the start when the count is at least 1, and any index at or past the count gives the stop.
    const Case cases[] = {
        {1, 10, 1, {1, 10, 10}},     // one value: the start, then the stop
        {10, 1, 4, {10, 7, 4, 1}},   // reversed range steps down
        {2, 8, 0, {8, 8}},           // no values: every index gives the stop
        {0, 1, 3, {0, 0.5L, 1, 1}},  // beyond the last index: the stop
    };
    for (const Case& c : cases) {
        TParameter list;
        AddAutomatic(list, "P", c.start, c.stop, c.count);
        // The length of expected decides how many indices are read, which is how the cases probe
        // past the last value.
        EXPECT_EQ(AllValues(list, "P", static_cast<int>(c.expected.size())), c.expected)
            << c.start << ".." << c.stop << " in " << c.count;
    }
}

TEST_F(ParameterTest, ListValuesConvertEachLine) {
    TParameter list;
    list.update({"B"});
    // The list lines are parsed one by one: "0,5" reads as 0.5, "x" gives NaN and "2E3" gives
    // 2000. An index past the last line throws EStringListError instead of returning a value.
    ASSERT_TRUE(list.setWerteList("B", {"0,5", "x", "2E3"}));
    ASSERT_TRUE(list.setParameterVorzugstype("B", ptfromList));
    EXPECT_EQ(list.getParameterItem("B")->Anzahl_ParameterWerte_for_specific_Parametername(), 3);
    EXPECT_EQ(list.getParameterWert("B", 0), 0.5L);
    EXPECT_TRUE(std::isnan(list.getParameterWert("B", 1)));
    EXPECT_EQ(list.getParameterWert("B", 2), 2000);
    EXPECT_THROW(list.getParameterWert("B", 3), platform::EStringListError);

    // An empty list counts zero values.
    list.setWerteList("B", {});
    EXPECT_EQ(list.getParameterItem("B")->Anzahl_ParameterWerte_for_specific_Parametername(), 0);
}

// The count follows whichever source is current: 5 automatic values, 3 default list lines, and 0
// from a file when none has been loaded.
TEST_F(ParameterTest, ValueCountFollowsTheSource) {
    TParameterItem item;
    item.init("C");
    EXPECT_EQ(item.Anzahl_ParameterWerte_for_specific_Parametername(), 5);
    item.SetParameterVorzugstype(ptfromList);
    EXPECT_EQ(item.Anzahl_ParameterWerte_for_specific_Parametername(), 3);
    item.SetParameterVorzugstype(ptfromFile);
    EXPECT_EQ(item.Anzahl_ParameterWerte_for_specific_Parametername(), 0);
}

// Type 7 matches no source: the count is 0, one error message is recorded through the fixture, and
// the value read is 1.
TEST_F(ParameterTest, DamagedSourceCountsNothingAndGivesOne) {
    TParameter list;
    list.update({"D"});
    list.getParameterItem("D")->SetParameterVorzugstype(static_cast<TParameterType>(7));
    EXPECT_EQ(list.getParameterItem("D")->Anzahl_ParameterWerte_for_specific_Parametername(), 0);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "ERROR in TParameterItem.getAnzahl_ParameterWerte_for_specific_Parametername"});
    EXPECT_EQ(list.getParameterWert("D", 0), 1.0L);
}

// A second update keeps A's changed start of 4 and appends B with the default start of 1. The name
// lookup is case-sensitive, so "a" finds nothing.
TEST_F(ParameterTest, UpdateAddsOnlyNewNamesAndLookupHeedsCase) {
    TParameter list;
    list.update({"A"});
    list.setParameterStartWert("A", 4);
    list.update({"A", "B"});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->ParameterStartWert(), 4);
    EXPECT_EQ(list[1]->ParameterName(), "B");
    EXPECT_EQ(list[1]->ParameterStartWert(), 1);
    EXPECT_EQ(list.getParameterItem("a"), nullptr);
}

// Every name-based setter returns false for an unknown name and adds no item.
TEST_F(ParameterTest, UnknownNameGivesNoValueAndChangesNothing) {
    TParameter list;
    list.update({"A"});
    EXPECT_TRUE(std::isnan(list.getParameterWert("Z", 0)));
    EXPECT_FALSE(list.setParameterVorzugstype("Z", ptfromList));
    EXPECT_FALSE(list.setParameterStartWert("Z", 3));
    EXPECT_FALSE(list.setParameterAnzahlbetweenStartStop("Z", 3));
    EXPECT_FALSE(list.setWerteList("Z", {"1"}));
    EXPECT_EQ(list.Count(), 1);
}

// The file uses CRLF line endings. Lines that are not numbers and empty lines are dropped, and
// "2,5" is kept as text and read as 2.5.
TEST_F(ParameterTest, ValueFileKeepsOnlyNumbers) {
    const std::string path = ::testing::TempDir() + "values.fx1";
    std::ofstream(path, std::ios::binary) << "1\r\nabc\r\n2,5\r\n\r\n";
    TParameter list;
    list.update({"A"});
    ASSERT_TRUE(list.setParameterFileName("A", path));
    list.setParameterVorzugstype("A", ptfromFile);
    const TParameterItem& item = *list.getParameterItem("A");
    EXPECT_EQ(item.FileName(), path);
    EXPECT_EQ(item.Werte_in_File_List().Lines(), (std::vector<std::string>{"1", "2,5"}));
    EXPECT_EQ(AllValues(list, "A", 2), (Values{1, 2.5L}));

    // A file that cannot be loaded returns false and keeps the earlier file name and values.
    EXPECT_FALSE(list.setParameterFileName("A", path + ".missing"));
    EXPECT_EQ(item.FileName(), path);
    EXPECT_EQ(item.Werte_in_File_List().Count(), 2);
}

// 10000 values are accepted. One more line makes both setParameterFileName and LoadValueList throw
// EFileError.
TEST_F(ParameterTest, ValueFileOfMoreValuesThanAParameterMayHaveIsRefused) {
    const std::string path = ::testing::TempDir() + "many.fx1";
    std::string text;
    for (int i = 0; i < 10000; ++i) text += std::to_string(i) + "\r\n";
    std::ofstream(path, std::ios::binary) << text;
    TParameter list;
    list.update({"A"});
    ASSERT_TRUE(list.setParameterFileName("A", path));
    EXPECT_EQ(list.getParameterItem("A")->Werte_in_File_List().Count(), 10000);
    EXPECT_EQ(LoadValueList(path).Count(), 10000);

    std::ofstream(path, std::ios::binary | std::ios::app) << "10000\r\n";
    // A name different from the path, so the check below shows that the refused load did not
    // overwrite the name.
    list.getParameterItem("A")->SetFileName("before.fx1");
    EXPECT_THROW(list.setParameterFileName("A", path), platform::EFileError);
    EXPECT_THROW(LoadValueList(path), platform::EFileError);
    EXPECT_EQ(list.getParameterItem("A")->FileName(), "before.fx1");
    EXPECT_EQ(list.getParameterItem("A")->Werte_in_File_List().Count(), 10000);
    std::remove(path.c_str());
}

// copy drops the animation mark and the values read from the file, but keeps the value list and
// the file name.
TEST_F(ParameterTest, CopyLeavesFileValuesAndAnimationMarkBehind) {
    TParameter list;
    list.update({"A", "B"});
    list.setParameter_is_animated("A", true);
    list.getParameterItem("A")->SetWerte_in_File_List({"1"});
    list.setWerteList("B", {"7"});
    TParameter snapshot;
    list.copy(snapshot);
    ASSERT_EQ(snapshot.Count(), 2);
    EXPECT_FALSE(snapshot[0]->Parameter_is_animated());
    EXPECT_EQ(snapshot[0]->Werte_in_File_List().Count(), 0);
    EXPECT_EQ(snapshot[1]->WerteList().Lines(), std::vector<std::string>{"7"});
    EXPECT_EQ(snapshot[1]->FileName(), list[1]->FileName());
}

// The first line is the item count. Each item then gives its name, type code, start, stop, count
// and file name. For A, with a cleared list, no file values and no animation, three zeros close
// the block.
TEST_F(ParameterTest, SerialisationLines) {
    TParameter list;
    AddAutomatic(list, "A", 1, 10, 5).WerteList().Clear();
    list.getParameterItem("A")->SetFileName("values.fx1");
    EXPECT_EQ(list.ParameterList().Lines(),
              (std::vector<std::string>{"1", "A", "1", "1", "10", "5", "values.fx1", "0", "0", "0"}));

    list.update({"k"});
    TParameterItem& k = *list.getParameterItem("k");
    k.SetFileName("");
    k.SetParameterVorzugstype(ptfromList);
    k.SetParameterStartWert(0.1L);
    k.SetParameterStopWert(-2.5L);
    k.SetWerte_in_File_List({"3", "4"});
    // Set through the field directly; the list's own setter is not used here.
    k.fParameter_is_animated = true;
    const std::vector<std::string> lines = list.ParameterList().Lines();
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()),
              (std::vector<std::string>{"k", "0", "0.1", "-2.5", "5", "", "2", "3", "1", "2", "3", "4"}));
}

// F2 uses F1, and the combined list must hold A, B and C once each, in that order, with no entry
// for the lowercase b.
TEST_F(ParameterTest, AllParameterNamesOfAllFunctionsOnce) {
    Define("F1", {}, {"A", "B"});
    Define("F2", {"F1"}, {"b", "C"});
    EXPECT_EQ(ParameterList.generate_StrList_of_all_Parameternames().Lines(),
              (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
