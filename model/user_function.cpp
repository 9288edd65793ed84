#include "model/user_function.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/document.h"
#include "model/function_users.h"
#include "model/parameter_item.h"
#include "platform/hooks.h"

namespace {

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), Capital);
    return text;
}

// Equal once both are in upper case, without making either.
bool SameInCapitals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Capital(x) == Capital(y); });
}

// The names a string list holds, compared as its IndexOf compares them. Text compared so is
// alike in its characters below 0x80, case aside (every other character folds to one above),
// so those alone make the hash: a long chain's lists are looked up without ordering them.
struct TextHash {
    std::size_t operator()(const std::string& text) const {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x80)
                hash = (hash ^ static_cast<unsigned char>(Capital(c))) * 1099511628211ULL;
        return static_cast<std::size_t>(hash);
    }
};
struct TextEqual {
    bool operator()(const std::string& a, const std::string& b) const { return platform::SameText(a, b); }
};
using NameSet = std::unordered_set<std::string, TextHash, TextEqual>;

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

// FollowedFunction over a FunctionList to which functions are at most appended meanwhile:
// the names are upper-cased once instead of on every lookup.
class FunctionIndex {
public:
    FunctionIndex() { TakeInAppended(); }

    std::shared_ptr<TFunktion> Followed(const std::string& name) {
        // An argument part, and its message when it is not closed, are the lookup's own.
        if (name.find('(') != std::string::npos) {
            argumentPart_ = true;
            return FollowedFunction(name);
        }
        if (name == "nil") return nullptr;
        std::string upper = UpperCase(name);
        const auto found = byName_.find(upper);
        if (found == byName_.end()) {
            missing_.insert(std::move(upper));
            return nullptr;
        }
        return found->second->fRecursive ? nullptr : found->second;
    }

    // Takes in the functions appended since; false when an earlier lookup may now differ or
    // must be made again: the list shrank, a new function bears a name looked up in vain, or
    // a name with an argument part was looked up (its lookup has a message of its own).
    bool TakeInAppended() {
        if (FunctionList.Count() < indexed_ || argumentPart_) return false;
        bool unchanged = true;
        for (; indexed_ < FunctionList.Count(); ++indexed_) {
            const auto& f = FunctionList[indexed_];
            if (!f) continue;
            std::string upper = UpperCase(f->Funktionsname());
            if (missing_.contains(upper)) unchanged = false;
            byName_.try_emplace(std::move(upper), f);
        }
        return unchanged;
    }

private:
    bool argumentPart_ = false;
    std::unordered_map<std::string, std::shared_ptr<TFunktion>> byName_;
    std::unordered_set<std::string> missing_;
    int indexed_ = 0;
};

// What the lookups of IndexedFunctionLookups know of FunctionList: its names in capitals,
// each with the position of its first function, and its users.
struct Lookups {
    std::uint64_t modalWindows = 0;
    int indexed = 0;
    std::unordered_map<std::string, int> first;
    std::optional<UsersByName> users;
    // The functions whose used-function lists were written since users took them in.
    std::vector<const TFunktion*> usedListsWritten;
};

int lookupsDepth = 0;
std::optional<Lookups> lookups;

// The lookups, made again when FunctionList shrank or a message box was shown.
Lookups& CurrentLookups() {
    const std::uint64_t modalWindows = platform::ModalWindowsShown();
    if (!lookups || lookups->modalWindows != modalWindows || FunctionList.Count() < lookups->indexed) {
        lookups.emplace();
        lookups->modalWindows = modalWindows;
    }
    for (; lookups->indexed < FunctionList.Count(); ++lookups->indexed)
        if (const auto& f = FunctionList[lookups->indexed])
            lookups->first.try_emplace(UpperCase(f->Funktionsname()), lookups->indexed);
    return *lookups;
}

// The first function of FunctionList named so, or null; name holds no argument part.
std::shared_ptr<TFunktion> FirstNamed(const std::string& name) {
    for (int i = 0; i < FunctionList.Count(); ++i) {
        const auto& f = FunctionList[i];
        if (f && SameInCapitals(f->Funktionsname(), name)) return f;
    }
    return nullptr;
}

std::shared_ptr<TFunktion> IndexedFirstNamed(const std::string& name) {
    Lookups& known = CurrentLookups();
    const auto found = known.first.find(UpperCase(name));
    if (found == known.first.end()) return nullptr;
    const auto& f = FunctionList[found->second];
    // A slot emptied since cannot be told from the index.
    return f && SameInCapitals(f->Funktionsname(), name) ? f : FirstNamed(name);
}

