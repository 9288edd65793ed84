/*
 * Keeps one set of window requests for the whole program, built on first use; three wrappers ask
 * through it.
 */
#include "model/window_requests.h"

WindowRequests& InstalledWindowRequests() {
    static WindowRequests requests;
    return requests;
}

void RefreshLegend() { InstalledWindowRequests().refreshLegend.Ask(); }

void RefreshItemGrid() { InstalledWindowRequests().refreshItemGrid.Ask(); }

void EndAnimation() { InstalledWindowRequests().endAnimation.Ask(); }
