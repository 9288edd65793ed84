/*
 * Checks the lookup from number to text done by EngineMessage, including numbers without text.
 * Also checks that RaiseParserError throws EParserError carrying the given message.
 */
#include "engine/engine_messages.h"

#include <gtest/gtest.h>

#include "engine/parser_error.h"

namespace {

TEST(EngineMessage, GivesTheTextsByNumberExactly) {
    // Texts are compared exactly, so leading and trailing spaces and the embedded line break
    // count. Two numbers may share one text.
    struct Case {
        int number;
        std::string text;
    } cases[] = {
        {65088, "Argument of integral sine is too large. "},
        {65093, " argument must be natural"},
        {65097, "Duplicate identifier"},
        {65104, " Integer arguments required"},
        {65116, "Unvalid argument for root function"},
        {65128, "Function is not defined for the given argument\n\ror division by zero"},
        {65134, "  2nd argument must be smaller than 1st"},
        {65143, "Unvalid argument identifier in "},
        {65144, "Unvalid argument identifier in "},
        {65151, "Cannot evaluate Term with given value"},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineMessage(c.number), c.text) << c.number;
}

TEST(EngineMessage, MissingNumbersHaveNoText) {
    // Numbers with no entry yield an empty string rather than failing.
    for (int number : {65087, 65099, 65103, 65136, 65138, 65145, 65152}) {
        EXPECT_EQ(EngineMessage(number), "") << number;
    }
}

TEST(RaiseParserError, ThrowsEParserErrorWithTheMessage) {
    try {
        RaiseParserError(EngineMessage(emNoDeclarations));
        // Reached only if nothing was thrown.
        FAIL() << "no exception";
    } catch (const EParserError& error) {
        EXPECT_STREQ(error.what(), "No declarations assigned");
    }
}

}  // namespace
