#pragma once

// What one document may hold. The dialogs and the item grid refuse input beyond these bounds and
// the file reader refuses files beyond them, before anything is allocated: a document that saves
// always opens again, and no file or input can exhaust memory.

// Samples of one curve.
inline constexpr int kMaxCurveSamples = 100000;
// Values of one parameter.
inline constexpr int kMaxParameterValues = 10000;
// Samples of one item over all its curves: its sample count times its parameter-value combinations.
inline constexpr long long kMaxItemSamples = 1'000'000;
// Samples of all items of a document together: each is kept for the main window and the preview,
// at up to 64 bytes, so this holds a document below about 640 MB.
inline constexpr long long kMaxDocumentSamples = 5'000'000;
// Bytes of a document's files (.fx, .fx1), which hold no samples: far beyond any file the program
// writes, and small enough to read whole.
inline constexpr long long kMaxDocumentFileBytes = 20'000'000;
