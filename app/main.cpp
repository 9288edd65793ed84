#include <filesystem>
#include <string>
#include <vector>

#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // Messages name the program as it was started.
    const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "curveworkshop";
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    // Before the application, which cannot start without a display.
    if (const auto ended = EndCommandLineInTerminal(name, parameters)) return *ended;
    platform::GuardedApplication application(argc, argv);
    const TStartedProgram program = StartProgram(name, parameters);
    if (!program.windows) return program.exitCode;
    return platform::RunEventLoop();
}
