#pragma once

#include <functional>

// What the document asks of the windows. A window installs the request it answers; a
// request that no window installed does nothing, so the document works without windows.
struct WindowRequests {
    // The legend's list of items.
    std::function<void()> refreshLegend;
};

WindowRequests& InstalledWindowRequests();

void RefreshLegend();
