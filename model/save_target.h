#pragma once

#include <string>

// Whether the file lies inside the installation's data folder (ProgramFolder). Without an
// installation folder nothing does.
bool LiesInInstallation(const std::string& fileName);

// Where a document of this name is saved. The installation's files are every user's (and
// often read-only), so one inside it goes to the user's own folder under the same name: the
// installed start document thus becomes the user's start document. Any other name stays.
std::string SaveTargetFor(const std::string& fileName);
