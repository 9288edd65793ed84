#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/math_library.h"

namespace {

// Each benchmark walks its routine over the range a curve would sample, one call per
// iteration, so the time per iteration is the time per call.

// x runs from lo to hi in steps, then starts again.
class Sweep {
public:
    Sweep(Extended lo, Extended hi, int steps) : lo_(lo), step_((hi - lo) / steps), x_(lo), hi_(hi) {}
    Extended Next() {
        const Extended x = x_;
        x_ = x_ + step_ > hi_ ? lo_ : x_ + step_;
        return x;
    }

private:
    Extended lo_;
    Extended step_;
    Extended x_;
    Extended hi_;
};

template <class Routine>
void RunSweep(benchmark::State& state, Extended lo, Extended hi, Routine routine) {
    Sweep sweep(lo, hi, 997);
    for (auto _ : state) benchmark::DoNotOptimize(routine(sweep.Next()));
}

void BM_GammaFunction(benchmark::State& state) { RunSweep(state, -20.05L, 170.05L, GammaFunction); }
BENCHMARK(BM_GammaFunction);

void BM_Factorial(benchmark::State& state) {
    RunSweep(state, 0, 1700, [](Extended n) { return Factorial(std::nearbyint(n)); });
}
BENCHMARK(BM_Factorial);

// BINO(n; k) for k across 0 to n: range(0) is n.
void BM_BinomialCoefficient(benchmark::State& state) {
    const auto n = static_cast<Extended>(state.range(0));
    RunSweep(state, 0, n, [n](Extended k) { return BinomialCoefficient(n, std::nearbyint(k)); });
}
BENCHMARK(BM_BinomialCoefficient)->Arg(60)->Arg(1000)->Arg(4000)->Arg(16000);

// J(n; x) for x across 0 to 2n + 60: range(0) is n.
void BM_BesselJ(benchmark::State& state) {
    const auto n = static_cast<Extended>(state.range(0));
    RunSweep(state, -10, 2 * n + 60, [n](Extended x) { return BesselJ(n, x); });
}
BENCHMARK(BM_BesselJ)->Arg(0)->Arg(1)->Arg(5)->Arg(100)->Arg(1000);

void BM_SineIntegral(benchmark::State& state) { RunSweep(state, -60, 60, SineIntegral); }
BENCHMARK(BM_SineIntegral);

void BM_CosineIntegral(benchmark::State& state) { RunSweep(state, 0.01L, 60, CosineIntegral); }
BENCHMARK(BM_CosineIntegral);

void BM_ExponentialIntegral(benchmark::State& state) { RunSweep(state, -60.01L, 60, ExponentialIntegral); }
BENCHMARK(BM_ExponentialIntegral);

void BM_LogarithmicIntegral(benchmark::State& state) { RunSweep(state, 0.001L, 1e6L, LogarithmicIntegral); }
BENCHMARK(BM_LogarithmicIntegral);

void BM_NormalCdf(benchmark::State& state) { RunSweep(state, -40, 10, NormalCdf); }
BENCHMARK(BM_NormalCdf);

void BM_InverseNormal(benchmark::State& state) { RunSweep(state, 1e-6L, 1 - 1e-6L, InverseNormal); }
BENCHMARK(BM_InverseNormal);

// POISSON(lambda; k) and POICUM(lambda; k) for k across 0 to 2 lambda: range(0) is lambda.
void BM_PoissonProbability(benchmark::State& state) {
    const auto lambda = static_cast<Extended>(state.range(0));
    RunSweep(state, 0, 2 * lambda,
             [lambda](Extended k) { return PoissonProbability(lambda, std::nearbyint(k)); });
}
BENCHMARK(BM_PoissonProbability)->Arg(5)->Arg(12000);

void BM_PoissonCumulative(benchmark::State& state) {
    const auto lambda = static_cast<Extended>(state.range(0));
    RunSweep(state, 0, 2 * lambda,
             [lambda](Extended k) { return PoissonCumulative(lambda, std::nearbyint(k)); });
}
BENCHMARK(BM_PoissonCumulative)->Arg(5)->Arg(12000);

void BM_TriangleWave(benchmark::State& state) { RunSweep(state, -100, 100, TriangleWave); }
BENCHMARK(BM_TriangleWave);

void BM_SawtoothWave(benchmark::State& state) { RunSweep(state, -100, 100, SawtoothWave); }
BENCHMARK(BM_SawtoothWave);

void BM_Cotangents(benchmark::State& state) {
    RunSweep(state, 1.001L, 1000,
             [](Extended x) { return HypCotangent(x) + AreaHypCotangent(x) + ArcCotangent(x); });
}
BENCHMARK(BM_Cotangents);

}  // namespace

BENCHMARK_MAIN();
