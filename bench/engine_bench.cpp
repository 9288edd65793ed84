// Our evaluator side by side with muparser, Function Parser for C++ and the same terms
// written by hand in long double: every figure of one run comes from the same points.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fparser.hh>
#include <string>
#include <vector>

#include "bench/support/evaluator_summary.h"
#include "engine/formula_kit.h"
#include "engine/parser_declarations.h"

namespace {

constexpr int PointCount = 1000;
constexpr int ParameterCount = 10;

// The limit for an 80-bit evaluator: the same maths routines the engine calls, so
// non-integral powers go through exp and log as the engine computes them.
[[gnu::noinline]] Extended SineTimesX(Extended x, Extended) { return std::sin(x) * x + 1; }
[[gnu::noinline]] Extended Cubic(Extended x, Extended) { return x * x * x - 2 * (x * x) + x - 1; }
[[gnu::noinline]] Extended DampedWave(Extended x, Extended) {
    return std::exp(-(x * x) / 2) * std::cos(5 * x);
}
[[gnu::noinline]] Extended HornerMinusSine(Extended x, Extended) {
    return (0.1L * x + 1) * x + 1.1L - std::sin(x);
}
[[gnu::noinline]] Extended RootOfPowers(Extended x, Extended) {
    return std::sqrt(std::exp(1.5L * std::log(x)) + std::exp(2.5L * std::log(x)));
}
[[gnu::noinline]] Extended NestedCalls(Extended x, Extended) {
    return (((((((((x + 1) * 2) * 2) * 2) * 2) * 2) * 2) * 2) * 2) * 2;
}
[[gnu::noinline]] Extended WaveWithFrequency(Extended x, Extended a) {
    return std::exp(-(x * x) / 2) * std::cos(a * x);
}

using HandWritten = Extended (*)(Extended x, Extended a);

struct Expression {
    std::string ours;     // as our parser reads it
    std::string library;  // the same in the syntax of the other two
    HandWritten byHand;
    double muparserGoal;  // ours may take at most this many times muparser's time; 0: no goal
    // The block path may take this many times muparser's, or the hand-written version's, time.
    double blocksToMuparserGoal;
    double blocksToHandGoal;
};

// F1(X)=X+1 and Fk(X)=F(k-1)(X)*2: the declarations expand F10 into ten nested groups.
platform::StringList NestedDefinitions() {
    platform::StringList lines{"F1(X)=X+1"};
    for (int k = 2; k <= 10; ++k) {
        std::string line = "F";
        lines.Add(
            line.append(std::to_string(k)).append("(X)=F").append(std::to_string(k - 1)).append("(X)*2"));
    }
    return lines;
}

std::string NestedCallsExpanded() {
    std::string text = "X+1";
    for (int k = 2; k <= 10; ++k) text = "(" + text + ")*2";
    return text;
}

const std::vector<Expression>& Expressions() {
    static const std::vector<Expression> expressions{
        {"SIN(X)*X+1", "sin(X)*X+1", SineTimesX, 3.0, 0, 1.2},
        {"X^3-2*X^2+X-1", "X^3-2*X^2+X-1", Cubic, 1.0, 1.2, 0},
        {"EXP(-X^2/2)*COS(5*X)", "exp(-X^2/2)*cos(5*X)", DampedWave, 3.0, 0, 1.2},
        {"(0.1*X+1)*X+1.1-SIN(X)", "(0.1*X+1)*X+1.1-sin(X)", HornerMinusSine, 3.0, 0, 1.2},
        {"SQRT(X^1.5+X^2.5)", "sqrt(X^1.5+X^2.5)", RootOfPowers, 0.0, 0, 1.2},
        {"F10(X)", NestedCallsExpanded(), NestedCalls, 1.0, 2.0, 0},
    };
    return expressions;
}

// The sampling loop's term: a curve with a parameter A, as a parameter family samples it.
const Expression& SampledExpression() {
    static const Expression sampled{
        "EXP(-X^2/2)*COS(A*X)", "exp(-X^2/2)*cos(A*X)", WaveWithFrequency, 0.0, 0, 0};
    return sampled;
}

const std::vector<Extended>& SamplePoints() {
    static const std::vector<Extended> points = [] {
        std::vector<Extended> xs;
        for (int i = 0; i < PointCount; ++i) xs.push_back(0.1L + 9.9L * i / (PointCount - 1));
        return xs;
    }();
    return points;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "engine_bench: %s\n", message.c_str());
    std::exit(1);
}

// Each evaluator compiles a term against X and A; Evaluate sets X and reads the value.
class OurEngine {
public:
    static constexpr const char* Name = "ours";

