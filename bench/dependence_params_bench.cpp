// Dependence parameters of a chain of functions F1 <- F2 <- ... <- Fn, each with a parameter
// of its own. Every rebuild of the parser list reads the list of every function once, and
// an accepted definition re-enters every line, each with its own rebuild.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/document.h"
#include "model/user_function.h"

namespace {

void AddLink(int k) {
    auto f = std::make_shared<TFunktion>();
    f->SetFunktionsname("F" + std::to_string(k));
    f->SetVariable("X");
    if (k > 1) f->SetUserFunktionen({"F" + std::to_string(k - 1)});
    f->SetUserParameters({"A" + std::to_string(k)});
    f->SetFunktion_Valid(true);
    FunctionList.Add(f);
}

void Rebuild() {
    for (int i = 0; i < FunctionList.Count(); ++i)
        benchmark::DoNotOptimize(FunctionList[i]->getDependenceParams());
}

// The chain typed in one definition at a time, one rebuild after each.
void BM_ChainEnteredOneByOne(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FunctionList.Clear();
        for (int k = 1; k <= length; ++k) {
            AddLink(k);
            Rebuild();
        }
    }
    FunctionList.Clear();
}
BENCHMARK(BM_ChainEnteredOneByOne)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

// What the last definition's Enter costs: one rebuild for each line re-entered.
void BM_EnterOnAChain(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    FunctionList.Clear();
    for (int k = 1; k <= length; ++k) AddLink(k);
    for (auto _ : state)
        for (int line = 0; line < length; ++line) Rebuild();
    FunctionList.Clear();
}
BENCHMARK(BM_EnterOnAChain)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
