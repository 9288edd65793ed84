/*
 * Case-insensitive text comparison and an ordered string list with attached objects, optional
 * sorting, duplicate rules and NAME=VALUE lookups. The list keeps a vector of items; every change
 * goes through Changed, which gives the list a fresh revision and calls OnChange unless an update
 * bracket is open. Sorted lists are kept in order by inserting at the position the binary search
 * in Find reports, so operations that would place text at a chosen index refuse a sorted list.
 */
#include "platform/string_list.h"

#include <algorithm>
#include <atomic>
#include <numeric>

#include "platform/text_codec.h"

namespace platform {
namespace {

// Adds 32 to ASCII capitals and to the Latin-1 range 0xC0..0xDE except 0xD7; 'A' gives 'a', 0xC4
// gives 0xE4, anything else stays as it is.
char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

// The lines SetText makes of text: a line ends at CR, LF or CR LF.
std::size_t LineCount(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\r' && text[k] != '\n') continue;
        ++lines;
        // A CR directly followed by LF ends a single line, so "a\r\nb" counts one line end here.
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    }
    // A last line without a line end still counts: "a\r\nb" gives 2, "a\n\n" gives 2, "" gives 0.
    return !text.empty() && text.back() != '\r' && text.back() != '\n' ? lines + 1 : lines;
}

}  // namespace

// Compares character by character after folding case, by code point; the result is -1, 0 or 1, not
// a byte difference.
int CompareText(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Names are nearly always ASCII, and every sample looks its variable up by name.
        const auto ba = static_cast<unsigned char>(a[i]);
        const auto bb = static_cast<unsigned char>(b[j]);
        if (ba < 0x80 && bb < 0x80) {
            const char32_t ca = FoldCase(ba), cb = FoldCase(bb);
            if (ca != cb) return ca < cb ? -1 : 1;
            ++i, ++j;
            continue;
        }
        // Also reached when only one side is ASCII; DecodeUtf8 returns an ASCII byte unchanged and
        // moves each index past its own character.
        const char32_t ca = FoldCase(DecodeUtf8(a, i));
        const char32_t cb = FoldCase(DecodeUtf8(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // Equal up to the end of the shorter text: the longer one sorts after, so "ab" follows "a".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

StringList::StringList(std::initializer_list<std::string> lines) {
    for (const auto& line : lines) items_.push_back({line, {}});
}

// OnChange and the update count are not taken over, and the copy gets its own revision from the
// member initializer.
StringList::StringList(const StringList& other)
    : items_(other.items_), sorted_(other.sorted_), duplicates_(other.duplicates_) {}

StringList::StringList(StringList&& other) noexcept
    : items_(std::move(other.items_)), sorted_(other.sorted_), duplicates_(other.duplicates_) {
    // The source gets a new revision, so a position found in it before the move no longer counts
    // as valid.
    other.items_.clear();
    other.revision_ = NextRevision();
}

StringList& StringList::operator=(const StringList& other) {
    if (this == &other) return *this;
    // Goes through the move assignment, which notifies this list once.
    return *this = StringList(other);
}

StringList& StringList::operator=(StringList&& other) {
    if (this == &other) return *this;
    items_ = std::move(other.items_);
    sorted_ = other.sorted_;
    duplicates_ = other.duplicates_;
    other.items_.clear();
    other.revision_ = NextRevision();
    Changed();
    return *this;
}

// Insert passes Count() + 1 as the limit so that appending at the end is allowed.
void StringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit) {
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    }
}

void StringList::CheckUnsorted() const {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
}

const StringList::Item& StringList::At(int index) const {
    CheckIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

StringList::Item& StringList::At(int index) {
    CheckIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

std::uint64_t StringList::NextRevision() {
    // One counter for the whole process, so no two lists and no two states share a revision;
    // relaxed order suffices because only uniqueness matters.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void StringList::Changed() {
    // The revision moves even inside an update bracket; only the notification waits for EndUpdate.
    revision_ = NextRevision();
    if (updating_ == 0 && OnChange) OnChange();
}

void StringList::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing; the last matching one notifies
    // once, even when nothing changed.
    if (updating_ > 0 && --updating_ == 0) Changed();
}

void StringList::Put(int index, std::string text) {
    // New text could break a sorted order, so a sorted list refuses it.
    CheckUnsorted();
    At(index).text = std::move(text);
    Changed();
}

void StringList::SetObject(int index, std::any object) {
    // Objects play no part in the order, so a sorted list allows this.
    At(index).object = std::move(object);
    Changed();
}

int StringList::AddObject(std::string text, std::any object) {
    int index = Count();
    // On a sorted list Find sets index to the insertion point or to an equal item; an unsorted
    // list skips Find and appends. With Accept, a new duplicate goes before the equal items
    // already there.
    if (sorted_ && Find(text, index)) {
        if (duplicates_ == Duplicates::Ignore) return index;
        if (duplicates_ == Duplicates::Error) throw EStringListError("String list does not allow duplicates");
    }
    items_.insert(items_.begin() + index, Item{std::move(text), std::move(object)});
    Changed();
    return index;
}

void StringList::InsertObject(int index, std::string text, std::any object) {
    CheckUnsorted();
    CheckIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, Item{std::move(text), std::move(object)});
    Changed();
}

void StringList::Delete(int index) {
    CheckIndex(index, Count());
    items_.erase(items_.begin() + index);
    Changed();
}

void StringList::Clear() {
    // An empty list is left alone without notifying.
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void StringList::Exchange(int a, int b) {
    CheckIndex(a, Count());
    CheckIndex(b, Count());
    std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
    Changed();
}

void StringList::Assign(const StringList& other) {
    if (this == &other) return;
    // This list's own Sorted and Duplicates stay; a sorted list resorts what it took over.
    items_ = other.items_;
    if (sorted_) Sort();
    Changed();
}

void StringList::AddStrings(const StringList& other) {
    // One notification for the whole batch; each item still passes the sorted and duplicate rules
    // of AddObject.
    BeginUpdate();
    const StringList copy(other);  // other may be this list
    for (const auto& item : copy.items_) AddObject(item.text, item.object);
    EndUpdate();
}

int StringList::IndexOf(std::string_view text) const {
    // Sorted lists use the binary search; with Accept it finds the first of equal items.
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (SameText(items_[static_cast<std::size_t>(i)].text, text)) return i;
    }
    return -1;
}

// Always a linear search, even when sorted, since the order is by the whole line and not by the
// name.
int StringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const auto& text = items_[static_cast<std::size_t>(i)].text;
        const auto eq = text.find('=');
        if (eq != std::string::npos && SameText(std::string_view(text).substr(0, eq), name)) return i;
    }
    return -1;
}

