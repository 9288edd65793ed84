#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "model/window_requests.h"
#include "platform/string_list.h"

// The .fx function file: the document's functions, plot items, parameters and view,
// line by line, closed by a checksum line.

// A function file that cannot be read: ErrorNumber holds the catalogue message.
class EFunctionFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A function file that asks for more than a document may hold (model/document_bounds.h): the
// program may well have written it. Its text says so and names the bound; ErrorNumber is 0.
class EDocumentBeyondBounds : public EFunctionFileError {
public:
    using EFunctionFileError::EFunctionFileError;
};

// Takes out of ParameterList every parameter that no function depends on.
void DropUnusedParameters();

// Fills lines with the document and view in the file's layout, as the 8-bit file holds
// them, checksum line included. A function without a sample count gets 200 on the way.
void WriteFunctionFileLines(platform::StringList& lines, const DocumentView& view);

// Drops the unused parameters and writes the document with the windows' view to fileName
// through FileLines. A failed write raises platform::EFileError and leaves the file as it was.
void savefunctionfile(const std::string& fileName);

// Reads the parameter section that starts after line separator of lines into ParameterList.
// Value files are not read: a parameter drawn from one has no values until it is chosen
// again. Raises on a defective section.
void loadparametersection(const platform::StringList& lines, int separator);

// Reads a function file into the document. A missing file changes nothing. A refused file
// leaves the open document exactly as it was, sets ErrorNumber (15 for an old format, 16 for
// a defective file or one larger than a document's file may be, 0 where the system could not
// read it or the file asks for more samples or values than a document may hold) and raises. A checksum
// difference only leaves ErrorNumber 16 for the caller to show.
void loadfunctionfile(const std::string& fileName);

// The functions the last file read by loadfunctionfile held as valid, by name: what its
// callers compare with once the document is compiled.
const std::vector<std::string>& FunctionsValidAsRead();
