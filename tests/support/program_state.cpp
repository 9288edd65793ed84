/*
 * Runs every registered saver at each test's start and, at its end, the restorers they returned,
 * in reverse order, through a listener appended to gtest's event listeners. Savers arrive from
 * other files' static initialisers.
 */
#include "support/program_state.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<StateSaver>& Savers() {
    // Built on first use, so a saver registered from a static initialiser in any file finds it,
    // whatever order those files are initialised in.
    static std::vector<StateSaver> savers;
    return savers;
}

class ProgramStateGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        restorers_.clear();
        for (const StateSaver& save : Savers()) restorers_.push_back(save());
    }

    // Last noted, first put back: a later library's state may rest on an earlier one's.
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (auto it = restorers_.rbegin(); it != restorers_.rend(); ++it) (*it)();
        restorers_.clear();
    }

private:
    std::vector<std::function<void()>> restorers_;
};

}  // namespace

bool KeepStateAcrossTests(StateSaver saver) {
    Savers().push_back(std::move(saver));
    return true;
}

void GuardProgramState() { ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateGuard); }
