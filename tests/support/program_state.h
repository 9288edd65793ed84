#pragma once

#include <functional>

// Every test leaves the program-wide state as it found it, so a test program passes in any
// order (--gtest_shuffle). Each library's tests support notes that library's globals before
// a test and puts them back after it.

// Notes the state and returns what puts it back.
using StateSaver = std::function<std::function<void()>()>;

// Adds a saver to those run around every test; returns true so it can initialise a constant.
bool KeepStateAcrossTests(StateSaver saver);

// Runs the savers around every test of this program; called by each entry point.
void GuardProgramState();