// The positions of the items drawing each function, in ItemList order.
struct ItemsByFunction {
    std::uint64_t modalWindows = 0;
    int items = 0;
    std::unordered_map<const TFunktion*, std::vector<int>> drawing;
    // The functions whose items' point lists were sized since the index was made.
    std::unordered_set<const TFunktion*> sized;
};

int itemIndexDepth = 0;
std::optional<ItemsByFunction> itemIndex;

const std::vector<int>& IndexedItemsDrawing(const TFunktion* f) {
    const std::uint64_t modalWindows = platform::ModalWindowsShown();
    if (!itemIndex || itemIndex->modalWindows != modalWindows || itemIndex->items != ItemList.Count()) {
        itemIndex = ItemsByFunction{modalWindows, ItemList.Count(), {}, {}};
        for (int i = 0; i < ItemList.Count(); ++i) {
            const TFktItem& item = *ItemList[i];
            for (const TFunktion* g : {item.Funktion1.get(), item.Funktion2.get()}) {
                std::vector<int>& positions = itemIndex->drawing[g];
                if (g && (positions.empty() || positions.back() != i)) positions.push_back(i);
            }
        }
    }
    return itemIndex->drawing[f];
}

UsersByName& IndexedUsers() {
    Lookups& known = CurrentLookups();
    if (!known.users) {
        known.users.emplace();
    } else {
        known.users->TakeInAppended();
        known.users->TakeInWritten(known.usedListsWritten);
    }
    known.usedListsWritten.clear();
    return *known.users;
}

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
    return lookupsDepth > 0 ? IndexedFirstNamed(Funktionsname) : FirstNamed(Funktionsname);
}

TFunktion::TFunktion() {
    fBenutzteFunktionenList.OnChange = [this] {
        if (lookups && lookups->users) lookups->usedListsWritten.push_back(this);
    };
}

IndexedFunctionLookups::IndexedFunctionLookups() { ++lookupsDepth; }

IndexedFunctionLookups::~IndexedFunctionLookups() {
    if (--lookupsDepth == 0) lookups.reset();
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
            Restore(f, visit);
            --RecursionDepth;
            return visit.height;
        }
        const FollowedLookup followed = [this](const std::string& name) { return Index().Followed(name); };
        const platform::StringList used = UsedFunctions(f.fUserFunktionen, followed);
        f.fBenutzteFunktionenList.Assign(used);
        usedListsWritten_.push_back(&f);
        platform::StringList params;
        NameSet seen;
        // Functions used by one whose list is merged already: theirs holds nothing new.
        std::unordered_set<const TFunktion*> covered;
        int below = 0;
        for (int i = 0; i < used.Count(); ++i) {
            const auto g = Index().Followed(used[i]);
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
        // Every function the read met is reached through the used ones it calls directly.
        for (int i = 0; i < f.fUserFunktionen.Count(); ++i)
            if (const auto g = Index().Followed(f.fUserFunktionen[i]))
                visit.direct.push_back({g.get(), &visits_.at(g.get())});
        visit.height = below + 1;
        visit.read = reads_;
        visit.used = f.fBenutzteFunktionenList;
        visit.usedRevision = f.fBenutzteFunktionenList.Revision();
        visit.params = f.fDependenceParams;
        visit.paramsRevision = f.fDependenceParams.Revision();
        --RecursionDepth;
        return visit.height;
    }

    // Before a further read of the same document with functions at most appended: false
    // when the lists collected so far may no longer hold.
    bool NextRead() {
        ++reads_;
        usedListsWritten_.clear();
        return !index_ || index_->TakeInAppended();
    }

    const std::vector<const TFunktion*>& UsedListsWritten() const { return usedListsWritten_; }

    bool Collected(const TFunktion& f) const {
        const auto visit = visits_.find(&f);
        return visit != visits_.end() && visit->second.height > 0;
    }

