#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/decimal_separator.h"

// Runs the benchmarks of a program whose benchmarks need widgets; the widgets are never
// shown, offscreen unless the environment says otherwise.
inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::UseDotDecimalSeparator();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
