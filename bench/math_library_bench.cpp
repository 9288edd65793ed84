#include <benchmark/benchmark.h>

#include "engine/math_library.h"

namespace {

// GAMMA multiplies 100000 factors per call: the slowest function a curve can sample.
void BM_GammaFunction(benchmark::State& state) {
    Extended x = 0.5L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GammaFunction(x));
        x += 0.001L;
    }
}
BENCHMARK(BM_GammaFunction);

// The series functions, across the range where they sum terms.
void BM_SeriesFunctions(benchmark::State& state) {
    Extended x = -39;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BesselJ(1, x));
        benchmark::DoNotOptimize(SineIntegral(x));
        benchmark::DoNotOptimize(NormalCdf(x / 8));
        benchmark::DoNotOptimize(TriangleWave(x));
        x = x > 39 ? -39 : x + 0.01L;
    }
}
BENCHMARK(BM_SeriesFunctions);

}  // namespace

BENCHMARK_MAIN();
