#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// An index outside an object list.
class EListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseListIndexError(int index);

// An ordered list of objects (owned or shared, as T says) whose every index is checked,
// so a wrong position is an error, never a stray read.
template <class T>
class ObjectList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    T& operator[](int index) { return items_[Checked(index, Count())]; }
    const T& operator[](int index) const { return items_[Checked(index, Count())]; }

    int Add(T item) {
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    void Insert(int index, T item) {
        items_.insert(items_.begin() + Checked(index, Count() + 1), std::move(item));
    }
    void Delete(int index) { items_.erase(items_.begin() + Checked(index, Count())); }
    void Clear() { items_.clear(); }
    // Drops the empty slots, keeping the order of the rest.
    void Pack() {
        std::erase_if(items_, [](const T& item) { return !item; });
    }
    // The position of an object held through a pointer, or -1.
    template <class P>
    int IndexOf(const P* object) const {
        for (int i = 0; i < Count(); ++i)
            if (std::to_address(items_[i]) == object) return i;
        return -1;
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static std::size_t Checked(int index, int limit) {
        if (index < 0 || index >= limit) RaiseListIndexError(index);
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items_;
};
