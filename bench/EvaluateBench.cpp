// Speed of the expression evaluator: the documented table of inputs, and long expressions of
// about 200 characters with 20 nested groups. The "per_expr" counter is the time per input.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calculator/Z_Evaluate2.h"

namespace {

using zettlix::DateTime;
using zettlix::Z_Evaluate2::Evaluate;
using zettlix::Z_Evaluate2::Fault;

const DateTime kToday{2026, 12, 13, 10, 30, 15};

const std::vector<std::string> kTable = {
    "2+3*4", "(2+3)*4", "10-2-3", "2^3^2", "-2^2", "3-2^2", "2,5*2", "1E3+1", "1E-3*2",
    "2^0.5", "PI", "2*PI", "pi", "7\\2", "-7\\2", "7.5\\2", "7MOD3", "-7MOD3", "5!", "0!",
    "3!!", "170!", "171!", "12345!", "5/0", "5\\0", "5MOD0", "LOG0", "SQR-1", "(1+2",
    "(5/0)+1", "SIN(0)+5", "TAN(0)", "SEC(0)", "CLG(1000)", "ARCCOS(0)", "SIN1+SIN2",
    "SIN(COS(0))", "NOT0", "5AND3", "5OR2", "12AND10OR1", "2>1", "2<1", "1=1", "1+1=2", "5*",
    "5+", "5^", "", "()"};

// Twenty groups nested around a core, each adding an operator and a function or number, then
// flat terms up to about 200 characters.
std::string longExpression(int variant) {
    static const char* const kSteps[] = {"+2.5", "*1.01", "-SQR4", "/3", "+SIN.5", "*2",
                                         "-COS1", "+ABS-3", "/1.5", "+LOG10"};
    std::string text = "1.25";
    for (int i = 0; i < 20; ++i) text = "(" + text + kSteps[(i + variant) % 10] + ")";
    static const char* const kTail[] = {"+1.5*2", "-3/4", "+2^3", "-EXP1", "+7MOD3"};
    for (int i = 0; text.size() < 200; ++i) text += kTail[(i + variant) % 5];
    return text;
}

void evaluateAll(benchmark::State& state, const std::vector<std::string>& inputs) {
    for (auto _ : state) {
        for (const std::string& input : inputs) {
            std::string text = input;
            try {
                benchmark::DoNotOptimize(Evaluate(text, kToday));
            } catch (const Fault&) {
                state.SkipWithError("an input faulted");
                return;
            }
        }
    }
    state.counters["per_expr"] = benchmark::Counter(
        static_cast<double>(inputs.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EvaluateDocumentedTable(benchmark::State& state) { evaluateAll(state, kTable); }
BENCHMARK(BM_EvaluateDocumentedTable);

void BM_EvaluateLongNested(benchmark::State& state) {
    std::vector<std::string> inputs;
    for (int variant = 0; variant < 5; ++variant) inputs.push_back(longExpression(variant));
    state.SetLabel(std::to_string(inputs.front().size()) + " chars, 20 nested groups");
    evaluateAll(state, inputs);
}
BENCHMARK(BM_EvaluateLongNested);

} // namespace
