#pragma once

#include <string>
#include <vector>

// What the command line asks for: the start document and the configuration to read, or
// the catalogue message that ends the program before any window exists.
struct TCommandLine {
    int message = 0;
    std::string CurrentFileName;
    std::string ConfigFileName;
};

// The parameters after the program's name. Names are kept as typed, since this file system
// tells case apart; only the extensions .FX and .CWF are compared without regard to case.
TCommandLine ExamineCommandLine(const std::vector<std::string>& parameters);

// Sets CurrentFileName and ConfigFileName from the command line; when it is wrong, shows
// its message in English and returns false: the program then ends.
bool TakeCommandLine(const std::vector<std::string>& parameters);

// The bare name of the installed configuration made for a screen, as "config1024x768.cwf";
// empty for a screen size no configuration supports.
std::string ConfigurationForScreen(int width, int height);
