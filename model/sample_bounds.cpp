/*
 * Counts the samples items and the whole document would hold, and turns counts beyond the bounds
 * into messages for the user. Products saturate at the largest long long instead of overflowing.
 * Each item's share of a document sum is capped at kMaxDocumentSamples + 1, so a sum still
 * compares above the bound. DefinitionBeyondBounds counts combinations through
 * ProspectiveParameters, which gathers parameter names recursively and keeps one set per
 * upper-cased function name.
 */
#include "model/sample_bounds.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "engine/identifier.h"
#include "model/document.h"

namespace {

// A missing function, or a parameter product of zero, still counts as one combination.
int Combinations(const std::shared_ptr<TFunktion>& f) { return f ? std::max(f->getParameterCount(), 1) : 1; }

// Capped, so that a sum of them cannot overflow either.
long long CountedSamples(const TFktItem& item, int samples) {
    // An item without a first function adds nothing. One with 10^12 samples counts as
    // kMaxDocumentSamples + 1.
    return item.Funktion1 ? std::min(ItemSamples(item, samples), kMaxDocumentSamples + 1) : 0;
}

// The dependence parameters every function would have with one definition in place of what
// the document holds under its name. A cycle or a chain deeper than any the engine expands
// adds nothing: such functions are refused on their own.
class ProspectiveParameters {
public:
    ProspectiveParameters(const std::string& name, const platform::StringList& params,
                          const platform::StringList& calls)
        : defined_(UpperCase(name)), params_(params), calls_(calls) {}

    // Gathers every parameter name reachable from the function, then multiplies their value
    // counts.
    int CountOf(const std::shared_ptr<TFunktion>& f) {
        if (!f) return 1;
        platform::StringList names;
        for (const std::string& name : Of(f->Funktionsname(), 0)) names.Add(name);
        return std::max(ParameterCountOf(names), 1);
    }

private:
    static constexpr int kDeepest = 1000;

    const std::set<std::string>& Of(const std::string& functionName, int depth) {
        const std::string key = UpperCase(functionName);
        if (const auto known = collected_.find(key); known != collected_.end()) return known->second;
        // The entry exists before the calls are followed, so a cycle meets the partial set and
        // stops there.
        std::set<std::string>& names = collected_[key];
        // Past kDeepest levels the set stays empty and is kept that way for the name.
        if (depth > kDeepest) return names;
        platform::StringList own;
        platform::StringList calls;
        // Only the name being defined takes the given parameters and calls. Every other function
        // keeps what the document stores for it.
        if (key == defined_) {
            own = params_;
            calls = calls_;
        } else if (const auto f = TFunktion::FindFunctionByName(functionName)) {
            own = f->UserParameters();
            calls = f->UserFunktionen();
        }
        for (int i = 0; i < own.Count(); ++i) names.insert(own[i]);
        for (int i = 0; i < calls.Count(); ++i) {
            // Read before inserting into names: the map may hold the callee under construction.
            const std::set<std::string> called = Of(calls[i], depth + 1);
            names.insert(called.begin(), called.end());
        }
        return names;
    }

    std::string defined_;
    platform::StringList params_;
    platform::StringList calls_;
    std::map<std::string, std::set<std::string>> collected_;
};

long long SaturatedSamples(long long combinations, int samples) {
    // A count below 1 is taken as 1.
    const long long each = std::max(samples, 1);
    // Example with each 200: the limit is about 4.6e18 / 100, so 5e16 combinations exceed it and
    // yield the largest long long.
    if (combinations > std::numeric_limits<long long>::max() / each)
        return std::numeric_limits<long long>::max();
    return combinations * each;
}

std::string NameOf(const TFktItem& item) {
    std::string name = item.Funktion1 ? item.Funktion1->Leftname() : "???";
    if (item.Funktion2) name += ", " + item.Funktion2->Leftname();
    return name;
}

}  // namespace

long long ItemCombinations(const TFktItem& item) {
    return static_cast<long long>(Combinations(item.Funktion1)) * Combinations(item.Funktion2);
}

long long ItemSamples(const TFktItem& item, int samples) {
    return SaturatedSamples(ItemCombinations(item), samples);
}

long long DocumentSamples() {
    long long sum = 0;
    for (const auto& item : ItemList)
        if (item) sum += CountedSamples(*item, item->n());
    return sum;
}

std::string TooManyParameterValues(const std::string& name, long long values) {
    return "A parameter takes at most " + std::to_string(kMaxParameterValues) + " values; " + name +
           " would have " + std::to_string(values) + ".";
}

std::string TooManyItemSamples(const TFktItem& item, long long samples) {
    return "The curves of " + NameOf(item) + " would have " + std::to_string(samples) +
           " samples (samples times parameter values); an item takes at most " +
           std::to_string(kMaxItemSamples) + ".";
}

std::string TooManyDocumentSamples(long long samples) {
    return "The curves of the document would have " + std::to_string(samples) +
           " samples; a document takes at most " + std::to_string(kMaxDocumentSamples) + ".";
}

// Items are checked in ItemList order and the first one over the item bound is reported before any
// document total is formed.
std::string DocumentBeyondBounds() {
    for (const auto& item : ItemList) {
        if (!item || !item->Funktion1) continue;
        const long long samples = ItemSamples(*item, item->n());
        if (samples > kMaxItemSamples) return TooManyItemSamples(*item, samples);
    }
    const long long total = DocumentSamples();
    return total > kMaxDocumentSamples ? TooManyDocumentSamples(total) : std::string();
}

std::string SamplesBeyondBounds(const TFktItem& item, int samples, const TFktItem* replaced) {
    // Not capped here, so the item message shows the full count.
    const long long own = ItemSamples(item, samples);
    if (own > kMaxItemSamples) return TooManyItemSamples(item, own);
    // Past the item check, own is at most kMaxItemSamples, so adding it cannot overflow.
    long long total = DocumentSamples() + own;
    // The replaced item's own share leaves the sum, so an edited item is not counted twice.
    if (replaced) total -= CountedSamples(*replaced, replaced->n());
    return total > kMaxDocumentSamples ? TooManyDocumentSamples(total) : std::string();
}

std::string DefinitionBeyondBounds(const std::string& name, const platform::StringList& params,
                                   const platform::StringList& calls) {
    ProspectiveParameters prospective(name, params, calls);
    long long total = 0;
    for (const auto& item : ItemList) {
        if (!item || !item->Funktion1) continue;
        // Counts as the document would after the definition, without touching any stored function.
        const long long combinations = static_cast<long long>(prospective.CountOf(item->Funktion1)) *
                                       prospective.CountOf(item->Funktion2);
        const long long samples = SaturatedSamples(combinations, item->n());
        if (samples > kMaxItemSamples) return TooManyItemSamples(*item, samples);
        // Past the check above, each sum term is at most kMaxItemSamples.
        total += samples;
    }
    return total > kMaxDocumentSamples ? TooManyDocumentSamples(total) : std::string();
}
