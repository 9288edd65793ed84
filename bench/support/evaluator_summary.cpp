/*
 * Extends Google Benchmark's console reporter to keep the fastest CPU time of each benchmark
 * across its repetitions, then prints tables comparing the evaluators from those times.
 * BenchmarkArguments appends defaults for repetitions and random interleaving when the command
 * line gives neither. ReportRuns must have seen every run before PrintTables, which looks
 * benchmarks up by names made of "evaluate/", "compile/" or "sample/curves/", a row label and an
 * evaluator. A benchmark that did not run shows as "-", and its ratios and goals are left out.
 */
#include "bench/support/evaluator_summary.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

// Each pair holds the prefix searched for on the command line and the argument appended when no
// argument starts with it.
const std::vector<std::pair<std::string, std::string>> DefaultOptions{
    {"--benchmark_repetitions", "--benchmark_repetitions=5"},
    {"--benchmark_enable_random_interleaving", "--benchmark_enable_random_interleaving=true"},
};

// A figure of the table, or "-" for a benchmark that did not run.
std::string Cell(double value, const char* format) {
    // Negative values are the -1 that Fastest and Ratio return for a missing figure.
    if (value < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Gives -1 when either figure is missing or the divisor is zero, so Cell prints "-".
double Ratio(double ours, double other) { return ours < 0 || other <= 0 ? -1 : ours / other; }

std::string GoalText(double ratio, double limit, const char* against) {
    // No goal (limit <= 0) or no ratio yields empty text. Ratio 1.3 with limit 1.5 prints " met
    // <=1.5 by hand".
    if (limit <= 0 || ratio < 0) return "";
    char text[48];
    std::snprintf(text, sizeof text, " %s<=%.1f %s", ratio <= limit ? "met " : "MISSED ", limit, against);
    return text;
}

}  // namespace

BenchmarkArguments::BenchmarkArguments(int argc, char** argv) : texts(argv, argv + argc) {
    for (const auto& [option, withDefault] : DefaultOptions) {
        // Matches by prefix, so a given "--benchmark_repetitions=3" suppresses the default of 5.
        const bool given = std::any_of(texts.begin(), texts.end(),
                                       [&](const std::string& text) { return text.starts_with(option); });
        if (!given) texts.push_back(withDefault);
    }
    // values points into the strings held in texts, so texts must not change afterwards. The null
    // entry ends the list as argv does, and count leaves it out.
    for (std::string& text : texts) values.push_back(text.data());
    values.push_back(nullptr);
    count = static_cast<int>(texts.size());
}

EvaluatorSummary::EvaluatorSummary(std::vector<std::string> evaluators, int pointCount, int parameterCount)
    : evaluators_(std::move(evaluators)), pointCount_(pointCount), parameterCount_(parameterCount) {}

void EvaluatorSummary::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Skips failed runs and aggregate rows such as means, so only single repetitions feed the
        // minimum.
        if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
        // Converts the time from the run's unit to nanoseconds. For example, 2.5 in milliseconds
        // is 2.5 / 1e3 · 1e9 = 2.5e6 ns.
        const double ns = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // The first repetition inserts its time, and later ones keep the smaller of the two.
        const auto [entry, added] = fastest_.try_emplace(run.run_name.function_name, ns);
        if (!added) entry->second = std::min(entry->second, ns);
    }
}

double EvaluatorSummary::Fastest(const std::string& name) const {
    const auto entry = fastest_.find(name);
    return entry == fastest_.end() ? -1 : entry->second;
}

void EvaluatorSummary::PrintTables(const std::vector<SummaryRow>& rows,
                                   const std::string& sampledTerm) const {
    std::printf("\nFastest of the repetitions; ratios within this run.\n");
    PrintEvaluation(rows);
    PrintCompilation(rows);
    PrintSampling(sampledTerm);
}

namespace {

// The columns of the tables, in the order of the evaluators.
enum Column { Ours, Blocks, Mu, Fp, Hand, ColumnCount };

}  // namespace

