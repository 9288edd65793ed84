#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text_codec.h"

namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cw_text_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void PutBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(TextFileTest, WritesWindows1252WithCrLfAndNoByteOrderMark) {
    platform::StringList lines{"Größe §", "€ – ✓"};
    platform::SaveToFile(lines, Path("a.fx"));
    EXPECT_EQ(Bytes(Path("a.fx")), "Gr\xF6\xDF" "e \xA7\r\n\x80 \x96 ?\r\n");
}

TEST_F(TextFileTest, ReadsAnyLineEndAndTheByteOrderMarks) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"cp1252 crlf", "a\xE4\r\nb\r\n", {"aä", "b"}},
        {"lf and cr", "a\nb\rc", {"a", "b", "c"}},
        {"utf-8 bom", "\xEF\xBB\xBF\xC3\xA4\r\n", {"ä"}},
        {"utf-16le bom", std::string("\xFF\xFE\xE4\x00\r\x00\n\x00x\x00", 10), {"ä", "x"}},
        {"utf-16be bom", std::string("\xFE\xFF\x20\xAC", 4), {"€"}},
        {"undefined byte", "\x81", {"\xC2\x81"}},
        {"utf-8 bom, overlong", "\xEF\xBB\xBF\xC0\xAF", {"\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"utf-16le bom, lone surrogate", std::string("\xFF\xFE\x00\xD8x\x00", 6), {"\xEF\xBF\xBDx"}},
    };
    for (const auto& c : cases) {
        PutBytes(Path("in.txt"), c.bytes);
        platform::StringList lines;
        platform::LoadFromFile(lines, Path("in.txt"));
        EXPECT_EQ(lines.Lines(), c.lines) << c.what;
    }
}

TEST_F(TextFileTest, RoundTripsEveryByteOfTheCodePage) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(platform::Utf8ToCp1252(platform::Cp1252ToUtf8(all)), all);
}

TEST_F(TextFileTest, MissingFileRaisesWithItsName) {
    try {
        platform::ReadTextFile(Path("missing.fx"));
        FAIL() << "no exception";
    } catch (const platform::EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.fx"), std::string::npos);
    }
}

TEST_F(TextFileTest, FailedReplaceLeavesTargetAndNoTemporary) {
    fs::create_directories(Path("taken/inner"));
    EXPECT_THROW(platform::WriteTextFile(Path("taken"), "new"), platform::EFileError);
    EXPECT_TRUE(fs::is_directory(Path("taken/inner")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, WriteIntoMissingFolderFailsAndLeavesNoFile) {
    EXPECT_THROW(platform::WriteTextFile(Path("no/such.fx"), "x"), platform::EFileError);
    EXPECT_FALSE(fs::exists(Path("no")));
}

TEST_F(TextFileTest, ReplacesAnExistingFileWholeAndLeavesNoTemporary) {
    PutBytes(Path("doc.plt"), "a much longer old content");
    platform::WriteTextFile(Path("doc.plt"), "IN;PU0,0;");
    EXPECT_EQ(Bytes(Path("doc.plt")), "IN;PU0,0;");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
