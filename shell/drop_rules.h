#pragma once

#include <string>
#include <vector>

// What a drop of files on the main window reads: a function file, a configuration file, or
// both (the function file first); or the catalogue message that refuses the drop.
struct DropPlan {
    int message = 0;  // 26 wrong count, 27 one file of another kind, 28 two files not one of each
    std::string functionFile;
    std::string configFile;
};

DropPlan PlanDrop(const std::vector<std::string>& names);
