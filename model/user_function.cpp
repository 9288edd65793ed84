#include "model/user_function.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/document.h"
#include "model/parameter_item.h"
#include "platform/hooks.h"

namespace {

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// The names a string list holds, compared as its IndexOf compares them.
struct TextLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return platform::CompareText(a, b) < 0;
    }
};
using NameSet = std::set<std::string, TextLess>;

// Appends each name that the list does not hold yet; seen holds the list's names.
void AddMissing(platform::StringList& list, NameSet& seen, const platform::StringList& names) {
    for (int i = 0; i < names.Count(); ++i)
        if (seen.insert(names[i]).second) list.Add(names[i]);
}

// A function that is there and may be followed when dependencies are collected.
std::shared_ptr<TFunktion> FollowedFunction(const std::string& name) {
    auto g = TFunktion::FindFunctionByName(name);
    return g && !g->fRecursive ? g : nullptr;
}

using FollowedLookup = std::function<std::shared_ptr<TFunktion>(const std::string&)>;

// All functions used directly or indirectly, breadth first: each wave reads the names the
// previous wave added, and a cycle ends the waves because it adds no new name. Then the
// directly used names not met on the way.
platform::StringList UsedFunctions(const platform::StringList& direct, const FollowedLookup& followed) {
    platform::StringList used;
    NameSet seen;
    auto addCalleesOf = [&](const std::string& name) {
        if (auto g = followed(name)) AddMissing(used, seen, g->UserFunktionen());
    };
    for (int i = 0; i < direct.Count(); ++i) addCalleesOf(direct[i]);
    int lo = 0;
    int hi = used.Count() - 1;
    while (lo <= hi) {
        for (int i = lo; i <= hi; ++i) addCalleesOf(used[i]);
        lo = hi + 1;
        hi = used.Count() - 1;
    }
    AddMissing(used, seen, direct);
    return used;
}

// FollowedFunction over a FunctionList that does not change meanwhile: the names are
// upper-cased once instead of on every lookup.
class FunctionIndex {
public:
    FunctionIndex() {
        for (int i = 0; i < FunctionList.Count(); ++i)
            if (const auto& f = FunctionList[i]) byName_.try_emplace(UpperCase(f->Funktionsname()), f);
    }

    std::shared_ptr<TFunktion> Followed(const std::string& name) const {
        // An argument part, and its message when it is not closed, are the lookup's own.
        if (name.find('(') != std::string::npos) return FollowedFunction(name);
        if (name == "nil") return nullptr;
        const auto found = byName_.find(UpperCase(name));
        if (found == byName_.end() || found->second->fRecursive) return nullptr;
        return found->second;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<TFunktion>> byName_;
};

std::string JoinedNames(const platform::StringList& names) {
    std::string text;
    for (int i = 0; i < names.Count(); ++i) text += (i > 0 ? "," : "") + names[i];
    return text;
}

}  // namespace

int SaturatedProduct(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? INT_MIN : INT_MAX;
}

std::shared_ptr<TFunktion> TFunktion::FindFunctionByName(std::string Funktionsname) {
    if (Funktionsname == "nil") return nullptr;
    const auto p = Funktionsname.find('(');
    const auto q = Funktionsname.find(')');
    if (p != std::string::npos && q == std::string::npos) {
        platform::ShowMessage("Error in FindFunctionByName");
        return nullptr;
    }
    if (p != std::string::npos && q >= p) Funktionsname.erase(p, q - p + 1);
    const std::string wanted = UpperCase(Funktionsname);
    for (int i = 0; i < FunctionList.Count(); ++i) {
        const auto& f = FunctionList[i];
        if (f && UpperCase(f->fFunktionsname) == wanted) return f;
    }
    return nullptr;
}

void TFunktion::aktualisiere_Subfunctions(const platform::StringList& helpliste,
                                          const std::string& Variable) {
    Subfunctions.clear();
    for (int i = 0; i < helpliste.Count(); ++i) {
        auto f = FindFunctionByName(helpliste[i]);
        if (!f) {
            f = std::make_shared<TFunktion>();
            f->fFunktion_Valid = false;
            f->fFunktionsname = helpliste[i];
            f->fVariable = Variable;
            FunctionList.Add(f);
            if (AppendDeclaredFunction) AppendDeclaredFunction(f->Fullstring());
        }
        Subfunctions.push_back(f);
    }
}

platform::StringList& TFunktion::getBenutzteFunktionenList() {
    fBenutzteFunktionenList.Assign(UsedFunctions(fUserFunktionen, FollowedFunction));
    return fBenutzteFunktionenList;
}

void TFunktion::setBenutzteFunktionenList(const platform::StringList& astrlist) {
    fBenutzteFunktionenList.Assign(astrlist);
}

