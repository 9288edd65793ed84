#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/text_codec.h"

namespace platform {
namespace {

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

}  // namespace

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("Cannot open file", path, errno);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("Cannot read file", path, errno);
    const std::string_view view(bytes);
    if (view.starts_with("\xEF\xBB\xBF")) return Utf8FromCodePoints(CodePoints(view.substr(3)));
    if (view.starts_with("\xFF\xFE")) return Utf16ToUtf8(view.substr(2), false);
    if (view.starts_with("\xFE\xFF")) return Utf16ToUtf8(view.substr(2), true);
    return Cp1252ToUtf8(view);
}

void LoadFromFile(StringList& lines, const std::string& path) { lines.SetText(ReadTextFile(path)); }

void WriteTextFile(const std::string& path, std::string_view text) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) Fail("Cannot create file", path, errno);
    const bool written = WriteAll(fd, Utf8ToCp1252(text)) && ::fsync(fd) == 0;
    const int writeError = errno;
    // mkstemp makes the file private; a document gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        Fail("Cannot write file", path, written ? errno : writeError);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        Fail("Cannot create file", path, renameError);
    }
}

void SaveToFile(const StringList& lines, const std::string& path) { WriteTextFile(path, lines.Text()); }

}  // namespace platform