private:
    static constexpr int MaxRecursionDepth = 1000;

    struct Visit {
        int height = 0;  // 0 while the function's list is being collected: meeting it again is a cycle
        std::vector<const TFunktion*> followed;             // the used functions whose lists went into it
        std::vector<std::pair<TFunktion*, Visit*>> direct;  // those it calls directly
        // The read that last met it, and the lists it left in the function then.
        int read = 0;
        platform::StringList used;
        platform::StringList params;
        std::uint64_t usedRevision = 0;
        std::uint64_t paramsRevision = 0;
    };

    // The counter starts from 0 again; the frames above leave it there.
    [[noreturn]] static void Detected() {
        RecursionDepth = 0;
        throw std::runtime_error("RECURSION DETECTED");
    }

    // A read collects anew the lists of every function it meets: lists written over since an
    // earlier read met them get back what that read collected, which is what a new
    // collection would give.
    void Restore(TFunktion& f, Visit& visit) {
        if (visit.read == reads_) return;
        visit.read = reads_;
        if (f.fBenutzteFunktionenList.Revision() != visit.usedRevision) {
            f.fBenutzteFunktionenList.Assign(visit.used);
            usedListsWritten_.push_back(&f);
            visit.usedRevision = f.fBenutzteFunktionenList.Revision();
        }
        if (f.fDependenceParams.Revision() != visit.paramsRevision) {
            f.fDependenceParams.Assign(visit.params);
            visit.paramsRevision = f.fDependenceParams.Revision();
        }
        for (const auto& [g, met] : visit.direct) Restore(*g, *met);
    }

    // Made at the first lookup: a function that uses none needs no index of the document.
    FunctionIndex& Index() {
        if (!index_) index_.emplace();
        return *index_;
    }

    std::optional<FunctionIndex> index_;
    std::unordered_map<const TFunktion*, Visit> visits_;
    int reads_ = 0;
    std::vector<const TFunktion*> usedListsWritten_;
};

platform::StringList& TFunktion::getDependenceParams() {
    DependenceCollector().Collect(*this);
    return fDependenceParams;
}

DependenceReads::DependenceReads() : collector_(std::make_unique<DependenceCollector>()) {}

DependenceReads::~DependenceReads() = default;

platform::StringList& DependenceReads::Of(TFunktion& f) {
    if (!collector_->NextRead()) collector_ = std::make_unique<DependenceCollector>();
    try {
        collector_->Collect(f);
    } catch (...) {
        // The functions it was collecting are marked as being collected still.
        collector_ = std::make_unique<DependenceCollector>();
        throw;
    }
    return f.fDependenceParams;
}

bool DependenceReads::Collected(const TFunktion& f) const { return collector_->Collected(f); }

const std::vector<const TFunktion*>& DependenceReads::UsedListsWritten() const {
    return collector_->UsedListsWritten();
}

void TFunktion::setDependenceParams(const platform::StringList& astrlist) {
    fDependenceParams.Assign(astrlist);
}

int TFunktion::getParameterCount() { return ParameterCountOf(getDependenceParams()); }

int ParameterCountOf(const platform::StringList& names) {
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
    // Many items may draw the same functions: one collection of each one's parameters serves
    // every count read here.
    DependenceReads reads;
    const auto count = [&reads](const std::shared_ptr<TFunktion>& f) {
        return f ? ParameterCountOf(reads.Of(*f)) : 1;
    };
    const auto resize = [&](TFktItem& item) {
        if (!item.Item_Valid || (item.Funktion1.get() != this && item.Funktion2.get() != this)) return;
        const int first = count(item.Funktion1);
        const int second = count(item.Funktion2);
        const int combinations = SaturatedProduct(first, second);
        item.FeldlistenListeanpassen(item.FeldListenListem, combinations);
        item.FeldlistenListeanpassen(item.FeldListenListep, combinations);
    };
    if (itemIndexDepth > 0) {
        // The sizes follow the parameters' value counts, which stay while the index does.
        const std::vector<int>& drawing = IndexedItemsDrawing(this);
        if (itemIndex->sized.contains(this)) return;
        for (const int i : drawing) resize(*ItemList[i]);
        // One that raised is sized again when asked again.
        itemIndex->sized.insert(this);
        return;
    }
    const int items = ItemList.Count();
    for (int i = 0; i < items; ++i) resize(*ItemList[i]);
}

IndexedItemFunctions::IndexedItemFunctions() { ++itemIndexDepth; }

IndexedItemFunctions::~IndexedItemFunctions() {
    if (--itemIndexDepth == 0) itemIndex.reset();
}

platform::StringList& TFunktion::getFunktionWirdGenutztVonList() {
    if (lookupsDepth > 0) return IndexedUsers().Of(*this);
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