    explicit OurEngine(const Expression& expression) {
        declarations_.SetFunctions(NestedDefinitions());
        declarations_.VarNames().Add("A");
        parser_.SetDeclarations(&declarations_);
        Compile(expression);
    }
    void Compile(const Expression& expression) {
        parser_.SetTerm(expression.ours);
        if (parser_.ErrorCode() != 0) Fail(expression.ours + ": " + parser_.ErrorMessage());
    }
    void SetParameter(Extended a) { parser_.SetVarValues(parameterName_, a); }
    Extended Evaluate(Extended x) {
        parser_.SetVarValues(variableName_, x);
        return parser_.Result();
    }
    bool Failed() const { return parser_.ErrorCode() != 0; }

protected:
    TParserDeclarations declarations_;
    TFormulaKit parser_;
    const std::string variableName_ = "X";
    const std::string parameterName_ = "A";
};

// The same parser through ResultBlock: the sampling loop's way.
class OurBlocks : public OurEngine {
public:
    static constexpr const char* Name = "blocks";

    using OurEngine::OurEngine;
    Extended Evaluate(Extended x) {
        Extended value = 0;
        std::uint8_t code = 0;
        parser_.ResultBlock(variableName_, {&x, 1}, {&value, 1}, {&code, 1});
        return value;
    }
    void EvaluateAll(const std::vector<Extended>& xs) {
        values_.resize(xs.size());
        codes_.resize(xs.size());
        parser_.ResultBlock(variableName_, xs, values_, codes_);
        benchmark::DoNotOptimize(values_.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<Extended> values_;
    std::vector<std::uint8_t> codes_;
};

class Muparser {
public:
    static constexpr const char* Name = "muparser";

    explicit Muparser(const Expression& expression) {
        parser_.DefineVar("X", &x_);
        parser_.DefineVar("A", &a_);
        Compile(expression);
    }
    // muparser translates the term on its first evaluation, so that belongs to compiling.
    void Compile(const Expression& expression) {
        try {
            parser_.SetExpr(expression.library);
            benchmark::DoNotOptimize(parser_.Eval());
        } catch (const mu::Parser::exception_type& e) {
            Fail(expression.library + ": " + e.GetMsg());
        }
    }
    void SetParameter(Extended a) { a_ = static_cast<double>(a); }
    Extended Evaluate(Extended x) {
        x_ = static_cast<double>(x);
        return parser_.Eval();
    }
    bool Failed() const { return false; }  // it raises instead

private:
    double x_ = 0;
    double a_ = 0;
    mu::Parser parser_;
};

// Debian builds the library for double only.
class Fparser {
public:
    static constexpr const char* Name = "fparser";

    explicit Fparser(const Expression& expression) { Compile(expression); }
    void Compile(const Expression& expression) {
        if (parser_.Parse(expression.library, "X,A") >= 0) {
            Fail(expression.library + ": " + parser_.ErrorMsg());
        }
    }
    void SetParameter(Extended a) { values_[1] = static_cast<double>(a); }
    Extended Evaluate(Extended x) {
        values_[0] = static_cast<double>(x);
        return parser_.Eval(values_);
    }
    bool Failed() const { return parser_.EvalError() != 0; }

private:
    double values_[2] = {0, 0};
    FunctionParser parser_;
};

class ByHand {
public:
    static constexpr const char* Name = "by hand";

    explicit ByHand(const Expression& expression) : function_(expression.byHand) {}
    void SetParameter(Extended a) { a_ = a; }
    Extended Evaluate(Extended x) { return function_(x, a_); }
    bool Failed() const { return false; }

private:
    HandWritten function_;
    Extended a_ = 0;
};

// How far a value lies from the hand-written one, relative to its size (at least 1).
double Deviation(Extended value, Extended reference) {
    return static_cast<double>(std::fabs(value - reference) / std::fmax(1.0L, std::fabs(reference)));
}

// A few units in the last place of double, allowing for X rounded to double and the slope
// of the term (X*SIN(X) near 10 moves by 1e-14 when X moves by one unit).
constexpr double DoublePrecision = 1e-13;

// Every evaluator must give the hand-written values within double precision before any is timed.
template <typename Evaluator>
double LargestDeviation(const Expression& expression, Extended a) {
    Evaluator evaluator(expression);
    evaluator.SetParameter(a);
    double largest = 0;
    for (const Extended x : SamplePoints()) {
        const Extended value = evaluator.Evaluate(x);
        const double deviation = evaluator.Failed() ? INFINITY : Deviation(value, expression.byHand(x, a));
        if (!(deviation <= DoublePrecision)) {
            Fail(std::string(Evaluator::Name) + " differs on " + expression.ours +
                 " at X=" + std::to_string(static_cast<double>(x)));
        }
        largest = std::fmax(largest, deviation);
    }
    return largest;
}

void CrossCheck() {
    std::vector<Expression> all = Expressions();
    all.push_back(SampledExpression());
    double ours = 0, muparser = 0, fparser = 0;
    for (const Expression& expression : all) {
        for (const Extended a : {1.0L, 10.0L}) {
            ours = std::fmax(ours, LargestDeviation<OurEngine>(expression, a));
            ours = std::fmax(ours, LargestDeviation<OurBlocks>(expression, a));
            muparser = std::fmax(muparser, LargestDeviation<Muparser>(expression, a));
            fparser = std::fmax(fparser, LargestDeviation<Fparser>(expression, a));
        }
    }
    std::printf(
        "Values agree on every point; largest relative difference from the hand-written value:\n"
        "  ours %.3g, muparser %.3g, fparser %.3g\n\n",
        ours, muparser, fparser);
}

// Every point in turn; the block path takes them all at once.
template <typename Evaluator>
void EvaluateAll(Evaluator& evaluator) {
    if constexpr (requires { evaluator.EvaluateAll(SamplePoints()); }) {
        evaluator.EvaluateAll(SamplePoints());
    } else {
        for (const Extended x : SamplePoints()) benchmark::DoNotOptimize(evaluator.Evaluate(x));
    }
}

// One iteration evaluates every point, setting X before each value.
template <typename Evaluator>
void EvaluatePoints(benchmark::State& state, const Expression& expression) {
    Evaluator evaluator(expression);
    evaluator.SetParameter(1);
    for (auto _ : state) EvaluateAll(evaluator);
}

template <typename Evaluator>
void CompileTerm(benchmark::State& state, const Expression& expression) {
    Evaluator evaluator(expression);
    for (auto _ : state) evaluator.Compile(expression);
}

// One curve for each of ten parameter values, 1000 points each.
template <typename Evaluator>
void SampleCurves(benchmark::State& state, const Expression& expression) {
    Evaluator evaluator(expression);
    for (auto _ : state) {
        for (int a = 1; a <= ParameterCount; ++a) {
            evaluator.SetParameter(a);
            EvaluateAll(evaluator);
        }
    }
}

template <typename Evaluator>
void Register(const std::string& kind, const std::string& label, const Expression& expression,
              void (*run)(benchmark::State&, const Expression&)) {
    benchmark::RegisterBenchmark((kind + "/" + label + "/" + Evaluator::Name).c_str(), run, expression)
        ->Unit(benchmark::kMicrosecond);
}

std::string Label(std::size_t index) { return std::string("e").append(std::to_string(index + 1)); }

// Grouped by expression, so that the console shows the evaluators of one term together.
template <typename... Evaluators>
void RegisterEvaluations() {
    const auto& expressions = Expressions();
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        (Register<Evaluators>("evaluate", Label(i), expressions[i], EvaluatePoints<Evaluators>), ...);
    }
}

template <typename... Evaluators>
void RegisterCompilations() {
    const auto& expressions = Expressions();
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        (Register<Evaluators>("compile", Label(i), expressions[i], CompileTerm<Evaluators>), ...);
    }
}

