#include "engine/parser_declarations.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include "engine/engine_messages.h"
#include "engine/formula_kit.h"
#include "engine/formula_tables.h"
#include "engine/identifier.h"
#include "engine/math_library.h"
#include "engine/term_preparation.h"
#include "platform/text_codec.h"

namespace {

// The work list is kept in code points, so that an argument number or a line index never
// overflows its character. Its markers are control characters: preparation and analysis
// drop every control character a user typed, so none can be read as a marker.
constexpr char32_t ArgumentMark = U'\x01';      // followed by 48 + the argument's number
constexpr char32_t SubstitutionMark = U'\x02';  // an argument mark of a body being inserted
constexpr char32_t NamePlaceholder = U'\x03';   // a name kept from being marked as an argument
constexpr char32_t Rejected = U'#';
const std::string CrLf = "\r\n";

std::u32string ToCodes(std::string_view text) { return platform::CodePoints(text); }
std::string ToUtf8(std::u32string_view codes) { return platform::Utf8FromCodePoints(codes); }

bool IsUpperLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsIdentifierChar(char32_t c) { return IsUpperLetter(c) || (c >= U'0' && c <= U'9'); }

std::string CutComment(const std::string& line) { return line.substr(0, line.find('#')); }

void ReplaceEvery(std::u32string& text, char32_t placeholder, const std::u32string& name) {
    for (std::size_t at = text.find(placeholder); at != std::u32string::npos;
         at = text.find(placeholder, at)) {
        text.replace(at, 1, name);
        at += name.size();
    }
}

// A run of name characters at start, behind one "(" that is skipped. The length it adds to
// ReadArguments' total is one less after such a skip.
struct IdentifierRead {
    std::u32string name;
    std::size_t position;
    long counted;
};

IdentifierRead ReadIdentifier(const std::u32string& text, std::size_t start) {
    std::size_t at = start;
    const bool skipped = at < text.size() && text[at] == U'(';
    if (skipped) ++at;
    std::u32string name;
    while (at < text.size() && IsIdentifierChar(text[at])) name += text[at++];
    const long length = static_cast<long>(name.size());
    return {name, at, skipped ? length - 1 : length};
}

bool IsDelimited(const std::u32string& s, std::size_t at, std::size_t length) {
    const bool left = at == 0 || s[at - 1] == U'(' || IsOperatorChar(s[at - 1]);
    const std::size_t behind = at + length;
    const bool right = behind == s.size() || s[behind] == U')' || s[behind] == U',' || s[behind] == U';' ||
                       IsOperatorChar(s[behind]);
    return left && right;
}

// Replaces every standalone occurrence of the argument's name by its mark.
void MarkArgument(std::u32string& s, long k, const std::u32string& name) {
    for (std::size_t at = s.find(name); at != std::u32string::npos;) {
        const std::u32string mark = IsDelimited(s, at, name.size())
                                        ? std::u32string{ArgumentMark, static_cast<char32_t>(48 + k)}
                                        : std::u32string(1, NamePlaceholder);
        s.replace(at, name.size(), mark);
        // Nothing before it changed, so only an occurrence overlapping the mark can be new.
        at = s.find(name, at >= name.size() ? at - name.size() + 1 : 0);
    }
    ReplaceEvery(s, NamePlaceholder, name);
}

// Reads the argument names of the head from the line as it was and marks them in s.
// Appends the argument count to anzstr; returns the position of the ")" before "=" in s
// for a head NAME(A1)(A2)...(An)=.
long ReadArguments(std::u32string& s, std::size_t start, std::u32string& anzstr) {
    const std::u32string line = s;
    long k = 1;
    long total = 0;
    IdentifierRead read = ReadIdentifier(line, start);
    MarkArgument(s, k, read.name);
    for (;;) {
        ++k;
        total += read.counted;
        read = ReadIdentifier(line, read.position + 1);
        if (read.name.empty()) break;
        MarkArgument(s, k, read.name);
    }
    anzstr += static_cast<char32_t>(k + 47);
    return static_cast<long>(read.position) - total - 1 + k;
}

char32_t At(const std::u32string& s, long position) {
    return position >= 0 && static_cast<std::size_t>(position) < s.size()
               ? s[static_cast<std::size_t>(position)]
               : U'\0';
}

// The text of one expansion pass for one name: the part already searched, then the rest
// still to search, which keeps room in front so that a substitution costs only what it
// changes.
class ExpansionText {
public:
    explicit ExpansionText(std::u32string&& text) : rest_(std::move(text)) {}

