/*
 * Brings typed term text into the engine's form. NormalizeTerm strips blanks and control
 * characters, upper-cases letters and turns separators into ")(". ReplaceWordOperators maps list
 * separators and word operators to symbols, and its blank-bounded patterns can only match while
 * blanks are still in the text. CheckParentheses and QuickTermCheck test the text, the first
 * leaving its verdict in ParenthesesOk and ParseMessage, the second also editing signs in place.
 * ExtractGroup returns a group's inside for byte and 32-bit texts alike.
 */
#include "engine/term_preparation.h"

#include <stdexcept>
#include <vector>

#include "engine/engine_messages.h"

bool ParenthesesOk = false;
std::string ParseMessage;

namespace {

// The program's number format: "." separates decimals, as in the engine, and "," separates
// list items.
constexpr std::string_view ListSeparator = ",";

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

std::string ReplaceAll(std::string text, std::string_view oldText, std::string_view newText) {
    // An empty oldText would match at every position without advancing, so the text comes back
    // unchanged.
    if (oldText.empty()) return text;
    std::size_t from = text.find(oldText);
    if (from == std::string::npos) return text;
    // Built anew, so that many replacements cost no more than one pass.
    std::string result;
    result.reserve(text.size());
    std::size_t kept = 0;
    // Each search resumes behind the last match, so matches never overlap: "AAA" with "AA"
    // replaced gets one replacement.
    for (; from != std::string::npos; from = text.find(oldText, kept)) {
        result.append(text, kept, from - kept).append(newText);
        kept = from + oldText.size();
    }
    return result.append(text, kept);
}

std::string ReplaceWordOperator(std::string text, std::string_view word, char symbol) {
    const std::string w(word);
    const std::string c(1, symbol);
    // The four patterns cover each pair of bounds; ")AND(" becomes ")&(", and " AND " becomes "&",
    // losing both blanks.
    text = ReplaceAll(std::move(text), ")" + w + "(", ")" + c + "(");
    text = ReplaceAll(std::move(text), " " + w + " ", c);
    text = ReplaceAll(std::move(text), ")" + w + " ", ")" + c);
    return ReplaceAll(std::move(text), " " + w + "(", c + "(");
}

std::string ReplaceWordOperators(std::string term) {
    // Commas become ";" here, and NormalizeTerm later turns ";" into ")(".
    term = ReplaceAll(std::move(term), ListSeparator, ";");
    static constexpr struct {
        std::string_view word;
        char symbol;
    } operators[] = {{"AND", '&'}, {"OR", '|'},  {"XOR", ':'},  {"SHL", '{'},
                     {"SHR", '}'}, {"MOD", '%'}, {"DIV", '\\'}, {"OVER", '`'}};
    for (const auto& op : operators) term = ReplaceWordOperator(std::move(term), op.word, op.symbol);
    return term;
}

void NormalizeTerm(std::string& text) {
    std::string normal;
    normal.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Codes 1 to 32 cover the blank, tab and line ends; byte 0 and bytes from 128 on, as in
        // UTF-8 sequences, are kept.
        if (code >= 1 && code <= 32) continue;
        normal += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // "SIN(1;2)" becomes "SIN(1)(2)", the form the compiler expects for separate arguments.
    text = ReplaceAll(ReplaceAll(std::move(normal), ";", ")("), ",", ")(");
}

bool CheckParentheses(std::string_view text) {
    int opens = 0;
    int closes = 0;
    for (char c : text) {
        if (c == '(') ++opens;
        if (c == ')') ++closes;
        // Stopping at the first excess ")" keeps ")(" from counting as balanced: the counts freeze
        // at 0 opens and 1 close.
        if (closes > opens) break;
    }
    ParenthesesOk = opens == closes;
    ParseMessage = ParenthesesOk ? std::string() : EngineMessage(emWrongParentheses);
    return ParenthesesOk;
}

namespace {

template <typename Char>
std::basic_string<Char> ExtractGroupOf(std::basic_string_view<Char> text, std::size_t start) {
    std::basic_string_view<Char> rest =
        start < text.size() ? text.substr(start) : std::basic_string_view<Char>();
    const std::size_t open = rest.find(Char('('));
    // Without a "(" the scan starts at start itself at depth 1 and returns the text up to the
    // first unmatched ")".
    if (open != std::basic_string_view<Char>::npos) rest.remove_prefix(open + 1);
    int depth = 1;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == Char('(')) ++depth;
        // For "F(A(B)C)" from 0 the group is "A(B)C".
        if (rest[i] == Char(')') && --depth == 0) return std::basic_string<Char>(rest.substr(0, i));
    }
    throw std::runtime_error("Parenthesised group does not close");
}

}  // namespace

std::string ExtractGroup(std::string_view text, std::size_t start) { return ExtractGroupOf(text, start); }

std::u32string ExtractGroup(std::u32string_view text, std::size_t start) {
    return ExtractGroupOf(text, start);
}

bool QuickTermCheck(std::string& text) {
    if (text.empty()) return false;
    if (IsOneOf(text[0], ")*/^")) return false;
    if (text[0] == '+' || text[0] == '-') text[0] = '*';
    // A sign that goes is struck out and all are removed at the end, so that a long text
    // costs one pass; the character behind it is passed over, as if it had moved into the
    // sign's place.
    std::vector<std::size_t> struck;
    const auto strikeOut = [&struck](std::size_t& i) { struck.push_back(i++); };
    const auto removeStruck = [&] {
        std::size_t kept = 0;
        // The positions in struck only grow, so a single walk with next matches them in order.
        for (std::size_t i = 0, next = 0; i < text.size(); ++i) {
            if (next < struck.size() && struck[next] == i) {
                ++next;
            } else {
                text[kept++] = text[i];
            }
        }
        text.resize(kept);
    };
    // The character behind a "(" or an exponent's "E" is edited, not tested.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) strikeOut(i);
        } else if (text[i] == 'E' && IsOneOf(text[i - 1], DigitSet)) {
            ++i;
            if (i < text.size() && text[i] == '-')
                text[i] = '.';
            else if (i < text.size() && text[i] == '+')
                strikeOut(i);
        } else if (IsOneOf(text[i], "*+-/<=>^~") && i + 1 < text.size() && IsOneOf(text[i + 1], ")*+-/<^~")) {
            // The strikes made so far are applied before refusing, so the caller sees the edited
            // text either way.
            removeStruck();
            return false;
        }
    }
    removeStruck();
    // The term may not end with an operator or an open "(".
    return !IsOneOf(text.back(), "(*+-/<=>^");
}
