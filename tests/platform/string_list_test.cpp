/*
 * Checks StringList, a list of lines with an optional object kept beside each line. Lookups ignore
 * case, also for non-ASCII letters, and name=value lines are read through Name and Value. A sorted
 * list places each added line in order and ignores, accepts or refuses duplicates by its
 * Duplicates mode. Indices outside the list throw EStringListError, and OnChange fires after
 * changes. Copies and moves carry the lines, objects and rules, but never the source's listener.
 */
#include "platform/string_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

using platform::Duplicates;
using platform::EStringListError;
using platform::StringList;

TEST(StringList, LooksUpWithoutRegardToCase) {
    StringList list{"Alpha", "beta", "Ärger=1", "gamma=2"};
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOf("Beta"), 1);
    // The non-ASCII first letter is matched regardless of its case as well.
    EXPECT_EQ(list.IndexOf("ärger=1"), 2);
    EXPECT_EQ(list.IndexOf("delta"), -1);
    EXPECT_EQ(list.IndexOfName("GAMMA"), 3);
    EXPECT_EQ(list.Value("Gamma"), "2");
    EXPECT_EQ(list.Name(2), "Ärger");
    EXPECT_EQ(list.ValueFromIndex(2), "1");
    // A line without '=' has an empty name.
    EXPECT_EQ(list.Name(0), "");
}

TEST(StringList, IndexOutsideTheListRaises) {
    StringList list{"a"};
    try {
        (void)list[1];
        FAIL() << "no exception";
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
    EXPECT_THROW((void)list[-1], EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    // Insert accepts Count() as a position, which appends, but no position beyond it.
    EXPECT_NO_THROW(list.Insert(1, "x"));
}

TEST(StringList, SortedModesKeepOrderAndHandleDuplicates) {
    StringList list;
    list.SetSorted(true);
    list.Add("b");
    list.Add("C");
    list.Add("a");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "b", "C"}));
    // Add returns the index of the existing line that equals the new one regardless of case, and
    // the list keeps three lines.
    EXPECT_EQ(list.Add("B"), 1);  // ignored: "b" is there
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(Duplicates::Accept);
    list.Add("B");
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(Duplicates::Error);
    EXPECT_THROW(list.Add("a"), EStringListError);
    // Inserting at a given position into a sorted list throws as well, although "z" is not in the
    // list yet.
    EXPECT_THROW(list.Insert(0, "z"), EStringListError);
    // With the accepted duplicate there are four lines, and "c" is found at the last one, index 3.
    EXPECT_EQ(list.IndexOf("c"), 3);
}

TEST(StringList, KeepsObjectsWithTheirLines) {
    StringList list;
    auto shared = std::make_shared<int>(42);
    list.AddObject("x", shared);
    list.Add("y");
    // Exchange moves the object along with its line "x", so the object is found at index 1 and
    // index 0 has none.
    list.Exchange(0, 1);
    EXPECT_EQ(*list.ObjectAs<std::shared_ptr<int>>(1), 42);
    EXPECT_FALSE(list.Object(0).has_value());
    StringList copy(list);
    // The copy holds the same shared object, not a new int, as the pointer comparison shows.
    EXPECT_EQ(copy.ObjectAs<std::shared_ptr<int>>(1).get(), shared.get());
}

TEST(StringList, NotifiesEachChangeAndOnceAfterAnUpdate) {
    StringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Add("a");
    list.Put(0, "b");
    list.Delete(0);
    EXPECT_EQ(changes, 3);
    // SetText replaces all lines but notifies only once.
    list.SetText("x\r\ny\r\n");
    EXPECT_EQ(changes, 4);
    StringList other;
    // Assignment does not take the source's listener, so other stays without one.
    other = list;
    EXPECT_FALSE(other.OnChange);
}

// A vector of lists grows by moving them, not by copying every line.
static_assert(std::is_nothrow_move_constructible_v<StringList>);

TEST(StringList, CopiesMadeAssignedOrMovedHoldTheSameListAndRules) {
    StringList sorted;
    sorted.SetDuplicates(Duplicates::Accept);
    sorted.SetSorted(true);
    sorted.AddObject("b", 2);
    sorted.AddObject("a", 1);
    int notified = 0;
    sorted.OnChange = [&] { ++notified; };

    StringList assigned{"z", "y"};  // unsorted: an assignment must not keep its own rules
    int assignedNotified = 0;
    assigned.OnChange = [&] { ++assignedNotified; };
    // The assigned list takes the source's lines, objects, sorted flag and duplicates mode in
    // place of its own unsorted rules. It keeps its own listener, which fires once for the
    // assignment.
    assigned = sorted;
    StringList moveAssigned;
    StringList source(sorted);
    moveAssigned = std::move(source);
    StringList movedFrom(sorted);
    const StringList moved(std::move(movedFrom));

    const StringList* copies[] = {&assigned, &moveAssigned, &moved};
    for (const StringList* copy : copies) {
        EXPECT_EQ(copy->Lines(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(copy->ObjectAs<int>(1), 2);
        EXPECT_TRUE(copy->Sorted());
        EXPECT_EQ(copy->DuplicatesMode(), Duplicates::Accept);
    }
    EXPECT_EQ(assignedNotified, 1);  // the assigned list changed; its listener stays
    EXPECT_TRUE(assigned.OnChange);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(moved.OnChange);
    // Both lists moved from are left empty.
    EXPECT_TRUE(source.Empty());
    EXPECT_TRUE(movedFrom.Empty());
    // The list built by moving a copy gets a revision of its own instead of the one of the list it
    // was copied from.
    EXPECT_NE(moved.Revision(), sorted.Revision());
}

TEST(StringList, TextEndsEveryLineWithCrLfAndSplitsAnyLineEnd) {
    StringList list;
    // "\r\n", "\n" and "\r" each end a line. A last line without an end is kept, and Text writes
    // "\r\n" after every line.
    list.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    // A final line end adds no empty line, but an empty line between two ends stays.
    list.SetText("a\r\n\r\n");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", ""}));
    list.SetText("");
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, SetValueReplacesAddsAndRemoves) {
    // Names match regardless of case. A replaced line takes the name as passed to SetValue, and an
    // empty value removes the line.
    StringList list{"A=1"};
    list.SetValue("a", "2");
    list.SetValue("B", "3");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a=2", "B=3"}));
    list.SetValue("A", "");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"B=3"}));
}

}  // namespace
