#pragma once

#include <cstdint>

#include "model/document_bounds.h"

// A document's files (.fx, .fx1) hold no samples. At one byte for each sample a document may
// hold, a file is far beyond any the program writes, and reading it whole costs less memory
// than the samples of such a document.
inline constexpr std::uintmax_t kMaxDocumentFileBytes = kMaxDocumentSamples;
