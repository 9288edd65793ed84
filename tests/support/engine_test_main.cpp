// Test entry point for the engine: the standard library only.
#include <gtest/gtest.h>

#include "support/program_state.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GuardProgramState();
    return RUN_ALL_TESTS();
}
