#include "model/user_function.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "model/document.h"
#include "model/parameter_item.h"
#include "platform/hooks.h"

namespace {

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

void AddMissing(platform::StringList& list, const platform::StringList& names) {
    for (int i = 0; i < names.Count(); ++i)
        if (list.IndexOf(names[i]) < 0) list.Add(names[i]);
}

// A function that is there and may be followed when dependencies are collected.
std::shared_ptr<TFunktion> FollowedFunction(const std::string& name) {
    auto g = TFunktion::FindFunctionByName(name);
    return g && !g->fRecursive ? g : nullptr;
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
    platform::StringList used;
    // Breadth first: each wave reads the names the previous wave added. A cycle ends the
    // waves because it adds no new name.
    auto addCalleesOf = [&used](const std::string& name) {
        if (auto g = FollowedFunction(name)) AddMissing(used, g->fUserFunktionen);
    };
    for (int i = 0; i < fUserFunktionen.Count(); ++i) addCalleesOf(fUserFunktionen[i]);
    int lo = 0;
    int hi = used.Count() - 1;
    while (lo <= hi) {
        for (int i = lo; i <= hi; ++i) addCalleesOf(used[i]);
        lo = hi + 1;
        hi = used.Count() - 1;
    }
    AddMissing(used, fUserFunktionen);
    fBenutzteFunktionenList.Assign(used);
    return fBenutzteFunktionenList;
}

void TFunktion::setBenutzteFunktionenList(const platform::StringList& astrlist) {
    fBenutzteFunktionenList.Assign(astrlist);
}

platform::StringList& TFunktion::getDependenceParams() {
    // A plain counter, not a scope guard: the exception leaves it at 0 for every frame.
    ++RecursionDepth;
    if (RecursionDepth > 1000) {
        RecursionDepth = 0;
        throw std::runtime_error("RECURSION DETECTED");
    }
    platform::StringList params;
    // A copy: a used function may be this one, whose list the nested calls refresh.
    const platform::StringList used = getBenutzteFunktionenList();
    for (int i = 0; i < used.Count(); ++i)
        if (auto g = FollowedFunction(used[i])) AddMissing(params, g->getDependenceParams());
    AddMissing(params, fUserParameters);
    fDependenceParams.Assign(params);
    --RecursionDepth;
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
