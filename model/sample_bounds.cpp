#include "model/sample_bounds.h"

#include <algorithm>
#include <limits>

#include "model/document.h"

namespace {

int Combinations(const std::shared_ptr<TFunktion>& f) { return f ? std::max(f->getParameterCount(), 1) : 1; }

// Capped, so that a sum of them cannot overflow either.
long long CountedSamples(const TFktItem& item, int samples) {
    return item.Funktion1 ? std::min(ItemSamples(item, samples), kMaxDocumentSamples + 1) : 0;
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
    const long long combinations = ItemCombinations(item);
    const long long each = std::max(samples, 1);
    if (combinations > std::numeric_limits<long long>::max() / each)
        return std::numeric_limits<long long>::max();
    return combinations * each;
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
    const long long own = ItemSamples(item, samples);
    if (own > kMaxItemSamples) return TooManyItemSamples(item, own);
    long long total = DocumentSamples() + own;
    if (replaced) total -= CountedSamples(*replaced, replaced->n());
    return total > kMaxDocumentSamples ? TooManyDocumentSamples(total) : std::string();
}
