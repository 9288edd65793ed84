#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/string_list.h"

class TFunktion;

// The functions whose used-function lists name each function, as getFunktionWirdGenutztVonList
// finds them: made from FunctionList and kept in step with the lists written since and the
// functions appended since. Nothing else may change FunctionList while one is in use.
class UsersByName {
public:
    UsersByName();

    // Takes in again the lists of these functions.
    void TakeInWritten(const std::vector<const TFunktion*>& written);
    // Takes in the functions appended to FunctionList.
    void TakeInAppended();

    // f.getFunktionWirdGenutztVonList().
    platform::StringList& Of(TFunktion& f);

private:
    void TakeIn(int i);

    std::unordered_map<const TFunktion*, int> position_;
    std::vector<std::vector<std::string>> indexed_;
    std::unordered_map<std::string, std::set<int>> users_;
};
