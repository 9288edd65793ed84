#include "model/window_requests.h"

WindowRequests& InstalledWindowRequests() {
    static WindowRequests requests;
    return requests;
}

void RefreshLegend() {
    if (const auto& refresh = InstalledWindowRequests().refreshLegend) refresh();
}

void RefreshItemGrid() {
    if (const auto& refresh = InstalledWindowRequests().refreshItemGrid) refresh();
}

void EndAnimation() {
    if (const auto& end = InstalledWindowRequests().endAnimation) end();
}
