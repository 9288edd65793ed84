#pragma once

#include <string>

#include "model/document_bounds.h"
#include "platform/string_list.h"

class TFktItem;

// The combinations of parameter values the item draws a curve for: those of its first
// function times those of its second.
long long ItemCombinations(const TFktItem& item);
// The samples the item holds with this many samples per curve, over all its curves.
long long ItemSamples(const TFktItem& item, int samples);
// The samples of all items of the document together.
long long DocumentSamples();

// What a document may not hold, as a message for the user; empty when it may hold it.
std::string TooManyParameterValues(const std::string& name, long long values);
std::string TooManyItemSamples(const TFktItem& item, long long samples);
std::string TooManyDocumentSamples(long long samples);
// The first item, or the document as a whole, that holds more samples than it may.
std::string DocumentBeyondBounds();
// Whether the item, given this many samples per curve, and the document with the item in
// place of replaced (none: beside the others) hold no more samples than they may.
std::string SamplesBeyondBounds(const TFktItem& item, int samples, const TFktItem* replaced);
// The first bound an item or the document would pass once the function named name is defined
// with these parameters and calls, as a message for the user; empty when none would be passed.
// Looked at before the definition is stored, so nothing is allocated for it.
std::string DefinitionBeyondBounds(const std::string& name, const platform::StringList& params,
                                   const platform::StringList& calls);
