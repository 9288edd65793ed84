#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/installation_guard.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::u32string codes;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit = bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
            const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
            const char32_t low = bigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codes += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
                continue;
            }
        }
        codes += unit;
    }
    return Utf8FromCodePoints(codes);
}

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
    throw EFileError(std::string(what) + " \"" + path + "\". " + std::strerror(error));
}

[[noreturn]] void NotAFile(const std::string& path) {
    throw EFileError("Cannot write file \"" + path + "\". It is not an ordinary file.");
}

// Closes its descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // The result of close, which reports a failed delayed write.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string ReadBytes(const std::string& path, std::uintmax_t maxBytes) {
    // Not blocking: a pipe without a writer reads as empty instead of hanging the program.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) Fail("Cannot read file", path, errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) Fail("Cannot read file", path, errno);
    if (S_ISDIR(status.st_mode)) Fail("Cannot read file", path, EISDIR);
    const auto tooLarge = [&] { throw EFileTooLarge("The file \"" + path + "\" is too large."); };
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > maxBytes) tooLarge();
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail("Cannot read file", path, errno);
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read, or a device, stops at the same size.
        if (bytes.size() > maxBytes) tooLarge();
    }
}

// As many links in a row as the system follows.
constexpr int MaxLinkHops = 40;

// The file a name stands for: links are followed to their target, which need not exist yet.
fs::path FollowLinks(const std::string& path) {
    fs::path file(path);
    std::error_code error;
    for (int hops = 0; fs::is_symlink(file, error); ++hops) {
        if (hops == MaxLinkHops) Fail("Cannot write file", path, ELOOP);
        const fs::path target = fs::read_symlink(file, error);
        if (error) Fail("Cannot write file", path, error.value());
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// Whether the user means the file or folder to stay unchanged: the system refuses to write
// it, or no one has the right to. The second holds also for the administrator, whom the
// system never refuses.
bool IsReadOnly(const fs::path& file, const struct stat& status) {
    return ::access(file.c_str(), W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsReadOnlyFolder(const fs::path& folder) {
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && IsReadOnly(folder, status);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : "."; }

// A new file beside the target, named after it; the name is shortened where the six random
// characters would make it longer than a name may be. The system gives it the mode asked for,
// narrowed by the umask or by the folder's default access list, as any new file.
std::pair<int, std::string> CreateBeside(const fs::path& file, mode_t mode) {
    constexpr std::size_t Suffix = 7;  // ".XXXXXX"
    std::string name = file.filename().string();
    if (name.size() + Suffix > NAME_MAX) {
        name.resize(NAME_MAX - Suffix);
        // Cut before a character that no longer fits whole.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80) != 0) name.pop_back();
    }
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int tries = 0; tries < 100; ++tries) {
        std::string temp = (FolderOf(file) / (name + ".")).string();
        for (int i = 0; i < 6; ++i) temp += Letters[pick(random)];
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return {fd, temp};
    }
    return {-1, {}};
}

// The access list beyond owner, group and others that a file carries; empty when none.
constexpr const char* AccessList = "system.posix_acl_access";

// get(buffer, size) is getxattr or fgetxattr of the list.
template <typename Get>
std::string ReadAccessList(Get get) {
    const ssize_t size = get(nullptr, 0);
    if (size <= 0) return {};
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(list.data(), list.size());
    list.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return list;
}

std::string AccessListOf(const fs::path& file) {
    return ReadAccessList(
        [&](char* list, std::size_t size) { return ::getxattr(file.c_str(), AccessList, list, size); });
}

std::string AccessListOf(int fd) {
    return ReadAccessList(
        [&](char* list, std::size_t size) { return ::fgetxattr(fd, AccessList, list, size); });
}

// The new file gets exactly the old one's access list: none where it had none, even where the
// folder's default list gave the new file one.
void TakeAccessList(int fd, const std::string& list) {
    if (list.empty())
        ::fremovexattr(fd, AccessList);
    else
        ::fsetxattr(fd, AccessList, list.data(), list.size(), 0);
}

// Whether the new file carries the old one's owner, group, mode and access list: a copy that
// does not would open the document to others or take it from its owner.
bool KeepsAccess(int fd, const struct stat& old, const std::string& oldList) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777) && AccessListOf(fd) == oldList;
}

enum class Replaced { Done, AccessNotKept };

Replaced Replace(const fs::path& file, std::string_view bytes, const struct stat* old,
                 const std::string& path) {
    // Private until it carries the old file's access; a new document gets the usual one.
    auto [descriptor, temp] = CreateBeside(file, old ? 0600 : 0666);
    FileDescriptor fd(descriptor);
    if (fd.get() < 0) Fail("Cannot create file", path, errno);
    if (old) {
        const std::string oldList = AccessListOf(file);
        // Owner first: changing it may clear mode bits. Only the administrator may give a file
        // to someone else, and a user only to a group of his own. The mode last, since an
        // access list sets mode bits of its own.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old->st_uid, old->st_gid);
        TakeAccessList(fd.get(), oldList);
        ::fchmod(fd.get(), old->st_mode & 07777);
        if (!KeepsAccess(fd.get(), *old, oldList)) {
            ::unlink(temp.c_str());
            return Replaced::AccessNotKept;
        }
    }
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    if (!fd.Close() || !written) {
        const int closeError = errno;
        ::unlink(temp.c_str());
        Fail("Cannot write file", path, written ? closeError : writeError);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        Fail("Cannot create file", path, renameError);
    }
    return Replaced::Done;
}

// Without a new name beside it the file can only be overwritten: its space is reserved
// first, so a full disk leaves it as it was.
void OverwriteInPlace(const fs::path& file, std::string_view bytes, const std::string& path) {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) Fail("Cannot write file", path, errno);
    // Swapped for something else since it was looked at: leave that alone.
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) NotAFile(path);
    if (!bytes.empty()) {
        const int reserved = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            Fail("Cannot write file", path, reserved);
    }
    if (!WriteAll(fd.get(), bytes) || ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(fd.get()) != 0 || !fd.Close())
        Fail("Cannot write file", path, errno);
}

