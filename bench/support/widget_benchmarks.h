#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <span>

#include "bench/support/ratio_goals.h"
#include "platform/decimal_separator.h"

// Runs the benchmarks of a program whose benchmarks need widgets; the widgets are never
// shown, offscreen unless the environment says otherwise. The goals for the ratios between
// runs are printed at the end, for the runs that ran.
inline int RunWidgetBenchmarks(int argc, char** argv, std::span<const RatioGoal> goals = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::UseDotDecimalSeparator();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGoals(goals);
    benchmark::Shutdown();
    return 0;
}
