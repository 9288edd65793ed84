/*
 * Checks IsValidIdent on UTF-8 text: letters of any script, underscores and later digits pass;
 * empty text, a leading digit, spaces, operators, parentheses and a superscript digit fail.
 */
#include "engine/identifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Identifier, ValidIdentifiersTakeLettersOfAnyScript) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"x", true},      {"_x1", true},
        {"Fläche", true}, {"\xCE\xB1\xCE\xB2", true} /* Greek alpha beta */,
        {"", false},      {"2x", false},
        {"x y", false},   {"x-y", false},
        {"x(", false},    {"\xC2\xB2", false} /* superscript two */,
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidIdent(c.text), c.valid) << c.text;
}

}  // namespace