std::string DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8FromCodePoints(CodePoints(bytes.substr(3)));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    return Cp1252ToUtf8(bytes);
}

}  // namespace

std::string ReadTextFile(const std::string& path, std::uintmax_t maxBytes) {
    const std::string bytes = ReadBytes(path, maxBytes);
    // Two bytes a character: an odd count means the file was cut, and its end would be lost.
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (utf16 && bytes.size() % 2 != 0)
        throw EFileError("Cannot read file \"" + path + "\". Its UTF-16 text ends in half a character.");
    std::string text = DecodeText(bytes);
    // What the program could not write again would come back changed after the next save.
    if (const auto outside = FirstCharacterOutsideCp1252(text))
        throw EFileError("Cannot read file \"" + path + "\". It holds the character \"" + *outside +
                         "\", which the program's files cannot hold.");
    return text;
}

void LoadFromFile(StringList& lines, const std::string& path, std::uintmax_t maxBytes) {
    lines.SetText(ReadTextFile(path, maxBytes));
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    const fs::path file = FollowLinks(path);
    // The installation is every user's: what it delivers stays as delivered.
    if (LiesInFolder(file.string(), UnwritableFolder()))
        throw EFileError("Cannot write file \"" + path +
                         "\". It lies in the program's installation, which the program never changes.");
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    // A device, pipe or folder is never replaced by a file, nor written to.
    if (exists && !S_ISREG(old.st_mode)) NotAFile(path);
    if (exists && IsReadOnly(file, old))
        throw EFileError("Cannot write file \"" + path + "\". The file is read-only.");
    // In place where a new file cannot take the old one's name, links or access.
    if (exists && (IsReadOnlyFolder(FolderOf(file)) || old.st_nlink > 1)) {
        OverwriteInPlace(file, bytes, path);
    } else if (Replace(file, bytes, exists ? &old : nullptr, path) == Replaced::AccessNotKept) {
        OverwriteInPlace(file, bytes, path);
    }
}

void WriteTextFile(const std::string& path, std::string_view text) {
    if (const auto outside = FirstCharacterOutsideCp1252(text))
        throw EFileError("Cannot write file \"" + path + "\". It cannot hold the character \"" + *outside +
                         "\".");
    WriteFileBytes(path, Utf8ToCp1252(text));
}

void SaveToFile(const StringList& lines, const std::string& path) { WriteTextFile(path, lines.Text()); }

}  // namespace platform
