#pragma once

#include <optional>
#include <string>

// A name chosen in a save dialog inside the installation, which is never written, becomes the
// same name in the user's own folder: the user is told where the file goes, and asked before
// a file of that name there is replaced. None when the user declines. Any other name stays.
std::optional<std::string> SaveNameOutsideInstallation(const std::string& chosen);

// Makes every save dialog of the program apply SaveNameOutsideInstallation.
void InstallSaveNameRule();
