#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The layers of the source tree, checked on what the compiler reads: every translation unit of
// the compilation database, and every header of the source tree it reaches read alone, is
// preprocessed with its own command and -MM, and each file the compiler names must lie in the
// file's own folder or in one its folder may use. So no spelling of an include, no macro, include
// folder or symbolic link escapes the check. An include folder that reaches from a unit's folder
// into another is an offence too: the source root is the one include folder.
//
// One line per offence, sorted: "views/x.cpp reaches shell/main_form.h: views may not use shell".
std::vector<std::string> LayerOffences(const std::filesystem::path& sourceRoot,
                                       const std::filesystem::path& buildRoot);