template <typename... Evaluators>
void RegisterSampling() {
    (Register<Evaluators>("sample", "curves", SampledExpression(), SampleCurves<Evaluators>), ...);
}

void RegisterBenchmarks() {
    RegisterEvaluations<OurEngine, OurBlocks, Muparser, Fparser, ByHand>();
    RegisterCompilations<OurEngine, Muparser, Fparser>();
    RegisterSampling<OurEngine, OurBlocks, Muparser, Fparser, ByHand>();
}

std::vector<SummaryRow> SummaryRows() {
    std::vector<SummaryRow> rows;
    const auto& expressions = Expressions();
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        rows.push_back({Label(i), expressions[i].ours, expressions[i].muparserGoal,
                        expressions[i].blocksToMuparserGoal, expressions[i].blocksToHandGoal});
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    BenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(&arguments.count, arguments.values.data());
    if (benchmark::ReportUnrecognizedArguments(arguments.count, arguments.values.data())) return 1;
    CrossCheck();
    RegisterBenchmarks();
    EvaluatorSummary summary({OurEngine::Name, OurBlocks::Name, Muparser::Name, Fparser::Name, ByHand::Name},
                             PointCount, ParameterCount);
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.PrintTables(SummaryRows(), SampledExpression().ours);
    benchmark::Shutdown();
    return 0;
}