// Binary search that leaves lo at the first item not less than text. Example: "a","b","b","c" and
// "b": mid 1 is equal, so found; with Accept hi becomes 0, mid 0 sends lo to 1; index 1 either
// way.
bool StringList::Find(std::string_view text, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareText(items_[static_cast<std::size_t>(mid)].text, text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Without Accept any equal item will do: setting lo to mid ends the loop at once
                // with index on it.
                if (duplicates_ != Duplicates::Accept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

std::string StringList::Name(int index) const {
    const auto& text = At(index).text;
    // Splits at the first '=', so "a=b=c" has name "a" and value "b=c"; a line without '=' gives
    // empty for both.
    const auto eq = text.find('=');
    return eq == std::string::npos ? std::string() : text.substr(0, eq);
}

std::string StringList::ValueFromIndex(int index) const {
    const auto& text = At(index).text;
    const auto eq = text.find('=');
    return eq == std::string::npos ? std::string() : text.substr(eq + 1);
}

std::string StringList::Value(std::string_view name) const {
    const int index = IndexOfName(name);
    // A missing name and an empty value both give an empty string.
    return index < 0 ? std::string() : ValueFromIndex(index);
}

void StringList::SetValue(std::string_view name, std::string_view value) {
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (index < 0) {
        Add(std::move(line));
    } else {
        // Replacing keeps the line at its position.
        items_[static_cast<std::size_t>(index)].text = std::move(line);
        Changed();
    }
}

void StringList::SetSorted(bool sorted) {
    // Turning sorting off keeps the current order; turning it on sorts without applying Duplicates
    // to items already there.
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (sorted_) Sort();
}

void StringList::Sort() {
    // Stable, so equal texts keep their relative order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return CompareText(a.text, b.text) < 0; });
    Changed();
}

std::string StringList::Text() const {
    constexpr std::string_view lineEnd = "\r\n";
    // The exact length of the result is reserved; an empty list gives an empty string.
    const std::size_t size = std::accumulate(items_.begin(), items_.end(), std::size_t{0},
                                             [&](std::size_t sum, const auto& item) {
                                                 return sum + item.text.size() + lineEnd.size();
                                             });
    std::string text;
    text.reserve(size);
    for (const auto& item : items_) text.append(item.text).append(lineEnd);
    return text;
}

void StringList::SetText(std::string_view text) {
    BeginUpdate();
    // Inside the bracket, so Clear and every Add end in one notification; each Add obeys Sorted
    // and Duplicates.
    Clear();
    // Room for every line at once: a long file's list is not moved again as it grows.
    items_.reserve(LineCount(text));
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            Add(std::string(text.substr(start)));
            break;
        }
        Add(std::string(text.substr(start, end - start)));
        start = end + 1;
        // "a\r\nb\rc\n" gives a, b, c; "a\n\nb" keeps an empty middle line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    EndUpdate();
}

// Only the texts; the attached objects are not included.
std::vector<std::string> StringList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(items_.size());
    for (const auto& item : items_) lines.push_back(item.text);
    return lines;
}

}  // namespace platform
