/*
 * Keeps a reverse index from each function name to the FunctionList positions whose used-function
 * lists name it. The constructor indexes every function present. TakeInAppended indexes only
 * positions past those already seen, and TakeInWritten re-reads lists that changed. Of answers
 * from the index. indexed_ keeps each position's last names so they can be erased before a
 * re-read.
 */
#include "model/function_users.h"

#include "model/document.h"

UsersByName::UsersByName() { TakeInAppended(); }

void UsersByName::TakeInWritten(const std::vector<const TFunktion*>& written) {
    for (const TFunktion* g : written) {
        const auto found = position_.find(g);
        // A function never indexed, such as one appended since and not yet taken in, is skipped.
        if (found == position_.end()) continue;
        const int i = found->second;
        for (const std::string& name : indexed_[static_cast<std::size_t>(i)]) users_[name].erase(i);
        TakeIn(i);
    }
}

void UsersByName::TakeInAppended() {
    for (int i = static_cast<int>(indexed_.size()); i < FunctionList.Count(); ++i) {
        indexed_.emplace_back();
        // An empty slot still gets an empty indexed_ entry, so positions stay aligned with
        // FunctionList.
        if (!FunctionList[i]) continue;
        position_[FunctionList[i].get()] = i;
        TakeIn(i);
    }
}

platform::StringList& UsersByName::Of(TFunktion& f) {
    f.fFunktionWirdGenutztVonList.Clear();
    const auto found = users_.find(f.Funktionsname());
    if (found == users_.end()) return f.fFunktionWirdGenutztVonList;
    // A function that names itself is left out of its own list.
    for (const int i : found->second)
        if (FunctionList[i].get() != &f) f.fFunktionWirdGenutztVonList.Add(FunctionList[i]->Funktionsname());
    return f.fFunktionWirdGenutztVonList;
}

void UsersByName::TakeIn(int i) {
    std::vector<std::string> names = FunctionList[i]->fBenutzteFunktionenList.Lines();
    for (const std::string& name : names) users_[name].insert(i);
    indexed_[static_cast<std::size_t>(i)] = std::move(names);
}
