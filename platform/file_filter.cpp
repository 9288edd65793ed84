/*
 * Turns a desktop filter string into Qt's form by splitting it into description and pattern pairs
 * and rewriting each entry's patterns.
 */
#include "platform/file_filter.h"

#include <vector>

namespace platform {
namespace {

// Every separator splits, so empty parts are kept: "a||b" gives "a", "" and "b", and an empty text
// gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (auto end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string QtPatterns(const std::string& patterns) {
    std::string result;
    for (const std::string& pattern : Split(patterns, ';')) {
        if (!result.empty()) result += ' ';
        result += pattern == "*.*" ? "*" : pattern;
    }
    return result;
}

}  // namespace

std::string QtFileFilter(const std::string& filter) {
    const std::vector<std::string> parts = Split(filter, '|');
    std::string result;
    // Parts go in description and pattern pairs, and a last part without a pattern is dropped.
    // "Text|*.txt;*.*" gives "Text (*.txt *)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!result.empty()) result += ";;";
        result += parts[i] + " (" + QtPatterns(parts[i + 1]) + ")";
    }
    return result;
}

}  // namespace platform
