#pragma once

#include <string>

// Messages the program composes in English (refusals of files, of the serial port, of the
// document's bounds) in the interface's language: each line that matches one of the
// catalogue's phrases is given in the phrase's German form, and what the phrase leaves open
// (a file name, a reason) is itself matched again. Lines no phrase matches stay as they are.
std::string InInterfaceLanguage(const std::string& text);

// Shows every message box's text in the interface's language (InInterfaceLanguage).
void InstallMessageLanguage();