    std::size_t size() const { return done_.size() + rest_.size() - front_; }
    std::u32string_view Rest() const { return std::u32string_view(rest_).substr(front_); }
    bool AtStart() const { return done_.empty(); }
    char32_t Last() const { return done_.back(); }

    // Moves n characters of the rest behind the searched part.
    void Keep(std::size_t n) {
        done_.append(rest_, front_, n);
        front_ += n;
    }
    void Drop(std::size_t n) { front_ += n; }

    // The inside of the first group in the rest, which is removed with its parentheses;
    // false when there is none or it does not close.
    bool TakeGroup(std::u32string& argument) {
        const std::size_t open = rest_.find(U'(', front_);
        if (open == std::u32string::npos) return false;
        try {
            argument = ExtractGroup(std::u32string_view(rest_), open);
        } catch (const std::runtime_error&) {
            return false;
        }
        // What stood between the rest's beginning and the group closes up behind it.
        const std::size_t group = argument.size() + 2;
        std::move_backward(rest_.begin() + static_cast<long>(front_), rest_.begin() + static_cast<long>(open),
                           rest_.begin() + static_cast<long>(open + group));
        front_ += group;
        return true;
    }

    // Puts text at the beginning of the rest, to be searched next.
    void Prepend(const std::u32string& text) {
        if (text.size() > front_) {
            // Room for at least as much again, so that moving the rest stays rare.
            const std::size_t room = 2 * (text.size() + rest_.size() - front_);
            rest_.replace(0, front_, room, U'\0');
            front_ = room;
        }
        front_ -= text.size();
        std::copy(text.begin(), text.end(), rest_.begin() + static_cast<long>(front_));
    }

    std::u32string Joined() && {
        done_.append(rest_, front_);
        return std::move(done_);
    }

private:
    std::u32string done_;
    std::u32string rest_;
    std::size_t front_ = 0;
};

// Whether a text that only grows holds "()"; each part of it is searched once.
class PairSearch {
public:
    bool In(const std::u32string& text) {
        if (!found_) {
            found_ = text.find(U"()", scanned_ > 0 ? scanned_ - 1 : 0) != std::u32string::npos;
            scanned_ = text.size();
        }
        return found_;
    }

private:
    std::size_t scanned_ = 0;
    bool found_ = false;
};

// Puts the argument in place of every mark of argument k in the body: bare where the
// mark stood alone in parentheses (the body's first "()" is where the mark was), otherwise
// in parentheses of its own. False as soon as the body grows beyond limit.
bool SubstituteArgument(std::u32string& body, long k, const std::u32string& argument, std::size_t limit) {
    const std::u32string mark{SubstitutionMark, static_cast<char32_t>(48 + k)};
    const std::u32string_view source(body);
    std::u32string out;
    PairSearch pairBefore;
    std::size_t from = 0;
    for (std::size_t at = source.find(mark); at != std::u32string_view::npos; at = source.find(mark, from)) {
        out.append(source.substr(from, at - from));
        from = at + mark.size();
        const bool alone = !out.empty() && out.back() == U'(' && from < source.size() &&
                           source[from] == U')' && !pairBefore.In(out);
        if (alone) {
            out += argument;
        } else {
            out.append(U"(").append(argument).append(U")");
        }
        if (out.size() > limit) return false;
    }
    out.append(source.substr(from));
    body = std::move(out);
    return true;
}

}  // namespace

