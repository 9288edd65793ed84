#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

// A benchmark that should cost at most `most` times another one; a `most` of 0 only shows
// the ratio.
struct RatioGoal {
    std::string run;
    std::string base;
    double most;
};

// The console's report, keeping each run's CPU time per iteration: the median of its
// repetitions when it was repeated.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median_[run.run_name.str()] = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Iteration) cpu_[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // One line per goal whose two runs ran.
    void PrintGoals(std::span<const RatioGoal> goals) const {
        for (const RatioGoal& goal : goals) {
            const double run = Time(goal.run);
            const double base = Time(goal.base);
            if (run < 0 || base <= 0) continue;
            const double ratio = run / base;
            std::printf("%-36s %7.2f x %-36s", goal.run.c_str(), ratio, goal.base.c_str());
            if (goal.most > 0)
                std::printf(" (at most %g): %s", goal.most, ratio <= goal.most ? "met" : "MISSED");
            std::printf("\n");
        }
    }

private:
    // -1 when the run did not run.
    double Time(const std::string& name) const {
        if (const auto median = median_.find(name); median != median_.end()) return median->second;
        const auto last = cpu_.find(name);
        return last == cpu_.end() ? -1 : last->second;
    }

    std::map<std::string, double> cpu_;
    std::map<std::string, double> median_;
};
