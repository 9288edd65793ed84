/*
 * Turns a term fault reported by the engine into a message in the user's language, taken from the
 * message catalogue by number. Most fault kinds map to a fixed catalogue text. Argument-count and
 * call-behind-operator faults fill the "%1", "%2" and "%3" placeholders with the function name, an
 * argument-count phrase and the signature. For argument-count faults the signature is first
 * rewritten with the local argument words. A fault of kind none falls through to the engine's own
 * message.
 */
#include "editor/refusal_cause.h"

#include <algorithm>
#include <vector>

#include "engine/term_preparation.h"
#include "model/message_catalog.h"

namespace {

// Catalogue numbers; kOneArgument starts a run of consecutive entries indexed by arity.
constexpr int kSideBySide = 840;
constexpr int kTakesArguments = 841;
constexpr int kOneArgument = 842;
constexpr int kEmptyValue = 845;
constexpr int kNotBehindValue = 846;
constexpr int kMinusInName = 847;
constexpr int kMissingOperand = 848;
constexpr int kCallBehindOperator = 849;
constexpr int kArgumentWords = 851;

std::string Catalog(int n) {
    std::string text;
    CatalogText(n, text);
    return text;
}

// Splits at commas and keeps empty pieces: "a,,b" gives "a", "", "b", "a," ends in an empty word
// and "" gives one empty word; the loop runs while from is at most the size so that the last piece
// is taken.
std::vector<std::string> Words(const std::string& list) {
    std::vector<std::string> words;
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        words.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return words;
}

// The engine names arguments in English; the catalogue lists the words in both languages in
// the same order.
std::string LocalSignature(const std::string& signature) {
    std::string local;
    CatalogText(kArgumentWords, local);
    const std::vector<std::string> english = Words(LoadCatalogString(kEnglishCatalogBase + kArgumentWords));
    const std::vector<std::string> words = Words(local);
    // Without a '(' the npos plus one wraps to 0, so the prefix is empty and the whole signature
    // is scanned.
    const std::size_t open = signature.find('(');
    std::string result = signature.substr(0, open + 1);
    std::string word;
    // Collects the characters between separators into a word, and on each ';' or ')' writes it,
    // translated, with its separator: "f(x;y)" becomes "f(" + x' + ";" + y' + ")"; anything after
    // the last separator is dropped.
    for (std::size_t i = open + 1; i < signature.size(); ++i) {
        const char c = signature[i];
        if (c != ';' && c != ')') {
            word += c;
            continue;
        }
        // Words pair by position, and only as many pairs as both lists hold are compared.
        for (std::size_t k = 0; k < english.size() && k < words.size(); ++k)
            if (english[k] == word) word = words[k];
        result += word + c;
        word.clear();
    }
    return result;
}

}  // namespace

std::string RefusalCause(const TermFaultInfo& fault, const std::string& engineMessage) {
    switch (fault.kind) {
        case TermFault::sideBySide:
            return Catalog(kSideBySide);
        case TermFault::argumentCount:
            // The count phrase is the entry arity - 1 past kOneArgument: arity 1 takes 842 and
            // arity 3 takes 844.
            return ReplaceAll(ReplaceAll(ReplaceAll(Catalog(kTakesArguments), "%1", fault.function), "%2",
                                         Catalog(kOneArgument + fault.arity - 1)),
                              "%3", LocalSignature(fault.signature));
        case TermFault::emptyValue:
            return Catalog(kEmptyValue);
        case TermFault::notBehindValue:
            return Catalog(kNotBehindValue);
        case TermFault::minusInName:
            return Catalog(kMinusInName);
        case TermFault::missingOperand:
            return Catalog(kMissingOperand);
        case TermFault::callBehindOperator:
            // Here the signature is inserted as the engine gave it, without translating its
            // argument words.
            return ReplaceAll(ReplaceAll(Catalog(kCallBehindOperator), "%1", fault.function), "%2",
                              fault.signature);
        case TermFault::none:
            break;
    }
    // Reached for TermFault::none and for any kind the switch does not list.
    return engineMessage;
}