bool IsCallPrefix(char32_t c) {
    return std::u32string_view(U"(*+-/;<=>^~").find(c) != std::u32string_view::npos;
}

TParserDeclarations::TParserDeclarations() {
    EulerNumber = std::exp(1.0L);
    FConstants.OnChange = [this] { ListChanged(FConstants); };
    FFunctions.OnChange = [this] { ListChanged(FFunctions); };
    FVarNames.OnChange = [this] { ListChanged(FVarNames); };
    FModif = ModifiedFunctions | ModifiedVarNames;
    FVarNames.SetText("t\nx\ny\nz");
}

void TParserDeclarations::ListChanged(const platform::StringList& list) {
    if (&list == &FConstants) FModif |= ModifiedConstants;
    if (&list == &FFunctions) FModif |= ModifiedFunctions;
    if (&list == &FVarNames) FModif |= ModifiedVarNames;
}

void TParserDeclarations::PrepareDeclarations(TFormulaKit& P) {
    const bool both = (FModif & ModifiedFunctions) && (FModif & ModifiedVarNames);
    // Every parser attached marks both lists: when neither changed since the last time both
    // were prepared, everything, messages included, stands as that preparation left it.
    const bool unchanged =
        both && messagesOfBoth && preparedVarNames == FVarNames.Revision() && UnchangedSincePrepared();
    if (!unchanged) {
        if (FModif & ModifiedFunctions) PrepareFunctions();
        if (FModif & ModifiedVarNames) PrepareVarNames();
        if (FModif & (ModifiedFunctions | ModifiedVarNames)) messagesOfBoth = both;
    }
    P.SizeVarValues(static_cast<std::size_t>(FVarliste.Count()));
    // Constants are only recorded: the compiler reads them as they stand.
    FModif = 0;
}

// Whether the lines are those last prepared: a line written again as it was changes the
// list's revision only.
bool TParserDeclarations::UnchangedSincePrepared() {
    if (preparedFunctions == FFunctions.Revision()) return true;
    if (preparedFunctions == 0 || preparedLines.size() != static_cast<std::size_t>(FFunctions.Count()))
        return false;
    for (int i = 0; i < FFunctions.Count(); ++i)
        if (FFunctions[i] != preparedLines[static_cast<std::size_t>(i)]) return false;
    preparedFunctions = FFunctions.Revision();
    return true;
}

void TParserDeclarations::PrepareFunctions() {
    if (UnchangedSincePrepared()) {
        FErrorMessage = functionMessages;
        return;
    }
    FWorkliste.clear();
    FAnzstr.clear();
    FVerweis.clear();
    FErrorMessage.clear();
    CollectBalancedLines();
    CheckHeads();
    DropRejected();
    IndexNames();
    ExpandBodies();
    DropRejected();
    IndexNames();
    functionMessages = FErrorMessage;
    preparedFunctions = FFunctions.Revision();
    preparedLines = FFunctions.Lines();
}

void TParserDeclarations::IndexNames() {
    nameLines.clear();
    longestName = 0;
    const std::size_t m = FWorkliste.size() / 2;
    for (std::size_t j = m; j < 2 * m; ++j) {
        nameLines.try_emplace(FWorkliste[j], j);
        longestName = std::max(longestName, FWorkliste[j].size());
    }
}

// The definitions whose NAME( stands anywhere in h, in the order of the work list. Names are
// runs of letters and digits, so each is the end of the run in front of some "(".
std::vector<std::size_t> TParserDeclarations::NamesCalledIn(const std::u32string& h) const {
    const std::size_t m = FWorkliste.size() / 2;
    std::vector<std::size_t> called;
    const std::u32string_view text(h);
    for (std::size_t open = text.find(U'('); open != std::u32string_view::npos; open = text.find(U'(', open + 1)) {
        std::size_t start = open;
        while (start > 0 && open - start < longestName && IsIdentifierChar(text[start - 1])) {
            --start;
            const auto found = nameLines.find(text.substr(start, open - start));
            if (found != nameLines.end()) called.push_back(found->second - m);
        }
    }
    std::sort(called.begin(), called.end());
    called.erase(std::unique(called.begin(), called.end()), called.end());
    return called;
}

