/*
 * Tests TStack, a last-in-first-out stack of raw pointers: pushes and pops hand back the same
 * addresses newest first, and popping an empty stack throws EGenericAlg.
 */
#include "plotter/generic_alg.h"

#include <gtest/gtest.h>

namespace {

TEST(TStack, PopsNewestFirstAndRefusesWhenEmpty) {
    TStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    int a = 1;
    int b = 2;
    stack.Push(&a);
    stack.Push(&b);
    EXPECT_FALSE(stack.IsEmpty());
    EXPECT_EQ(stack.Pop(), &b);
    EXPECT_EQ(stack.Pop(), &a);
    EXPECT_TRUE(stack.IsEmpty());
    try {
        stack.Pop();
        FAIL() << "popped an empty stack";
    } catch (const EGenericAlg& error) {
        EXPECT_STREQ(error.what(), "Stack is empty");
    }
}

// The pushed pointer is a local int, so the stack's destructor must release only its own entries;
// touching the data would corrupt or crash here.
TEST(TStack, FreesItsItemsButNotTheirData) {
    int data = 7;
    {
        TStack stack;
        stack.Push(&data);
        stack.Push(&data);
    }
    EXPECT_EQ(data, 7);
}

}  // namespace
