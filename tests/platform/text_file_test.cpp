#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    EXPECT_EQ(Bytes(Path("a.fx")),
              "Gr\xF6\xDF"
              "e \xA7\r\n\x80 \x96 ?\r\n");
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

TEST_F(TextFileTest, SavingThroughALinkWritesItsTarget) {
    PutBytes(Path("target.fx"), "old");
    fs::create_symlink("target.fx", Path("link.fx"));
    platform::WriteTextFile(Path("link.fx"), "new");
    EXPECT_TRUE(fs::is_symlink(Path("link.fx")));
    EXPECT_EQ(Bytes(Path("target.fx")), "new");
    // A link whose target is missing makes it.
    fs::create_symlink("made.fx", Path("dangling.fx"));
    platform::WriteTextFile(Path("dangling.fx"), "x");
    EXPECT_EQ(Bytes(Path("made.fx")), "x");
    EXPECT_TRUE(fs::is_symlink(Path("dangling.fx")));
}

TEST_F(TextFileTest, SavingKeepsTheDocumentsPermissions) {
    PutBytes(Path("private.fx"), "old");
    fs::permissions(Path("private.fx"), fs::perms::owner_read | fs::perms::owner_write);
    platform::WriteTextFile(Path("private.fx"), "new");
    EXPECT_EQ(Bytes(Path("private.fx")), "new");
    EXPECT_EQ(fs::status(Path("private.fx")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The administrator, who runs the tests in CI, may write anything; a file or folder without
// any write permission is read-only all the same, because that is what its owner asked for.
TEST_F(TextFileTest, ReadOnlyDocumentIsRefusedAndKept) {
    PutBytes(Path("locked.fx"), "old");
    fs::permissions(Path("locked.fx"), fs::perms::owner_read | fs::perms::group_read);
    try {
        platform::WriteTextFile(Path("locked.fx"), "new");
        FAIL() << "no exception";
    } catch (const platform::EFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write file \"" + Path("locked.fx") + "\". The file is read-only.");
    }
    EXPECT_EQ(Bytes(Path("locked.fx")), "old");
}

TEST_F(TextFileTest, WritableDocumentInReadOnlyFolderIsSavedInPlace) {
    fs::create_directories(Path("shelf"));
    const std::string doc = Path("shelf/doc.fx");
    PutBytes(doc, "a longer old text");
    struct stat before {};
    ::stat(doc.c_str(), &before);
    fs::permissions(Path("shelf"), fs::perms::owner_read | fs::perms::owner_exec);
    platform::WriteTextFile(doc, "new");
    struct stat after {};
    ::stat(doc.c_str(), &after);
    fs::permissions(Path("shelf"), fs::perms::owner_all);
    EXPECT_EQ(Bytes(doc), "new");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("shelf")), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, LongestNamesAreSaved) {
    for (const std::size_t length : {248u, 250u, 255u}) {
        const std::string name = std::string(length - 3, 'n') + ".fx";
        platform::WriteTextFile(Path(name.c_str()), "first");
        platform::WriteTextFile(Path(name.c_str()), "second");
        EXPECT_EQ(Bytes(Path(name.c_str())), "second") << length;
    }
    // Cut to fit, a name of two-byte letters loses whole letters only, and saves.
    std::string umlauts;
    for (int i = 0; i < 125; ++i) umlauts += "\xC3\xA4";
    platform::WriteTextFile(Path((umlauts + ".fx").c_str()), "x");
    EXPECT_EQ(Bytes(Path((umlauts + ".fx").c_str())), "x");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(TextFileTest, ReaderRefusesWhatItCannotTake) {
    fs::create_directories(Path("folder.fx"));
    EXPECT_THROW(platform::ReadTextFile(Path("folder.fx")), platform::EFileError);
    PutBytes(Path("big.fx"), std::string(1001, 'x'));
    EXPECT_THROW(platform::ReadTextFile(Path("big.fx"), 1000), platform::EFileTooLarge);
    EXPECT_EQ(platform::ReadTextFile(Path("big.fx"), 1001).size(), 1001u);
    // A device has no size to look at first; its reading stops at the bound all the same.
    EXPECT_THROW(platform::ReadTextFile("/dev/zero", 1000), platform::EFileTooLarge);
}

}  // namespace
