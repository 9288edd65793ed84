#pragma once

#include <string>
#include <vector>

// One circle of calls among the document's functions, by Leftname, each calling the next and
// the last the first; empty when no function calls itself, directly or through others. A
// function file cannot hold such a circle: its writer cannot follow it.
std::vector<std::string> FunctionCycle();
