/*
 * Tests the text file layer. WriteTextFile and SaveToFile write Windows-1252 with CRLF line ends.
 * ReadTextFile and LoadFromFile read Windows-1252, or UTF-8 and UTF-16 with a byte order mark, and
 * refuse text the 8-bit files cannot hold. Failures throw EFileError naming the path and a reason.
 * A save either replaces the file or writes into it, and the tests fix which: links, mode, owner,
 * group, access lists and hard links survive, a failed save keeps the old file, no temporary is
 * left, and nothing is written under the folder set by SetUnwritableFolder.
 */
#include "platform/text_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "platform/installation_guard.h"
#include "platform/text_codec.h"

namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder under the temporary directory, named after the test. It is
    // removed before use as well, so leftovers of a crashed run cannot get in the way.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cw_text_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Reads a file's raw bytes, with no newline or code page translation, so the tests see exactly
    // what was written.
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
    platform::StringList lines{"Größe §", "€ – x"};
    platform::SaveToFile(lines, Path("a.fx"));
    // The letters ö, ß and § and the signs € and – each become a single byte, and the file has no
    // byte order mark.
    EXPECT_EQ(Bytes(Path("a.fx")),
              "Gr\xF6\xDF"
              "e \xA7\r\n\x80 \x96 x\r\n");
}

TEST_F(TextFileTest, TextTheCodePageCannotHoldIsRefusedAndTheOldFileKept) {
    PutBytes(Path("a.fx"), "old");
    try {
        platform::WriteTextFile(Path("a.fx"), "P\u03A9(X)=X^K\r\n");
        FAIL() << "no exception";
    } catch (const platform::EFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write file \"" + Path("a.fx") + "\". It cannot hold the character \"\u03A9\".");
    }
    // The refusal comes before anything is written: the old content stays, and the folder's single
    // entry shows no temporary was left.
    EXPECT_EQ(Bytes(Path("a.fx")), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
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
    };
    // An 8-bit file is read as Windows-1252 into UTF-8 lines. A byte the code page leaves
    // undefined becomes the code point of the same value instead of failing the read.
    for (const auto& c : cases) {
        PutBytes(Path("in.txt"), c.bytes);
        platform::StringList lines;
        platform::LoadFromFile(lines, Path("in.txt"));
        EXPECT_EQ(lines.Lines(), c.lines) << c.what;
    }
}

// What the program could not write back is refused on reading, naming the character.
TEST_F(TextFileTest, ReaderRefusesTextThe8BitFileCannotHold) {
    const struct {
        const char* what;
        std::string bytes;
        std::string character;
    } cases[] = {
        {"utf-8 bom, omega", "\xEF\xBB\xBFP\xCE\xA9(X)=X^K\r\n", "\u03A9"},
        {"utf-16le bom, check mark", std::string("\xFF\xFE\x13\x27", 4), "\u2713"},
        {"utf-8 bom, overlong", "\xEF\xBB\xBF\xC0\xAF", "\uFFFD"},
        {"utf-16le bom, lone surrogate", std::string("\xFF\xFE\x00\xD8x\x00", 6), "\uFFFD"},
    };
    // Through a byte order mark a file can carry characters outside Windows-1252, or malformed
    // sequences that decode to U+FFFD. Both are refused, and the message names the character.
    for (const auto& c : cases) {
        PutBytes(Path("in.fx"), c.bytes);
        try {
            platform::ReadTextFile(Path("in.fx"));
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const platform::EFileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + Path("in.fx") +
                                                 "\". It holds the character \"" + c.character +
                                                 "\", which the program's files cannot hold.")
                << c.what;
        }
    }
}

TEST_F(TextFileTest, RoundTripsEveryByteOfTheCodePage) {
    std::string all;
    // Every byte value except zero goes to UTF-8 and back unchanged, including the ones undefined
    // in the code page.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(platform::Utf8ToCp1252(platform::Cp1252ToUtf8(all)), all);
}

TEST_F(TextFileTest, MissingFileRaisesWithItsName) {
    try {
        platform::ReadTextFile(Path("missing.fx"));
        FAIL() << "no exception";
    } catch (const platform::EFileError& e) {
        // Only the file's name is checked in the message, not the system's wording of the error.
        EXPECT_NE(std::string(e.what()).find("missing.fx"), std::string::npos);
    }
}

