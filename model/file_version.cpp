/*
 * Produces and formats twelve-digit version strings. GetFileVersionDigits gives the running
 * program's version for its own file and twelve zeros for any other path. VersionDigitsToText
 * reads such digits back three at a time.
 */
#include "model/file_version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <charconv>
#include <cstdio>

#include "platform/program_version.h"

namespace {

// A path that does not exist has an empty canonical path, so it never matches.
bool IsProgramFile(const std::string& filename) {
    const QString path = QFileInfo(QString::fromStdString(filename)).canonicalFilePath();
    return !path.isEmpty() && path == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

// A group that is missing or no number counts as 0.
unsigned GroupValue(const std::string& digits, std::size_t group) {
    const std::size_t first = group * 3;
    if (first >= digits.size()) return 0;
    const std::size_t length = std::min<std::size_t>(3, digits.size() - first);
    unsigned value = 0;
    // from_chars stops at the first non-digit, so "12a" gives 12. A group that starts with none
    // leaves value at 0.
    std::from_chars(digits.data() + first, digits.data() + first + length, value);
    return value;
}

}  // namespace

std::string GetFileVersionDigits(const std::string& filename) {
    if (!IsProgramFile(filename)) return std::string(12, '0');
    const auto version = platform::ProgramFileVersion();
    char digits[32];
    // A precision of 3 pads each group with zeros, so 5 becomes "005".
    std::snprintf(digits, sizeof digits, "%3.3u%3.3u%3.3u%3.3u", unsigned{version[0]}, unsigned{version[1]},
                  unsigned{version[2]}, unsigned{version[3]});
    return digits;
}

std::string VersionDigitsToText(const std::string& digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", GroupValue(digits, 0), GroupValue(digits, 1),
                  GroupValue(digits, 2), GroupValue(digits, 3));
    return text;
}
