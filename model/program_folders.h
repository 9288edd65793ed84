#pragma once

#include <string>

// The shell's number of the user's local application-data folder.
constexpr int kCsidlLocalAppData = 28;

// The folder of the running program file, ending in "/".
std::string GetProgramFolder();

// The path of a special folder by its shell number, without a final "/"; empty for a
// folder this desktop does not have (only the local application data is known).
std::string GetSpecialFolder(int csidl);
