#include "model/text_checksum.h"

#include <gtest/gtest.h>

namespace {

TEST(StringListChecksum, SumsCodePointsTimesLineAndPosition) {
    struct Case {
        platform::StringList lines;
        int k;
        int expected;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{"abc"}, 0, 590},
        {{"abc", "d"}, 0, 790},
        {{"abc", "d"}, 1, 590},
        {{"abc"}, 2, 0},
        {{"§"}, 0, 167},             // the character, not its two UTF-8 bytes
        {{"", "€"}, 0, 0x20AC * 2},  // as held in memory after reading code page 1252
    };
    for (const Case& c : cases) EXPECT_EQ(StringListChecksum(c.lines, c.k), c.expected) << c.lines.Text();

    // 400 lines of 4000 "z" sum to 429440000000, which wraps round to a negative number.
    platform::StringList many;
    for (int i = 0; i < 400; ++i) many.Add(std::string(4000, 'z'));
    EXPECT_EQ(StringListChecksum(many, 0), -56729600);
}

}  // namespace
