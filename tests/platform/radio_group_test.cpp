/*
 * Checks that RadioGroup's Click signal fires only when the user's click changes the choice, never
 * for SetItemIndex. ItemIndex follows both kinds of change, and -1 means no item is chosen.
 */
#include "platform/radio_group.h"

#include <gtest/gtest.h>

#include <QRadioButton>

namespace {

using platform::RadioGroup;

TEST(RadioGroup, ClickRunsOnUserChoiceOnlyAndIndexFollows) {
    RadioGroup group;
    group.SetItems({"a", "b", "c"});
    int clicks = 0;
    QObject::connect(&group, &RadioGroup::Click, [&] { ++clicks; });
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks, 0);
    group.findChildren<QRadioButton*>()[1]->click();
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // Clicking the chosen item again, whether the user or the code chose it, is no change.
    group.findChildren<QRadioButton*>()[1]->click();
    // The code picks item 0, so the user's click on it afterwards changes nothing and Click stays
    // at one.
    group.SetItemIndex(0);
    group.findChildren<QRadioButton*>()[0]->click();
    EXPECT_EQ(clicks, 1);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItem(0, "x");
    EXPECT_EQ(group.Item(0), "x");
}

}  // namespace
