#include "model/parser_list.h"

#include <gtest/gtest.h>

namespace {

TEST(DeclarationLines, IndexOfDeclarationComparesTheNamePartExactly) {
    const platform::StringList lines{"", "F(x)=", "f1 (x)=X", "g", "f1(x)=SIN(X)", "f1(x)=COS(X)"};
    struct Case {
        const char* name;
        int expected;
    };
    const Case cases[] = {
        {"f1", 4},                                // the first of two lines with that name
        {"F1", -1},                               // case counts
        {"F", 1},   {"f", -1},    {"g", -1},      // a line without "(" never matches
        {"", -1},                                 // the empty line has no "(" either
        {"f1 ", 2}, {"f1(x", -1}, {"f1 (x", -1},  // a name part ends at its first "("
    };
    for (const Case& c : cases) EXPECT_EQ(IndexOfDeclaration(lines, c.name), c.expected) << c.name;
}

TEST(DeclarationLines, TextAfterEqualsTakesEverythingAfterTheFirstEquals) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"f(x)=a=b", "a=b"}, {"f(x)=", ""}, {"f(x)", ""}, {"=x", "x"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextAfterEquals(c.text), c.expected) << c.text;
}

}  // namespace
