/*
 * Finds one cycle of calls among the document's functions by a depth-first walk. Names are matched
 * by upper case through a map of FunctionList, and calls to unknown names are skipped. A function
 * is open while on the path and done once all its calls are followed. Reaching an open one again
 * closes a cycle.
 */
#include "model/function_cycle.h"

#include <unordered_map>

#include "engine/identifier.h"
#include "model/document.h"

namespace {

enum class Visit { open, done };

// A function on the walk's path, with the next of its calls to follow.
struct Step {
    TFunktion* function;
    int next;
};

}  // namespace

std::vector<std::string> FunctionCycle() {
    std::unordered_map<std::string, TFunktion*> byName;
    // For names equal in upper case, emplace keeps the first function.
    for (const auto& f : FunctionList) byName.emplace(UpperCase(f->Funktionsname()), f.get());
    std::unordered_map<const TFunktion*, Visit> visits;
    // Depth first, without recursion: a chain of calls may be thousands long.
    for (const auto& root : FunctionList) {
        // A root already reached from an earlier root has been walked.
        if (!visits.try_emplace(root.get(), Visit::open).second) continue;
        std::vector<Step> path{{root.get(), 0}};
        while (!path.empty()) {
            Step& top = path.back();
            platform::StringList& calls = top.function->UserFunktionen();
            if (top.next >= calls.Count()) {
                visits[top.function] = Visit::done;
                path.pop_back();
                continue;
            }
            // next advances before the lookup, so each call is followed once, even a skipped one.
            const auto callee = byName.find(UpperCase(calls[top.next++]));
            if (callee == byName.end()) continue;
            const auto [visit, first] = visits.try_emplace(callee->second, Visit::open);
            if (first) {
                path.push_back({callee->second, 0});
            } else if (visit->second == Visit::open) {
                std::vector<std::string> cycle;
                bool inCycle = false;
                // The cycle runs from the callee to the path's end. For example, path A, B, C with
                // C calling B gives B, C.
                for (const Step& step : path) {
                    inCycle = inCycle || step.function == callee->second;
                    if (inCycle) cycle.push_back(step.function->Leftname());
                }
                return cycle;
            }
        }
    }
    return {};
}
