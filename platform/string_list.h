#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EStringListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Duplicates { Ignore, Accept, Error };

// Compares without regard to case: ASCII letters and the Latin-1 letters.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// An ordered list of strings, each with an attached object. Lookups ignore case; an index
// outside the list raises EStringListError ("List index out of bounds (i)"). With Sorted
// set, Add keeps the order and Duplicates decides what happens to an equal string.
// Lines of the form NAME=VALUE are reached through Name, Value and SetValue.
class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> lines);
    // A copy, made or assigned, holds the lines, their objects, Sorted and Duplicates; the change
    // notification stays with its list, and an assignment notifies it. A move does the same and
    // leaves the source empty, without copying a line.
    StringList(const StringList& other);
    StringList(StringList&& other) noexcept;
    StringList& operator=(const StringList& other);
    StringList& operator=(StringList&& other);
    ~StringList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const std::string& operator[](int index) const { return At(index).text; }
    void Put(int index, std::string text);
    const std::any& Object(int index) const { return At(index).object; }
    void SetObject(int index, std::any object);
    template <class T>
    T ObjectAs(int index) const {
        return std::any_cast<T>(Object(index));
    }

    int Add(std::string text) { return AddObject(std::move(text), {}); }
    int AddObject(std::string text, std::any object);
    void Insert(int index, std::string text) { InsertObject(index, std::move(text), {}); }
    void InsertObject(int index, std::string text, std::any object);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Assign(const StringList& other);
    void AddStrings(const StringList& other);

    int IndexOf(std::string_view text) const;
    int IndexOfName(std::string_view name) const;
    // Sorted lists only: true when found; index is where the text is or would go.
    bool Find(std::string_view text, int& index) const;

    std::string Name(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Value(std::string_view name) const;
    // An empty value removes the line, as the name=value lists always did.
    void SetValue(std::string_view name, std::string_view value);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    Duplicates DuplicatesMode() const { return duplicates_; }
    void SetDuplicates(Duplicates mode) { duplicates_ = mode; }
    void Sort();

    // Every line followed by CR LF.
    std::string Text() const;
    // Splits at CR LF, LF or CR; a final line end adds no empty line.
    void SetText(std::string_view text);

    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    std::function<void()> OnChange;
    // Differs after every change, and between any two lists: what was found in the list
    // holds while this stays.
    std::uint64_t Revision() const { return revision_; }

    std::vector<std::string> Lines() const;

private:
    struct Item {
        std::string text;
        std::any object;
    };
    const Item& At(int index) const;
    Item& At(int index);
    void CheckIndex(int index, int limit) const;
    void CheckUnsorted() const;
    void Changed();

    std::vector<Item> items_;
    bool sorted_ = false;
    Duplicates duplicates_ = Duplicates::Ignore;
    int updating_ = 0;
    std::uint64_t revision_ = NextRevision();
    static std::uint64_t NextRevision();
};

}  // namespace platform
