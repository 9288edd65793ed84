#include "model/message_language.h"

#include <regex>
#include <vector>

#include "model/globals.h"
#include "model/message_catalog.h"
#include "platform/hooks.h"

namespace {

// The catalogue's phrases: English and German with %1 to %9 for the parts they leave open
// and %q for a double quote, which a catalogue line cannot hold. The program's own come
// first, then the system's reasons a file or the serial port gives, which end with the most
// general phrase "%1: %2" (a device and its reason).
constexpr int kPhraseRanges[][2] = {{834, 835}, {853, 856}, {890, 919}, {981, 998}};
// A reason inside a reason inside a message: deeper, nothing is composed.
constexpr int kNesting = 2;

struct Phrase {
    std::regex english;
    std::string german;
};

std::string WithQuotes(std::string text) {
    for (std::size_t at = text.find("%q"); at != std::string::npos; at = text.find("%q", at + 1))
        text.replace(at, 2, "\"");
    return text;
}

bool IsPlaceholder(const std::string& text, std::size_t at) {
    return text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9';
}

// The English phrase as a pattern of the whole line, each placeholder a group. A group takes
// as little as it can: a name comes before the phrase's next words, and a file name may hold
// ": " itself.
std::regex PatternOf(const std::string& english) {
    static const std::string special = "\\^$.|?*+()[]{}";
    std::string pattern;
    for (std::size_t at = 0; at < english.size(); ++at) {
        if (IsPlaceholder(english, at)) {
            pattern += "(.*?)";
            ++at;
        } else {
            if (special.find(english[at]) != std::string::npos) pattern += '\\';
            pattern += english[at];
        }
    }
    return std::regex(pattern);
}

const std::vector<Phrase>& Phrases() {
    static const std::vector<Phrase> phrases = [] {
        std::vector<Phrase> all;
        for (const auto& [first, last] : kPhraseRanges)
            for (int n = first; n <= last; ++n) {
                const std::string english = LoadCatalogString(kEnglishCatalogBase + n);
                const std::string german = LoadCatalogString(kGermanCatalogBase + n);
                if (!english.empty() && !german.empty())
                    all.push_back({PatternOf(WithQuotes(english)), WithQuotes(german)});
            }
        return all;
    }();
    return phrases;
}

std::string GermanLine(const std::string& line, int nesting) {
    for (const Phrase& phrase : Phrases()) {
        std::smatch parts;
        if (!std::regex_match(line, parts, phrase.english)) continue;
        std::string german;
        for (std::size_t at = 0; at < phrase.german.size(); ++at) {
            if (!IsPlaceholder(phrase.german, at)) {
                german += phrase.german[at];
                continue;
            }
            const auto part = static_cast<std::size_t>(phrase.german[++at] - '0');
            const std::string open = part < parts.size() ? parts[part].str() : std::string();
            german += nesting > 0 ? GermanLine(open, nesting - 1) : open;
        }
        return german;
    }
    return line;
}

}  // namespace

std::string InInterfaceLanguage(const std::string& text) {
    if (Language != 1) return text;
    std::string shown;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        if (carriageReturn) line.pop_back();
        shown += GermanLine(line, kNesting) + (carriageReturn ? "\r" : "");
        if (end < text.size()) shown += '\n';
        start = end + 1;
    }
    return shown;
}

void InstallMessageLanguage() { platform::SetMessageTranslator(InInterfaceLanguage); }
