/*
 * Times one evaluation of a curve term right after its variable is set, and reports how many heap
 * allocations each evaluation makes. The replaced global operator new counts every allocation in
 * the process. The benchmark reads that counter before and after its timed loop.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/definition_parser.h"

namespace {

std::atomic<long> Allocations{0};

}  // namespace

// Counts every allocation, so that the figures show whether evaluation allocates.
void* operator new(std::size_t size) {
    ++Allocations;
    // malloc(0) may return null, so a zero-size request asks for one byte. This keeps the rule
    // that new returns a non-null pointer or throws.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// One curve sample: set the variable, read the result, as the plot windows do.
void BM_ResultAfterSettingX(benchmark::State& state) {
    TParserDeclarations declarations;
    declarations.Functions().Add("G(X)=X^2/3");
    const platform::StringList parameters{"A"};
    TFFormulaKit parser;
    parser.SetDeclarations(&declarations);
    parser.SetParameters(&parameters);
    parser.SetTerm("F(X)=SIN(X)*A+G(X)");
    parser.SetVarValues("A", 2);
    const std::string name = "X";
    Extended x = 0;
    const long before = Allocations;
    for (auto _ : state) {
        parser.SetVarValues(name, x);
        benchmark::DoNotOptimize(parser.Result());
        x += 0.001L;
    }
    // kAvgIterations divides the total by the iteration count. For example, 3000 allocations over
    // 1000 iterations report 3 per evaluation.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(Allocations - before), benchmark::Counter::kAvgIterations);
    if (parser.ErrorCode() != 0) state.SkipWithError("the term does not evaluate");
}
BENCHMARK(BM_ResultAfterSettingX);

}  // namespace

BENCHMARK_MAIN();