TEST_F(TextFileTest, FailedReplaceLeavesTargetAndNoTemporary) {
    fs::create_directories(Path("taken/inner"));
    EXPECT_THROW(platform::WriteTextFile(Path("taken"), "new"), platform::EFileError);
    EXPECT_TRUE(fs::is_directory(Path("taken/inner")));
    // A folder stands where the file would go: the write fails, the folder and its content stay,
    // and "taken" is still the only entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, WriteIntoMissingFolderFailsAndLeavesNoFile) {
    EXPECT_THROW(platform::WriteTextFile(Path("no/such.fx"), "x"), platform::EFileError);
    // Nothing is created, not even the missing folder.
    EXPECT_FALSE(fs::exists(Path("no")));
}

TEST_F(TextFileTest, ReplacesAnExistingFileWholeAndLeavesNoTemporary) {
    // The new text is shorter than the old, so a write that did not cut the file off would leave
    // old bytes at its end.
    PutBytes(Path("doc.plt"), "a much longer old content");
    platform::WriteTextFile(Path("doc.plt"), "IN;PU0,0;");
    EXPECT_EQ(Bytes(Path("doc.plt")), "IN;PU0,0;");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, SavingThroughALinkWritesItsTarget) {
    PutBytes(Path("target.fx"), "old");
    fs::create_symlink("target.fx", Path("link.fx"));
    platform::WriteTextFile(Path("link.fx"), "new");
    // The link stays a link and the file it points to gets the text, instead of the link being
    // replaced by an ordinary file.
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
    // The saved file keeps its owner-only read and write bits rather than the mode a newly created
    // file would get.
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
    // The message names the read-only state, and the old content is untouched.
    EXPECT_EQ(Bytes(Path("locked.fx")), "old");
}

TEST_F(TextFileTest, WritableDocumentInReadOnlyFolderIsSavedInPlace) {
    fs::create_directories(Path("shelf"));
    const std::string doc = Path("shelf/doc.fx");
    PutBytes(doc, "a longer old text");
    struct stat before {};
    ::stat(doc.c_str(), &before);
    // A folder without write permission allows no new entry beside the document, so the save has
    // to write into the existing file.
    fs::permissions(Path("shelf"), fs::perms::owner_read | fs::perms::owner_exec);
    platform::WriteTextFile(doc, "new");
    struct stat after {};
    ::stat(doc.c_str(), &after);
    // Write permission goes back before the checks, so TearDown can remove the folder whatever the
    // outcome.
    fs::permissions(Path("shelf"), fs::perms::owner_all);
    EXPECT_EQ(Bytes(doc), "new");
    // The same inode and a single entry show the file was written in place, not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("shelf")), fs::directory_iterator()), 1);
}

