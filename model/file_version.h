#pragma once

#include <string>

// The version of a file as twelve digits, three for each of major, minor, release and
// build; twelve zeros for a file without version information. Only the program's own
// file carries one here.
std::string GetFileVersionDigits(const std::string& filename);

// Twelve version digits as "major.minor.release.build", e.g. "001005001330" gives
// "1.5.1.330".
std::string VersionDigitsToText(const std::string& digits);
