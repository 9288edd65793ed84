#pragma once

#include <string>

#include "model/document_bounds.h"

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
