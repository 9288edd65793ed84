// How long the declarations take to expand user functions whose expansion runs away, and a
// term of deeply nested calls: each must end within a few milliseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/formula_kit.h"
#include "engine/parser_declarations.h"

namespace {

// Prepares the definitions by attaching them to a parser, then analyses the term.
void Prepare(benchmark::State& state, const std::vector<std::string>& functions, const std::string& term) {
    for (auto _ : state) {
        TParserDeclarations declarations;
        for (const auto& line : functions) declarations.Functions().Add(line);
        TFormulaKit parser;
        parser.SetDeclarations(&declarations);
        parser.SetTerm(term);
        benchmark::DoNotOptimize(parser.ErrorCode());
    }
}

void BM_DefinitionDoublingItsArgument(benchmark::State& state) { Prepare(state, {"F(X)=F(X*X)"}, "F(2)"); }

// Fk(X)=F(k-1)(F(k-1)(X)): the text of each definition is the square of the one before.
void BM_ChainOfSquares(benchmark::State& state) {
    std::vector<std::string> functions{"F1(X)=X*X"};
    for (int k = 2; k <= 6; ++k) {
        const std::string inner = "F" + std::to_string(k - 1);
        functions.push_back("F" + std::to_string(k) + "(X)=" + inner + "(" + inner + "(X))");
    }
    Prepare(state, functions, "F4(2)");
}

void BM_TermNesting600Calls(benchmark::State& state) {
    std::string term = "X";
    for (int i = 0; i < 600; ++i) term = "G(" + term + ",1)";
    Prepare(state, {"G(A,B)=A+B"}, term);
}

// F5 calls itself around a call of F4, whose expansion calls F5 again: the budget of steps
// ends it, each step taking the whole text so far as its argument.
void BM_RecursionThroughAnotherDefinition(benchmark::State& state) {
    Prepare(state, {"F3(X)=F2(FF2(X))", "F4(X)=F3(*3(X))", "F5(X)=F5(F4(X))", "F2(X)=F5(F5X)=F"}, "F4(2)");
}

// Each step adds 66 characters to the argument that the next step takes whole.
void BM_DefinitionGrowingSlowly(benchmark::State& state) {
    Prepare(state, {"F(X)=F(X*" + std::string(64, '1') + "X)"}, "F(2)");
}

}  // namespace

BENCHMARK(BM_DefinitionDoublingItsArgument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOfSquares)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TermNesting600Calls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecursionThroughAnotherDefinition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefinitionGrowingSlowly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
