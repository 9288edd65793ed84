#include <filesystem>
#include <string>
#include <vector>

#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    platform::GuardedApplication application(argc, argv);
    // Messages name the program as it was started.
    const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "curveworkshop";
    const TStartedProgram program = StartProgram(name, std::vector<std::string>(argv + 1, argv + argc));
    if (!program.windows) return program.exitCode;
    return platform::RunEventLoop();
}
