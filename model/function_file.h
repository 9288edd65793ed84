#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "model/window_requests.h"
#include "platform/string_list.h"
#include "platform/text_file.h"

// The .fx function file: the document's functions, plot items, parameters and view,
// line by line, closed by a checksum line.

// A function file that cannot be read: ErrorNumber holds the catalogue message.
class EFunctionFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A function file that names one function twice; the text names it. ErrorNumber stays 0.
class EDuplicateFunctionName : public platform::EFileError {
public:
    using platform::EFileError::EFileError;
};

// A function file that asks for more than a document may hold (model/document_bounds.h): the
// program may well have written it. Its text says so and names the bound; ErrorNumber is 0.
class EDocumentBeyondBounds : public EFunctionFileError {
public:
    using EFunctionFileError::EFunctionFileError;
};

// Takes out of ParameterList every parameter that no function depends on.
void DropUnusedParameters();

// Fills lines with the document and view in the file's layout, checksum line included. A function without a
// sample count gets 200 on the way. Parameters no function uses are left out, yet stay in the document.
void WriteFunctionFileLines(platform::StringList& lines, const DocumentView& view);

// A number as the file keeps it: fifteen digits, read back.
Extended AsWritten(Extended value);

// Appends the view's lines in the file's layout: ranges, grid type, view mode, animation speed.
void AppendView(platform::StringList& lines, const DocumentView& view);

// Drops the unused parameters and writes the document with the windows' view to fileName
// through FileLines. A failed write raises platform::EFileError and leaves the file as it was.
void savefunctionfile(const std::string& fileName);

// Reads the parameter section that starts after line separator of lines into ParameterList,
// and the values of the parameters drawn from a value file from their files. Gives back a
// line for each value file that cannot be read. Raises on a defective section.
platform::StringList loadparametersection(const platform::StringList& lines, int separator);

// Reads a function file into the document; false when there is no such file, which changes
// nothing. A refused file
// leaves the open document exactly as it was, sets ErrorNumber (15 for an old format, 16 for
// a defective file or one larger than a document's file may be, 0 where the system could not
// read it, where the file asks for more samples or values than a document may hold, holds a
// character the 8-bit file cannot, or names a function twice: the exception's text then says
// what) and raises. A checksum difference only leaves ErrorNumber 16 for the caller to show.
// Value files that cannot be read are named in one message once the document is open.
bool loadfunctionfile(const std::string& fileName);

// The functions the last file read by loadfunctionfile held as valid, by name: what its
// callers compare with once the document is compiled.
const std::vector<std::string>& FunctionsValidAsRead();
// Whether the last file read by loadfunctionfile had value files left unread: Save would then
// write the parameters without their file values, so the document opens marked.
bool ValueFilesLeftUnread();
// Reads the value files the last file read left unread because an item would have passed its
// bound, once no item would pass it with their values, as opening the document again would:
// a file still too large stays unread, one that cannot be read stays so. True when values were
// read; the point lists then need sizing again.
bool ReadValueFilesNowInBounds();
// Whether Save would now write other lines than that file: not when the file was itself saved
// with those values unread. What opened it marks the document by this.
bool UnreadValueFilesChangeTheDocument();