const std::string& TParserDeclarations::SourceLine(std::size_t definition) const {
    return FFunctions[static_cast<int>(FVerweis[definition] - 48)];
}

void TParserDeclarations::CollectBalancedLines() {
    for (int i = 0; i < FFunctions.Count(); ++i) {
        std::string line = CutComment(FFunctions[i]);
        NormalizeTerm(line);
        if (line.empty()) continue;
        if (CheckParentheses(line)) {
            FWorkliste.push_back(ToCodes(line));
            FVerweis += static_cast<char32_t>(48 + i);
        } else {
            FErrorMessage += CrLf + EngineMessage(emWrongParenthesesInFunction) + FFunctions[i];
        }
    }
}

// Turns each line NAME(ARGS)=BODY into NAME=BODY with marked arguments and appends the
// names behind the definitions; a rejected head gets the name "###".
void TParserDeclarations::CheckHeads() {
    const std::size_t n = FWorkliste.size();
    std::unordered_set<std::u32string> accepted;
    for (std::size_t i = 0; i < n; ++i) {
        std::u32string s = FWorkliste[i];
        const auto reject = [&] { FWorkliste.push_back(U"###"); };
        if (!IsUpperLetter(At(s, 0))) {
            FAnzstr += Rejected;
            FErrorMessage += CrLf + EngineMessage(emUnvalidFunctionIdentifier) + " ";
            reject();
            continue;
        }
        const IdentifierRead head = ReadIdentifier(s, 0);
        const long p = static_cast<long>(head.position);
        if (At(s, p) != U'(' || !IsUpperLetter(At(s, p + 1))) {
            FAnzstr += Rejected;
            FErrorMessage += CrLf + EngineMessage(emUnvalidArgumentInHead) + ToUtf8(head.name);
            reject();
            continue;
        }
        const long q = ReadArguments(s, static_cast<std::size_t>(p + 1), FAnzstr);
        if (At(s, q) != U')' || At(s, q + 1) != U'=') {
            FAnzstr[i] = Rejected;
            FErrorMessage += CrLf + EngineMessage(emUnvalidArgumentInList) + SourceLine(i);
            reject();
            continue;
        }
        s.erase(static_cast<std::size_t>(p), static_cast<std::size_t>(q - p + 1));
        FWorkliste[i] = s;
        const std::u32string name = s.substr(0, s.find(U'='));
        // Only the names are searched: an unprepared line may read like a name. Names hold
        // only digits and upper-case letters, so comparing them exactly ignores case.
        if (!accepted.insert(name).second) {
            FAnzstr[i] = Rejected;
            FErrorMessage += EngineMessage(emDuplicateIdentifier) + SourceLine(i);
            reject();
        } else {
            FWorkliste.push_back(name);
        }
    }
}

// Keeps the definitions and names of the accepted lines, in their order.
void TParserDeclarations::DropRejected() {
    const std::size_t m = FWorkliste.size() / 2;
    std::vector<std::u32string> definitions;
    std::vector<std::u32string> names;
    std::u32string anzstr;
    std::u32string verweis;
    for (std::size_t i = 0; i < m; ++i) {
        if (FAnzstr[i] == Rejected) continue;
        definitions.push_back(std::move(FWorkliste[i]));
        names.push_back(std::move(FWorkliste[m + i]));
        anzstr += FAnzstr[i];
        verweis += FVerweis[i];
    }
    std::move(names.begin(), names.end(), std::back_inserter(definitions));
    FWorkliste = std::move(definitions);
    FAnzstr = std::move(anzstr);
    FVerweis = std::move(verweis);
}

