/*
 * Reads a parameter's value list from disk and explains why a path cannot serve as its value file.
 */
#include "model/value_list_file.h"

#include <filesystem>
#include <system_error>

#include "model/document_bounds.h"
#include "platform/text_file.h"

platform::StringList LoadValueList(const std::string& path) {
    platform::StringList lines;
    // LoadFromFile is given the document size cap; the number of values is checked on the loaded
    // lines.
    platform::LoadFromFile(lines, path, kMaxDocumentFileBytes);
    if (lines.Count() > kMaxParameterValues)
        throw platform::EFileError("The value list \"" + path + "\" holds more than " +
                                   std::to_string(kMaxParameterValues) + " values.");
    return lines;
}

std::string ValueFileProblem(const std::string& path) {
    std::error_code error;
    // The error_code form does not throw; a failed query ends in the "does not exist" message
    // below.
    const auto status = std::filesystem::status(path, error);
    const std::string quoted = "The value file \"" + path + "\"";
    if (status.type() == std::filesystem::file_type::regular) return {};
    if (status.type() == std::filesystem::file_type::directory) return quoted + " is a folder.";
    if (status.type() == std::filesystem::file_type::not_found || error) return quoted + " does not exist.";
    return quoted + " is no ordinary file.";
}
