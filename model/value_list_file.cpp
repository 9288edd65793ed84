#include "model/value_list_file.h"

#include "model/document_bounds.h"
#include "platform/text_file.h"

platform::StringList LoadValueList(const std::string& path) {
    platform::StringList lines;
    platform::LoadFromFile(lines, path, kMaxDocumentFileBytes);
    if (lines.Count() > kMaxParameterValues)
        throw platform::EFileError("The value list \"" + path + "\" holds more than " +
                                   std::to_string(kMaxParameterValues) + " values.");
    return lines;
}
