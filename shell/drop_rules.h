#pragma once

#include <string>
#include <vector>

// What a drop of files on the main window reads: a function file, a configuration file, or
// both (the function file first); or the catalogue message that refuses the drop.
struct DropPlan {
    int message = 0;  // kDropTooMany, kDropOtherKind or kDropInvalid
    std::string functionFile;
    std::string configFile;
};

DropPlan PlanDrop(const std::vector<std::string>& names);
