#include <string>
#include <vector>

#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    platform::GuardedApplication application(argc, argv);
    const TStartedProgram program = StartProgram(std::vector<std::string>(argv + 1, argv + argc));
    if (!program.windows) return program.exitCode;
    return platform::RunEventLoop();
}