// One read of a function's dependence parameters. Nesting the reads plainly collects a used
// function's list again for every function above it, which doubles with each link of a chain;
// here each function's list is collected once per read. Lists, depth rule and message stay
// those of plain nesting: a cycle never ends, and no chain of nested reads may go deeper than
// 1000 counted from RecursionDepth.
class DependenceCollector {
public:
    // Collects f's list into its own field; returns the depth of the nested reads below f,
    // f's own included.
    int Collect(TFunktion& f) {
        ++RecursionDepth;
        if (RecursionDepth > MaxRecursionDepth) Detected();
        const auto [known, fresh] = visits_.try_emplace(&f);
        // A reference, since the map may grow below; its elements stay in place.
        Visit& visit = known->second;
        if (!fresh) {
            if (visit.height == 0 || RecursionDepth + visit.height - 1 > MaxRecursionDepth) Detected();
            --RecursionDepth;
            return visit.height;
        }
        const FollowedLookup followed = [this](const std::string& name) { return index_.Followed(name); };
        const platform::StringList used = UsedFunctions(f.fUserFunktionen, followed);
        f.fBenutzteFunktionenList.Assign(used);
        platform::StringList params;
        NameSet seen;
        // Functions used by one whose list is merged already: theirs holds nothing new.
        std::unordered_set<const TFunktion*> covered;
        int below = 0;
        for (int i = 0; i < used.Count(); ++i) {
            const auto g = index_.Followed(used[i]);
            if (!g) continue;
            visit.followed.push_back(g.get());
            below = std::max(below, Collect(*g));
            if (covered.contains(g.get())) continue;
            AddMissing(params, seen, g->fDependenceParams);
            const Visit& merged = visits_.at(g.get());
            covered.insert(merged.followed.begin(), merged.followed.end());
        }
        AddMissing(params, seen, f.fUserParameters);
        f.fDependenceParams.Assign(params);
        visit.height = below + 1;
        --RecursionDepth;
        return visit.height;
    }

private:
    static constexpr int MaxRecursionDepth = 1000;

    struct Visit {
        int height = 0;  // 0 while the function's list is being collected: meeting it again is a cycle
        std::vector<const TFunktion*> followed;  // the used functions whose lists went into it
    };

    // The counter starts from 0 again; the frames above leave it there.
    [[noreturn]] static void Detected() {
        RecursionDepth = 0;
        throw std::runtime_error("RECURSION DETECTED");
    }

    FunctionIndex index_;
    std::unordered_map<const TFunktion*, Visit> visits_;
};

platform::StringList& TFunktion::getDependenceParams() {
    DependenceCollector().Collect(*this);
    return fDependenceParams;
}

void TFunktion::setDependenceParams(const platform::StringList& astrlist) {
    fDependenceParams.Assign(astrlist);
}

int TFunktion::getParameterCount() {
    const platform::StringList names = getDependenceParams();
    int count = 1;
    for (int i = 0; i < names.Count(); ++i) {
        int values = 0;
        if (const TParameterItem* item = ParameterList.getParameterItem(names[i])) {
            values = item->Anzahl_ParameterWerte_for_specific_Parametername();
        } else {
            // Not in the document yet: counts as a new parameter would.
            TParameterItem standIn;
            standIn.init(names[i]);
            values = standIn.Anzahl_ParameterWerte_for_specific_Parametername();
        }
        count = SaturatedProduct(count, values);
    }
    return count;
}

void TFunktion::SetParametercount(int value) {
    fParametercount = value;
    const int items = ItemList.Count();
    for (int i = 0; i < items; ++i) {
        TFktItem& item = *ItemList[i];
        if (!item.Item_Valid || (item.Funktion1.get() != this && item.Funktion2.get() != this)) continue;
        const int first = item.Funktion1 ? item.Funktion1->getParameterCount() : 1;
        const int second = item.Funktion2 ? item.Funktion2->getParameterCount() : 1;
        const int combinations = SaturatedProduct(first, second);
        item.FeldlistenListeanpassen(item.FeldListenListem, combinations);
        item.FeldlistenListeanpassen(item.FeldListenListep, combinations);
    }
}

platform::StringList& TFunktion::getFunktionWirdGenutztVonList() {
    fFunktionWirdGenutztVonList.Clear();
    for (int i = 0; i < FunctionList.Count(); ++i) {
        const TFunktion* g = FunctionList[i].get();
        if (!g || g == this) continue;
        const auto& used = g->fBenutzteFunktionenList;
        for (int j = 0; j < used.Count(); ++j) {
            if (used[j] == fFunktionsname) {
                fFunktionWirdGenutztVonList.Add(g->fFunktionsname);
                break;
            }
        }
    }
    return fFunktionWirdGenutztVonList;
}

std::string TFunktion::Leftname() const { return fFunktionsname + "(" + fVariable + ")"; }

std::string TFunktion::Fullstring() const { return Leftname() + "=" + UpperCase(fTerm); }

void TFunktion::dump(platform::StringList& astringlist) {
    astringlist.Add("Function " + Fullstring());
    astringlist.Add("  input: " + fInputString);
    astringlist.Add("  flat term: " + fFlatterm);
    astringlist.Add(std::string("  valid: ") + (fFunktion_Valid ? "1" : "0") + ", status: " +
                    (fStatus == sok ? "sok" : "sdestroy") + ", recursive: " + (fRecursive ? "1" : "0"));
    astringlist.Add("  uses: " + JoinedNames(fUserFunktionen));
    astringlist.Add("  parameters: " + JoinedNames(fUserParameters));
    astringlist.Add("  parser index: " + std::to_string(Parser_Index) + ", samples: " + std::to_string(fnFu));
}

void SplitCommaList(std::string text, platform::StringList& list) {
    list.Clear();
    for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',')) {
        list.Add(text.substr(0, comma));
        text.erase(0, comma + 1);
    }
}
