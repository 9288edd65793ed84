// The pen-plotter output's request to the drawing pass, which a test may install.
#include "views/plot_text_requests.h"

#include "support/program_state.h"

namespace {

std::function<void()> SavePlotTextRequests() {
    return [requests = InstalledPlotTextRequests()] { InstalledPlotTextRequests() = requests; };
}

const bool kept = KeepStateAcrossTests(SavePlotTextRequests);

}  // namespace