// As root a replacing save would put an ordinary file where the device was.
TEST_F(TextFileTest, ATargetThatIsNoOrdinaryFileIsRefusedAndLeftAlone) {
    // Three kinds of target that are not ordinary files: a link to a character device, a folder
    // and a named pipe.
    fs::create_symlink("/dev/full", Path("device.fx1"));
    fs::create_directories(Path("folder.fx"));
    ASSERT_EQ(::mkfifo(Path("pipe.plt").c_str(), 0600), 0);
    for (const char* name : {"device.fx1", "folder.fx", "pipe.plt"}) {
        try {
            platform::WriteTextFile(Path(name), "1\r\n2\r\n");
            ADD_FAILURE() << name << ": no exception";
        } catch (const platform::EFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write file \"" + Path(name) + "\". It is not an ordinary file.");
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_symlink(Path("device.fx1")));
    EXPECT_TRUE(fs::is_directory(Path("folder.fx")));
    EXPECT_TRUE(fs::is_fifo(Path("pipe.plt")));
    // Three entries: the refused saves added nothing beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

// A replacing save would give doc.fx a new inode and leave other.fx with the old text. Writing in
// place updates both names and keeps the link count at two.
TEST_F(TextFileTest, AFileWithOtherHardLinksIsWrittenInPlaceSoTheLinksStay) {
    PutBytes(Path("doc.fx"), "a longer old text");
    fs::create_hard_link(Path("doc.fx"), Path("other.fx"));
    platform::WriteTextFile(Path("doc.fx"), "new");
    EXPECT_EQ(Bytes(Path("other.fx")), "new");
    EXPECT_EQ(fs::hard_link_count(Path("doc.fx")), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// An ordinary user cannot give a file to a group of which he is no member: the save then writes
// in place rather than leave a copy that others may read or the owner may not. Run as a child
// process that drops to "nobody", since the tests run as root.
TEST_F(TextFileTest, AnUnprivilegedSaveKeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    const struct passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // The test folder is opened to everyone, so the child running as nobody can create entries in
    // it.
    fs::permissions(dir_, fs::perms::all);
    const struct {
        const char* what;
        gid_t group;
        bool inPlace;
    } cases[] = {
        {"group root, which nobody cannot give", 0, true},
        {"nobody's own group", nobody->pw_gid, false},
    };
    // Group root: nobody could not give a new file that group, so the save must write in place and
    // keep the inode. Nobody's own group: a replacing save can restore owner, group and mode, and
    // here a new inode is expected.
    for (const auto& c : cases) {
        const std::string doc = Path("doc.fx");
        PutBytes(doc, "a longer old text");
        ASSERT_EQ(::chown(doc.c_str(), nobody->pw_uid, c.group), 0);
        ASSERT_EQ(::chmod(doc.c_str(), 0640), 0);
        struct stat before {};
        ::stat(doc.c_str(), &before);
        // The child drops to nobody's group, then to no supplementary groups, then to nobody's
        // user, in that order because after setuid it could no longer change groups. It reports
        // through its exit status, with _exit so nothing of the parent's test state runs in it.
        const pid_t child = ::fork();
        if (child == 0) {
            bool saved = false;
            if (::setgid(nobody->pw_gid) == 0 && ::setgroups(0, nullptr) == 0 &&
                ::setuid(nobody->pw_uid) == 0) {
                try {
                    platform::WriteTextFile(doc, "new");
                    saved = true;
                } catch (...) {
                }
            }
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        struct stat after {};
        ::stat(doc.c_str(), &after);
        EXPECT_EQ(Bytes(doc), "new") << c.what;
        EXPECT_EQ(after.st_uid, nobody->pw_uid) << c.what;
        EXPECT_EQ(after.st_gid, c.group) << c.what;
        EXPECT_EQ(after.st_mode & 07777, 0640u) << c.what;
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << c.what;
    }
}

TEST_F(TextFileTest, LongestNamesAreSaved) {
    // Names of 248, 250 and 255 bytes. Each is written twice, first creating the file and then
    // replacing an existing one, so both kinds of save meet the longest names.
    for (const std::size_t length : {248u, 250u, 255u}) {
        const std::string name = std::string(length - 3, 'n') + ".fx";
        platform::WriteTextFile(Path(name.c_str()), "first");
        platform::WriteTextFile(Path(name.c_str()), "second");
        EXPECT_EQ(Bytes(Path(name.c_str())), "second") << length;
    }
    // Cut to fit, a name of two-byte letters loses whole letters only, and saves.
    std::string umlauts;
    // 125 two-byte letters plus ".fx" make 253 bytes.
    for (int i = 0; i < 125; ++i) umlauts += "\xC3\xA4";
    platform::WriteTextFile(Path((umlauts + ".fx").c_str()), "x");
    EXPECT_EQ(Bytes(Path((umlauts + ".fx").c_str())), "x");
    // Four entries, the three plain names and the umlaut one, so no temporary was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(TextFileTest, ReaderRefusesWhatItCannotTake) {
    fs::create_directories(Path("folder.fx"));
    EXPECT_THROW(platform::ReadTextFile(Path("folder.fx")), platform::EFileError);
    PutBytes(Path("big.fx"), std::string(1001, 'x'));
    // The bound is inclusive: 1001 bytes exceed a bound of 1000 but are read with a bound of 1001.
    EXPECT_THROW(platform::ReadTextFile(Path("big.fx"), 1000), platform::EFileTooLarge);
    EXPECT_EQ(platform::ReadTextFile(Path("big.fx"), 1001).size(), 1001u);
    // A device has no size to look at first; its reading stops at the bound all the same.
    EXPECT_THROW(platform::ReadTextFile("/dev/zero", 1000), platform::EFileTooLarge);
}

}  // namespace

namespace {

// Runs what in a child process as an ordinary user; true when it returned true.
bool AsUser(const char* name, const std::function<bool()>& what) {
    // Returns false without forking when the user does not exist.
    const struct passwd* nobody = ::getpwnam(name);
    if (nobody == nullptr) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        bool done = false;
        // The child drops to the user's group, then no supplementary groups, then the user, and
        // runs what only if all three succeed. An exception counts as false, and the result
        // travels back as the exit status.
        if (::setgid(nobody->pw_gid) == 0 && ::setgroups(0, nullptr) == 0 && ::setuid(nobody->pw_uid) == 0) {
            try {
                done = what();
            } catch (...) {
            }
        }
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    // True only when the child was reaped and exited normally with status zero.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool AsNobody(const std::function<bool()>& what) { return AsUser("nobody", what); }

// A POSIX access list as the system stores it: version 2, then (tag, permissions, id) entries.
std::string AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
    // Values are appended least significant byte first: a 4-byte version, then for each entry a
    // 2-byte tag, 2-byte permissions and a 4-byte id.
    std::string list;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) list += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return list;
}
// Tag values of access list entries in the format AccessList builds.
constexpr std::uint32_t UserObj = 0x01, User = 0x02, GroupObj = 0x04, Mask = 0x10, Other = 0x20;
// The id written for entries that name no particular user or group.
constexpr std::uint32_t NoId = 0xFFFFFFFF;

// Takes a file system mounted by the test away again, also when the test failed half-way.
class Mounted {
public:
    // Mounts in the constructor and records whether that worked. Only a successful mount is
    // undone, with MNT_DETACH so the unmount goes through even while the mount is still in use.
    Mounted(const std::string& source, const std::string& target, const char* type, unsigned long flags,
            const char* options)
        : target_(target), done_(::mount(source.c_str(), target.c_str(), type, flags, options) == 0) {}
    ~Mounted() {
        if (done_) ::umount2(target_.c_str(), MNT_DETACH);
    }
    // Not copyable, so a mount is undone by one owner only.
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool done() const { return done_; }

private:
    std::string target_;
    bool done_;
};

// Returns the attribute's value, or an empty string when it is missing, empty or does not fit the
// 256-byte buffer.
std::string XattrOf(const std::string& path, const char* name) {
    char buffer[256];
    const ssize_t size = ::getxattr(path.c_str(), name, buffer, sizeof buffer);
    return size > 0 ? std::string(buffer, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

// A save keeps each file's access as it was: a folder's default access list must not open a
// private file to another user ("daemon"), and a file's own list must neither be lost nor
// widen its group. Saved by root and by an ordinary user ("nobody") who owns the file.
TEST_F(TextFileTest, ASaveKeepsTheAccessListsItFindsAndAddsNone) {
    ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, to make files of another user";
    // getpwnam answers in one buffer: each answer is copied before the next question.
    const struct passwd* entry = ::getpwnam("nobody");
    ASSERT_NE(entry, nullptr);
    const struct passwd nobodyEntry = *entry;
    const struct passwd* nobody = &nobodyEntry;
    entry = ::getpwnam("daemon");
    ASSERT_NE(entry, nullptr);
    const uid_t daemon = entry->pw_uid;
    fs::permissions(dir_, fs::perms::all);
    // Owner read and write, daemon read, group read, mask read, others nothing.
    const std::string readByDaemon = AccessList(
        {{UserObj, 6, NoId}, {User, 4, daemon}, {GroupObj, 4, NoId}, {Mask, 4, NoId}, {Other, 0, NoId}});
    // Set as the folder's default list, it is inherited by every file created in the folder,
    // including any new file a replacing save makes.
    ASSERT_EQ(
        ::setxattr(dir_.c_str(), "system.posix_acl_default", readByDaemon.data(), readByDaemon.size(), 0), 0)
        << "the test folder takes no access lists";
    const struct {
        const char* what;
        std::string list;  // the file's own access list; empty for none
        bool daemonReads;
    } cases[] = {
        {"a private file in a folder whose default list lets daemon read", "", false},
        {"a file whose own list lets daemon read", readByDaemon, true},
    };
    // Each case runs twice: saved by root, then by nobody as the file's owner.
    for (const bool byNobody : {false, true}) {
        for (const auto& c : cases) {
            const std::string what =
                std::string(c.what) + (byNobody ? ", saved by nobody" : ", saved by root");
            const std::string doc = Path("doc.fx");
            fs::remove(doc);
            // The file is created in the folder and so inherits the default list. removexattr
            // strips that list, leaving the case's own list, if any, as the only one.
            PutBytes(doc, "old");
            ::removexattr(doc.c_str(), "system.posix_acl_access");
            ASSERT_EQ(::chown(doc.c_str(), byNobody ? nobody->pw_uid : 0, byNobody ? nobody->pw_gid : 0), 0);
            if (!c.list.empty()) {
                ASSERT_EQ(::setxattr(doc.c_str(), "system.posix_acl_access", c.list.data(), c.list.size(), 0),
                          0);
            }
            ASSERT_EQ(::chmod(doc.c_str(), 0640), 0);
            // The file's list before the save, expected back unchanged afterwards: empty for the
            // first case, the daemon list for the second.
            const std::string before = XattrOf(doc, "system.posix_acl_access");
            const auto save = [&] {
                platform::WriteTextFile(doc, "new");
                return true;
            };
            EXPECT_TRUE(byNobody ? AsNobody(save) : save()) << what;
            EXPECT_EQ(Bytes(doc), "new") << what;
            struct stat after {};
            ::stat(doc.c_str(), &after);
            EXPECT_EQ(after.st_mode & 07777, 0640u) << what;
            EXPECT_EQ(XattrOf(doc, "system.posix_acl_access"), before) << what;
            // Reading as daemon gets non-empty content exactly when the saved file grants daemon
            // access.
            EXPECT_EQ(AsUser("daemon", [&] { return !Bytes(doc).empty(); }), c.daemonReads) << what;
            EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << what;
        }
    }
}

// A full disk: the save fails, says why, and leaves the old file whole; the same for an
// ordinary user. A 64 KiB file system of its own, since the test runs as root.
TEST_F(TextFileTest, AFullDiskLeavesTheOldFileWholeAndSaysSo) {
    ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, to mount a small file system";
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    // A 64 KiB tmpfs that everyone may write, so nobody's save meets the same full disk.
    const Mounted small("tmpfs", disk.string(), "tmpfs", 0, "size=64k,mode=0777");
    ASSERT_TRUE(small.done()) << std::strerror(errno);
    const std::string doc = (disk / "doc.fx").string();
    PutBytes(doc, "the old document");
    ASSERT_EQ(::chmod(doc.c_str(), 0666), 0);
    // The filler is larger than the disk, so its write stops where the disk is full, leaving no
    // room for the new text.
    PutBytes((disk / "filler").string(), std::string(256 * 1024, 'x'));  // stops where the disk is full
    // 32 KiB of text cannot fit in what remains, whichever way the save writes.
    const std::string text(32 * 1024, 'n');
    for (const bool byNobody : {false, true}) {
        const auto save = [&] {
            try {
                platform::WriteTextFile(doc, text);
            } catch (const platform::EFileError& e) {
                // The reason is the system's own error text, which ends without a full stop.
                return std::string(e.what()) == "Cannot write file \"" + doc + "\". No space left on device";
            }
            return false;
        };
        EXPECT_TRUE(byNobody ? AsNobody(save) : save()) << (byNobody ? "nobody" : "root");
        EXPECT_EQ(Bytes(doc), "the old document");
        // Two entries, the document and the filler: no temporary was left holding space.
        EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 2);
    }
}

// Nothing is written into the installation: not through its own path, a link to it, a ".."
// around it, nor a second mount of it; a folder beside it of a similar name is written.
TEST_F(TextFileTest, NothingIsWrittenIntoTheInstallation) {
    ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, to mount the installation a second time";
    const std::string install = Path("install");
    fs::create_directories(install + "/Examples");
    fs::create_directories(Path("install-old"));
    fs::create_directories(Path("mounted"));
    fs::create_directory_symlink(install, Path("shortcut"));
    // The bind mount shows the installation under a second path that shares no prefix with it.
    const Mounted second(install, Path("mounted"), nullptr, MS_BIND, nullptr);
    ASSERT_TRUE(second.done()) << std::strerror(errno);
    PutBytes(install + "/start.fx", "delivered");
    // SetUnwritableFolder takes a function that returns the protected folder with a trailing
    // slash. Passing nullptr at the end removes the protection again.
    platform::SetUnwritableFolder([&] { return install + "/"; });
    const struct {
        std::string path;
        bool refused;
    } cases[] = {
        {install + "/start.fx", true},
        {install + "/Examples/new.fx", true},
        {install + "/Examples/../mine.fx", true},
        {Path("shortcut") + "/start.fx", true},
        {Path("mounted") + "/start.fx", true},
        {Path("mounted") + "/Examples/new.fx", true},
        {install + "/../beside.fx", false},
        {Path("install-old") + "/start.fx", false},
    };
    // install-old shares the installation's name as a prefix, and install/../beside.fx starts with
    // the installation's path, yet both lie outside it and must be written.
    for (const auto& c : cases) {
        bool refused = false;
        try {
            platform::WriteTextFile(c.path, "written");
        } catch (const platform::EFileError& e) {
            refused = true;
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write file \"" + c.path +
                          "\". It lies in the program's installation, which the program "
                          "never changes.");
        }
        EXPECT_EQ(refused, c.refused) << c.path;
    }
    // The protection is removed before the checks, so the tests that follow run without it.
    platform::SetUnwritableFolder(nullptr);
    EXPECT_EQ(Bytes(install + "/start.fx"), "delivered");
    EXPECT_FALSE(fs::exists(install + "/Examples/new.fx"));
    EXPECT_FALSE(fs::exists(install + "/mine.fx"));
}

TEST_F(TextFileTest, AUtf16FileCutInHalfACharacterIsRefused) {
    // Each case is a two-byte mark followed by three bytes: one whole UTF-16 unit and a single
    // byte left over.
    for (const std::string& bytes : {std::string("\xFF\xFEx\x00y", 5), std::string("\xFE\xFF\x00x\x00", 5)}) {
        PutBytes(Path("cut.fx"), bytes);
        try {
            platform::ReadTextFile(Path("cut.fx"));
            ADD_FAILURE() << "no exception";
        } catch (const platform::EFileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + Path("cut.fx") +
                                                 "\". Its UTF-16 text ends in half a character.");
        }
    }
}

namespace {

// Independent of the device and inode comparison: the real path of the deepest folder that
// exists, the rest of the name after it, compared component by component.
bool InsideByRealPath(const fs::path& path, const fs::path& folder) {
    fs::path existing = path;
    fs::path rest;
    // realpath resolves only paths that exist, so the components that do not exist are peeled off
    // into rest until an existing folder is reached.
    while (!fs::exists(existing)) {
        rest = existing.filename() / rest;
        existing = existing.parent_path();
    }
    char resolved[PATH_MAX];
    if (::realpath(existing.c_str(), resolved) == nullptr) return false;
    // The unresolved rest is appended, and any "." or ".." in it is folded lexically.
    const fs::path full = (fs::path(resolved) / rest).lexically_normal();
    char base[PATH_MAX];
    if (::realpath(folder.c_str(), base) == nullptr) return false;
    const fs::path inside = full.lexically_relative(base);
    // Example: under install, "Examples/new" is relative to it and inside. A path under
    // install-old gives "../install-old/…" and lies outside. The installation folder itself gives
    // "." and does not count as inside.
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace

// Names made of folders inside and outside the installation, links to it and "..", in a folder
// that exists: the installation guard agrees with the real path of every one.
TEST_F(TextFileTest, GeneratedNamesLieInTheInstallationExactlyWhenTheirRealPathDoes) {
    const fs::path install = dir_ / "install";
    fs::create_directories(install / "Examples" / "deeper");
    fs::create_directories(dir_ / "install-old");
    fs::create_directory_symlink(install, dir_ / "shortcut");
    // A link inside install-old leads into the installation, so some paths that pass through
    // install-old still lie inside it.
    fs::create_directory_symlink(install / "Examples", dir_ / "install-old" / "examples");
    const char* const parts[] = {"install",  "Examples",    "deeper",   "..",  ".",
                                 "shortcut", "install-old", "examples", "new", "start.fx"};
    // The generator is seeded from gtest's random seed, which is printed with every failure, so a
    // failing name can be produced again.
    const unsigned seed = ::testing::UnitTest::GetInstance()->random_seed();
    std::mt19937 random(seed);
    for (int n = 0; n < 3000; ++n) {
        fs::path path = dir_;
        // One to six parts, drawn with repetition from the list above.
        const int length = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i) path /= parts[random() % std::size(parts)];
        // A name whose folder the system cannot find names no file a save could write.
        if (!fs::is_directory(path.parent_path())) continue;
        // The guard is given the installation with a trailing slash, the same form that
        // SetUnwritableFolder is given.
        EXPECT_EQ(platform::LiesInFolder(path.string(), install.string() + "/"),
                  InsideByRealPath(path, install))
            << path << " (seed " << seed << ")";
    }
}
