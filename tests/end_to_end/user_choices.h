#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

class QWidget;

// What a user picks and types, drawn from a seeded generator: which control, which text in a
// field, which name in a file dialog. The same seed gives the same choices.
class UserChoices {
public:
    // home is the user's folder for new and existing files; installation the program's folder.
    UserChoices(unsigned seed, std::string home, std::string installation);

    int Pick(int count);
    bool OneIn(int count) { return Pick(count) == 0; }
    template <class T>
    const T& Of(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Pick(static_cast<int>(choices.size())))];
    }

    // A definition: valid, invalid, with parameters, calling others, at times closing a cycle.
    std::string Definition();
    // A number inside or outside the ranges the program's fields take, or no number at all.
    std::string Number();
    // What the user types into the field: definitions where it holds one, else numbers.
    std::string TextFor(const QWidget& field);
    // Lines of values, as a list of parameter values.
    std::string ValueLines();
    // The name a file dialog gets for a file of the filter's kind: a new name, an existing
    // file, a new or a delivered file in the installation's folder, a read-only file, a name
    // in a missing folder; none when the user cancels.
    std::optional<std::string> FileName(bool save, const std::string& filter);
    // The names FileName gave since the last call.
    std::vector<std::string> TakeGivenNames();

private:
    std::optional<std::string> NameFromPool(bool save, const std::string& extension);

    std::mt19937 rng_;
    std::string home_;
    std::string installation_;
    int fresh_ = 0;
    std::vector<std::string> given_;
};

// The extension of the first kind of file the filter names, "fx" for one naming none.
std::string FilterExtension(const std::string& filter);
