#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The command line with the defaults of a comparison run added where it sets none:
// several repetitions, interleaved at random, so that load from elsewhere on the machine
// falls on every evaluator alike.
struct BenchmarkArguments {
    BenchmarkArguments(int argc, char** argv);

    std::vector<std::string> texts;
    std::vector<char*> values;
    int count = 0;
};

// One expression of the tables: benchmarks are named KIND/LABEL/EVALUATOR.
struct SummaryRow {
    std::string label;
    std::string term;
    double muparserGoal;  // ours may take this many times muparser's time; 0: no goal
    // The block path may take this many times muparser's, or the hand-written version's, time.
    double blocksToMuparserGoal;
    double blocksToHandGoal;
};

// Shows every run as the console does and keeps the fastest repetition of each benchmark,
// so that the tables at the end compare the evaluators within this one run.
class EvaluatorSummary : public benchmark::ConsoleReporter {
public:
    // evaluators: ours point by point, ours in blocks, muparser, fparser, the hand-written version.
    EvaluatorSummary(std::vector<std::string> evaluators, int pointCount, int parameterCount);

    void ReportRuns(const std::vector<Run>& reports) override;
    void PrintTables(const std::vector<SummaryRow>& rows, const std::string& sampledTerm) const;

private:
    // CPU nanoseconds per iteration of the fastest repetition (time taken by other processes on
    // a busy machine stays out); negative when it did not run.
    double Fastest(const std::string& name) const;
    void PrintEvaluation(const std::vector<SummaryRow>& rows) const;
    void PrintCompilation(const std::vector<SummaryRow>& rows) const;
    void PrintSampling(const std::string& sampledTerm) const;

    std::vector<std::string> evaluators_;
    int pointCount_;
    int parameterCount_;
    std::map<std::string, double> fastest_;
};
