/*
 * Checks the text conversions. strtoextended takes the first comma as the decimal point and turns
 * every failure into NaN. strtobool and booltochar accept only "1" and "0". StrToInt and
 * IsIntegerText read signed 32-bit decimal integers, and failures throw platform::EConvertError
 * with the messages shown.
 */
#include "model/value_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/convert_error.h"

namespace {

TEST(strtoextended, FirstCommaIsThePointAndFailuresAreNaN) {
    const Extended nan = NAN;
    struct Case {
        const char* text;
        Extended expected;
    };
    // "1.000,5" fails because the comma becomes a second point. Hexadecimal, "inf", "nan" and the
    // overflowing "1e5000" give NaN, while the underflowing "1e-5000" gives 0. Surrounding blanks
    // and a bare ",5" or "1," are accepted.
    const Case cases[] = {
        {"1,5", 1.5L},         {"1.000,5", nan},  {"", nan},     {"2.5e3", 2500.0L},
        {"-3,25E-1", -0.325L}, {"1,5,5", nan},    {" 7 ", 7.0L}, {"abc", nan},
        {"0x1p3", nan},        {"inf", nan},      {"nan", nan},  {"1e5000", nan},
        {"0.1", 0.1L},         {"1e-5000", 0.0L}, {",5", 0.5L},  {"1,", 1.0L},
    };
    for (const Case& c : cases) {
        const Extended value = strtoextended(c.text);
        // NaN never compares equal, so NaN cases are checked with isnan instead.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(value)) << c.text;
        } else {
            EXPECT_EQ(value, c.expected) << c.text;
        }
    }
}

TEST(TruthTexts, OneAndZeroOnly) {
    EXPECT_EQ(booltochar(true), '1');
    EXPECT_EQ(booltochar(false), '0');
    EXPECT_TRUE(strtobool("1"));
    EXPECT_FALSE(strtobool("0"));
    for (const char* text : {"true", "", " 1", "2"}) {
        try {
            strtobool(text);
            ADD_FAILURE() << text;
        } catch (const platform::EConvertError& error) {
            EXPECT_STREQ(error.what(), "Konvertierung strtobool war Mist");
        }
    }
}

TEST(StrToInt, ReadsSignedDecimalIntegersOfThirtyTwoBits) {
    struct Case {
        const char* text;
        int value;
    };
    // The lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    const Case good[] = {{"0", 0},
                         {"+7", 7},
                         {"-12", -12},
                         {"007", 7},
                         {"2147483647", 2147483647},
                         {"-2147483648", -2147483647 - 1}};
    for (const Case& c : good) {
        EXPECT_TRUE(IsIntegerText(c.text)) << c.text;
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    }
    // IsIntegerText refuses a leading blank, while StrToInt below accepts " -7 " with blanks
    // around it.
    EXPECT_FALSE(IsIntegerText(" 1"));
    // "2147483648" is one past the largest int, and "$1F" shows hexadecimal is not read.
    for (const char* text : {"", "12a", "1.5", "+", "-+1", "--1", "2147483648", "$1F"}) {
        EXPECT_FALSE(IsIntegerText(text)) << text;
        EXPECT_THROW(StrToInt(text), platform::EConvertError) << text;
    }
}

TEST(TypedWholeNumbers, SignsBlanksAndRange) {
    struct Case {
        const char* text;
        bool valid;
        int expected;
    };
    const Case cases[] = {
        {"5", true, 5},    {" -7 ", true, -7}, {"+3", true, 3},          {"+-3", false, 0},
        {"1.0", false, 0}, {"", false, 0},     {"2147483648", false, 0}, {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
            EXPECT_TRUE(c.valid) << c.text;
        } catch (const platform::EConvertError& error) {
            EXPECT_FALSE(c.valid) << c.text;
            // The message quotes the input text exactly as given, blanks included.
            EXPECT_EQ(error.what(), "'" + std::string(c.text) + "' is not a valid integer value");
        }
    }
}

}  // namespace