// Expands the calls in every body. The bodies are taken from the work list as it stands,
// so a definition may call one above or below it.
void TParserDeclarations::ExpandBodies() {
    const std::size_t m = FWorkliste.size() / 2;
    for (std::size_t i = 0; i < m; ++i) {
        std::u32string body = FWorkliste[i].substr(FWorkliste[i].find(U'=') + 1);
        if (!ExpandCalls(body)) {
            FAnzstr[i] = Rejected;
            FErrorMessage += CrLf + EngineMessage(emRecursiveFunction) + SourceLine(i);
            body = U"##";
            FWorkliste[m + i] = U"#";
        }
        FWorkliste[i] = FWorkliste[m + i] + U"=" + body;
    }
}

// Its messages follow any earlier ones.
void TParserDeclarations::PrepareVarNames() {
    if (preparedVarNames != FVarNames.Revision()) {
        const std::size_t before = FErrorMessage.size();
        CollectVarNames();
        varNameMessages = FErrorMessage.substr(before);
        preparedVarNames = FVarNames.Revision();
    } else {
        FErrorMessage += varNameMessages;
    }
}

void TParserDeclarations::CollectVarNames() {
    FVarliste.Clear();
    for (int i = 0; i < FVarNames.Count(); ++i) {
        std::string name = CutComment(FVarNames[i]);
        NormalizeTerm(name);
        if (IsValidIdent(name)) {
            FVarliste.Add(name);
        } else {
            FErrorMessage += CrLf + EngineMessage(emInvalidVariableName) + FVarNames[i];
        }
    }
}

bool TParserDeclarations::flatten(std::string& h) const {
    std::u32string codes = ToCodes(h);
    const bool expanded = ExpandCalls(codes);
    h = ToUtf8(codes);
    return expanded;
}

// Only what expands counts against the budget: each call substituted is a step, and the
// characters the substitutions write add up, so recursion and runaway growth end soon
// whatever the number of declared functions. Each search goes on where the last one
// stopped: nothing before a call changes when it is replaced. The text may grow to
// MaxExpandedLength.
bool TParserDeclarations::ExpandCalls(std::u32string& h) const {
    const std::size_t m = FWorkliste.size() / 2;
    int steps = 0;
    std::size_t written = 0;
    bool substituted = true;
    while (substituted) {
        substituted = false;
        std::vector<std::size_t> called = NamesCalledIn(h);
        for (std::size_t next = 0; next < called.size(); ++next) {
            const std::size_t i = called[next];
            if (FAnzstr[i] == Rejected) continue;
            bool substitutedHere = false;
            const std::u32string& name = FWorkliste[m + i];
            const std::u32string call = name + U"(";
            ExpansionText text(std::move(h));
            const auto fail = [&] {
                h = std::move(text).Joined();
                return false;
            };
            for (;;) {
                const std::size_t at = text.Rest().find(call);
                if (at == std::u32string_view::npos) break;
                text.Keep(at);
                if (!text.AtStart() && !IsCallPrefix(text.Last())) {
                    // Part of a longer name.
                    text.Keep(name.size());
                    continue;
                }
                if (++steps > MaxExpansions) return fail();
                const std::u32string& line = FWorkliste[i];
                std::u32string body = U"(" + line.substr(name.size() + 1) + U")";
                std::replace(body.begin(), body.end(), ArgumentMark, SubstitutionMark);
                text.Drop(name.size());
                const long count = static_cast<long>(FAnzstr[i]) - 48;
                for (long k = 1; k <= count; ++k) {
                    std::u32string argument;
                    if (!text.TakeGroup(argument) ||
                        !SubstituteArgument(body, k, argument, MaxExpandedLength)) {
                        return fail();
                    }
                }
                written += body.size();
                if (written > MaxExpansionWork) return fail();
                text.Prepend(body);
                if (text.size() > MaxExpandedLength) return fail();
                substitutedHere = true;
            }
            h = std::move(text).Joined();
            // What a substitution put in may call any name; the names behind this one are
            // still searched in this pass.
            if (substitutedHere) {
                substituted = true;
                called = NamesCalledIn(h);
                next = static_cast<std::size_t>(std::upper_bound(called.begin(), called.end(), i) - called.begin()) - 1;
            }
        }
    }
    return true;
}
