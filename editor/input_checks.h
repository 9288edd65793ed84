#pragma once

#include <string>

// Checks of what the user types against what the program's 8-bit files can hold. Each shows
// why it refuses the text and answers false then.

// Every character of the text has a place in the files' code page.
bool FileTextCanHold(const std::string& text);
// The name of a value file, which the function file stores as one line.
bool FileNameCanBeStored(const std::string& name);