void EvaluatorSummary::PrintEvaluation(const std::vector<SummaryRow>& rows) const {
    std::printf(
        "\nEvaluation (Result after setting X; blocks: ResultBlock over all points), ns per evaluation,"
        " %d points of X in [0.1, 10]\n",
        pointCount_);
    std::printf("%-3s %-24s %8s %8s %8s %8s %8s  %8s %8s  %8s %8s  %s\n", "", "expression", "ours", "blocks",
                "muparser", "fparser", "by hand", "ours/mu", "ours/bh", "blks/mu", "blks/bh", "goals");
    for (const SummaryRow& row : rows) {
        double ns[ColumnCount];
        for (int i = 0; i < ColumnCount; ++i)
            ns[i] = Fastest("evaluate/" + row.label + "/" + evaluators_[static_cast<std::size_t>(i)]) /
                    pointCount_;
        const double oursToMu = Ratio(ns[Ours], ns[Mu]);
        const double oursToHand = Ratio(ns[Ours], ns[Hand]);
        const double blocksToMu = Ratio(ns[Blocks], ns[Mu]);
        const double blocksToHand = Ratio(ns[Blocks], ns[Hand]);
        std::printf("%-3s %-24s %8s %8s %8s %8s %8s  %8s %8s  %8s %8s %s%s%s%s\n", row.label.c_str(),
                    row.term.c_str(), Cell(ns[Ours], "%.1f").c_str(), Cell(ns[Blocks], "%.1f").c_str(),
                    Cell(ns[Mu], "%.1f").c_str(), Cell(ns[Fp], "%.1f").c_str(),
                    Cell(ns[Hand], "%.1f").c_str(), Cell(oursToMu, "%.2f").c_str(),
                    Cell(oursToHand, "%.2f").c_str(), Cell(blocksToMu, "%.2f").c_str(),
                    Cell(blocksToHand, "%.2f").c_str(),
                    GoalText(oursToMu, row.muparserGoal, "muparser").c_str(),
                    GoalText(oursToHand, 1.5, "by hand").c_str(),
                    GoalText(blocksToMu, row.blocksToMuparserGoal, "muparser (blocks)").c_str(),
                    GoalText(blocksToHand, row.blocksToHandGoal, "by hand (blocks)").c_str());
    }
}

void EvaluatorSummary::PrintCompilation(const std::vector<SummaryRow>& rows) const {
    std::printf("\nCompilation (Term assignment; muparser's includes its first evaluation), us per term\n");
    std::printf("%-3s %-24s %9s %9s %9s  %8s %8s\n", "", "expression", "ours", "muparser", "fparser",
                "/muparser", "/fparser");
    for (const SummaryRow& row : rows) {
        double us[ColumnCount];
        // Only ours, muparser and fparser have compile benchmarks, so the Blocks and Hand entries
        // are never set or read.
        for (const int i : {Ours, Mu, Fp})
            us[i] = Fastest("compile/" + row.label + "/" + evaluators_[static_cast<std::size_t>(i)]) / 1000;
        std::printf("%-3s %-24s %9s %9s %9s  %8s %8s\n", row.label.c_str(), row.term.c_str(),
                    Cell(us[Ours], "%.2f").c_str(), Cell(us[Mu], "%.2f").c_str(),
                    Cell(us[Fp], "%.2f").c_str(), Cell(Ratio(us[Ours], us[Mu]), "%.2f").c_str(),
                    Cell(Ratio(us[Ours], us[Fp]), "%.2f").c_str());
    }
}

void EvaluatorSummary::PrintSampling(const std::string& sampledTerm) const {
    std::printf("\nSampling loop, %d points x %d parameter values of A: %s, us per loop\n", pointCount_,
                parameterCount_, sampledTerm.c_str());
    std::printf("%8s %8s %8s %8s %8s  %8s %8s  %8s %8s\n", "ours", "blocks", "muparser", "fparser", "by hand",
                "ours/mu", "ours/bh", "blks/mu", "blks/bh");
    double us[ColumnCount];
    // Each sampling benchmark times one whole loop over all points and parameter values, converted
    // here from nanoseconds to microseconds.
    for (int i = 0; i < ColumnCount; ++i)
        us[i] = Fastest("sample/curves/" + evaluators_[static_cast<std::size_t>(i)]) / 1000;
    std::printf("%8s %8s %8s %8s %8s  %8s %8s  %8s %8s\n", Cell(us[Ours], "%.0f").c_str(),
                Cell(us[Blocks], "%.0f").c_str(), Cell(us[Mu], "%.0f").c_str(), Cell(us[Fp], "%.0f").c_str(),
                Cell(us[Hand], "%.0f").c_str(), Cell(Ratio(us[Ours], us[Mu]), "%.2f").c_str(),
                Cell(Ratio(us[Ours], us[Hand]), "%.2f").c_str(),
                Cell(Ratio(us[Blocks], us[Mu]), "%.2f").c_str(),
                Cell(Ratio(us[Blocks], us[Hand]), "%.2f").c_str());
}
