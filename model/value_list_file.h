#pragma once

#include <string>

#include "platform/string_list.h"

// A parameter value list (.fx1): one value per line, as it was typed.

// The lines of a value list. A file of more lines than a parameter may have values raises
// platform::EFileError, one too large to hold them before it is read.
platform::StringList LoadValueList(const std::string& path);

// Why path cannot be read as a parameter's value file: it does not exist, or is a folder or
// another thing than an ordinary file. Empty when it can be read.
std::string ValueFileProblem(const std::string& path);
