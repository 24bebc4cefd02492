// Redaction of text forms before they are logged: the cost must grow with the text, not with
// its square, since a server message can hold one very long word.
#include "core/logging/redaction.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RedactLongWord(benchmark::State& state)
{
    const QString text = QStringLiteral("ValidationFailed(message: ") + QString(state.range(0), QLatin1Char('x'))
        + QStringLiteral(", password: hunter2)");
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::redactSecrets(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RedactLongWord)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

void BM_RedactManyFields(benchmark::State& state)
{
    QString text = QStringLiteral("State(");
    for (int i = 0; i < state.range(0); ++i)
        text += QStringLiteral("name%1: value %1, token: t%1, ").arg(i);
    text += QLatin1Char(')');
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::redactSecrets(text));
    state.SetComplexityN(text.size());
}
BENCHMARK(BM_RedactManyFields)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

void BM_RedactAndCutState(benchmark::State& state)
{
    const QString text = QStringLiteral("Failure(message: ") + QString(state.range(0), QLatin1Char('y')) + QLatin1Char(')');
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::redactAndCut(text, 100));
}
BENCHMARK(BM_RedactAndCutState)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
