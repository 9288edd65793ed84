#include "bench/support/evaluator_summary.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

const std::vector<std::pair<std::string, std::string>> DefaultOptions{
    {"--benchmark_repetitions", "--benchmark_repetitions=5"},
    {"--benchmark_enable_random_interleaving", "--benchmark_enable_random_interleaving=true"},
};

// A figure of the table, or "-" for a benchmark that did not run.
std::string Cell(double value, const char* format) {
    if (value < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double Ratio(double ours, double other) { return ours < 0 || other <= 0 ? -1 : ours / other; }

std::string GoalText(double ratio, double limit, const char* against) {
    if (limit <= 0 || ratio < 0) return "";
    char text[48];
    std::snprintf(text, sizeof text, " %s<=%.1f %s", ratio <= limit ? "met " : "MISSED ", limit, against);
    return text;
}

}  // namespace

BenchmarkArguments::BenchmarkArguments(int argc, char** argv) : texts(argv, argv + argc) {
    for (const auto& [option, withDefault] : DefaultOptions) {
        const bool given = std::any_of(texts.begin(), texts.end(),
                                       [&](const std::string& text) { return text.starts_with(option); });
        if (!given) texts.push_back(withDefault);
    }
    for (std::string& text : texts) values.push_back(text.data());
    values.push_back(nullptr);
    count = static_cast<int>(texts.size());
}

EvaluatorSummary::EvaluatorSummary(std::vector<std::string> evaluators, int pointCount, int parameterCount)
    : evaluators_(std::move(evaluators)), pointCount_(pointCount), parameterCount_(parameterCount) {}

void EvaluatorSummary::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
        const double ns = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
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

void EvaluatorSummary::PrintEvaluation(const std::vector<SummaryRow>& rows) const {
    std::printf("\nEvaluation (Result after setting X), ns per evaluation, %d points of X in [0.1, 10]\n",
                pointCount_);
    std::printf("%-3s %-24s %9s %9s %9s %9s  %8s %8s %8s  %s\n", "", "expression", evaluators_[0].c_str(),
                evaluators_[1].c_str(), evaluators_[2].c_str(), evaluators_[3].c_str(), "/muparser",
                "/fparser", "/by hand", "goals");
    for (const SummaryRow& row : rows) {
        double ns[4];
        for (int i = 0; i < 4; ++i)
            ns[i] = Fastest("evaluate/" + row.label + "/" + evaluators_[i]) / pointCount_;
        const double toMuparser = Ratio(ns[0], ns[1]);
        const double toHand = Ratio(ns[0], ns[3]);
        std::printf("%-3s %-24s %9s %9s %9s %9s  %8s %8s %8s %s%s\n", row.label.c_str(), row.term.c_str(),
                    Cell(ns[0], "%.1f").c_str(), Cell(ns[1], "%.1f").c_str(), Cell(ns[2], "%.1f").c_str(),
                    Cell(ns[3], "%.1f").c_str(), Cell(toMuparser, "%.2f").c_str(),
                    Cell(Ratio(ns[0], ns[2]), "%.2f").c_str(), Cell(toHand, "%.2f").c_str(),
                    GoalText(toMuparser, row.muparserGoal, "muparser").c_str(),
                    GoalText(toHand, 1.5, "by hand").c_str());
    }
}

void EvaluatorSummary::PrintCompilation(const std::vector<SummaryRow>& rows) const {
    std::printf("\nCompilation (Term assignment; muparser's includes its first evaluation), us per term\n");
    std::printf("%-3s %-24s %9s %9s %9s  %8s %8s\n", "", "expression", evaluators_[0].c_str(),
                evaluators_[1].c_str(), evaluators_[2].c_str(), "/muparser", "/fparser");
    for (const SummaryRow& row : rows) {
        double us[3];
        for (int i = 0; i < 3; ++i) us[i] = Fastest("compile/" + row.label + "/" + evaluators_[i]) / 1000;
        std::printf("%-3s %-24s %9s %9s %9s  %8s %8s\n", row.label.c_str(), row.term.c_str(),
                    Cell(us[0], "%.2f").c_str(), Cell(us[1], "%.2f").c_str(), Cell(us[2], "%.2f").c_str(),
                    Cell(Ratio(us[0], us[1]), "%.2f").c_str(), Cell(Ratio(us[0], us[2]), "%.2f").c_str());
    }
}

void EvaluatorSummary::PrintSampling(const std::string& sampledTerm) const {
    std::printf("\nSampling loop, %d points x %d parameter values of A: %s, us per loop\n", pointCount_,
                parameterCount_, sampledTerm.c_str());
    std::printf("%9s %9s %9s %9s  %8s %8s %8s\n", evaluators_[0].c_str(), evaluators_[1].c_str(),
                evaluators_[2].c_str(), evaluators_[3].c_str(), "/muparser", "/fparser", "/by hand");
    double us[4];
    for (int i = 0; i < 4; ++i) us[i] = Fastest("sample/curves/" + evaluators_[i]) / 1000;
    std::printf("%9s %9s %9s %9s  %8s %8s %8s\n", Cell(us[0], "%.0f").c_str(), Cell(us[1], "%.0f").c_str(),
                Cell(us[2], "%.0f").c_str(), Cell(us[3], "%.0f").c_str(),
                Cell(Ratio(us[0], us[1]), "%.2f").c_str(), Cell(Ratio(us[0], us[2]), "%.2f").c_str(),
                Cell(Ratio(us[0], us[3]), "%.2f").c_str());
}
