#pragma once

#include <string>

class PointList;
class TFktItem;

// Appends one block for the samples of one combination of parameter values to TableLines:
// the header, the column line of the sample kind and one row per sample with a value.
void WriteValueTable(const PointList& list);

// Whether the item has samples a value table can list: an implicit item has none.
bool HasValueTable(const TFktItem& item);

// The name a table of the item is first offered under: its functions' names, "F1.tfx" or
// "X1_Y1.tfx".
std::string TableFileName(const TFktItem& item);

// TableLines becomes the value table of the item's main-window samples, one block per
// sample list, and is saved under fileName. Long tables show their progress; a table the user
// cancelled is not written (false), and no file changes. Raises platform::EFileError when the
// file cannot be written; the file is then left as it was.
bool SaveTables(const TFktItem& item, const std::string& fileName);
