// Row synchronisation of the data grid: a full replacement of 10,000 rows and an append of
// 10,000 rows after 10,000 unchanged ones (the prefix check plus the insert).
#include "core/utils/widgets/data_grid/app_pluto_grid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace tavrin::ui;

namespace {

QList<GridColumn> columns()
{
    CustomPlutoColumn::NumberOptions money;
    money.numberFormat = QStringLiteral("#,##0.00");
    return {CustomPlutoColumn::createTextColumn("_id", "id"), CustomPlutoColumn::createTextColumn("ref", "Reference"),
            CustomPlutoColumn::createTextColumn("customer", "Customer"), CustomPlutoColumn::createTextColumn("status", "Status"),
            CustomPlutoColumn::createNumberColumn("items", "Items"), CustomPlutoColumn::createNumberColumn("total", "Total", money)};
}

// Only the _id cell moves with the salt: row 5 gets 5 with salt 0 and 100005 with salt 100000, its
// other cells unchanged. With equal start and salt, a shorter list equals the beginning of a
// longer one, which the append benchmark relies on.
QList<GridRow> rows(int from, int count, int salt = 0)
{
    QList<GridRow> out;
    out.reserve(count);
    for (int i = from; i < from + count; ++i)
        out.append({{"_id", i + salt}, {"ref", QStringLiteral("ORD-%1").arg(i)}, {"customer", QStringLiteral("Customer %1").arg(i % 97)},
                    {"status", QStringLiteral("pending")}, {"items", i % 9}, {"total", i * 3.25}});
    return out;
}

void BM_FullSync10k(benchmark::State& state)
{
    AppPlutoGrid::Params p;
    p.columns = columns();
    AppPlutoGrid grid(p);
    grid.resize(1200, 800);
    int salt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The salt grows before use, so the first iteration has ids from 100000 and the second
        // from 200000. The step exceeds the 10,000 rows, so neighbouring iterations share no id.
        const auto next = rows(0, 10000, ++salt * 100000);
        state.ResumeTiming();
        grid.setRows(p.columns, next);
        grid.flushPendingSync();
        benchmark::DoNotOptimize(grid.model()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_Append10kAfter10k(benchmark::State& state)
{
    AppPlutoGrid::Params p;
    p.columns = columns();
    const auto first = rows(0, 10000);
    const auto both = rows(0, 20000);
    for (auto _ : state) {
        state.PauseTiming();
        p.rows = first;
        // A new grid is needed per iteration, because the last one already took in all 20,000
        // rows; it is built while the clock is paused.
        AppPlutoGrid grid(p);
        grid.resize(1200, 800);
        state.ResumeTiming();
        grid.setRows(p.columns, both);
        grid.flushPendingSync();
        // A count other than 10,000 means the time belongs to another path than the append, so the
        // result is reported as an error.
        if (grid.lastAppendCount() != 10000)
            state.SkipWithError("rows were replaced instead of appended");
        benchmark::DoNotOptimize(grid.model()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

BENCHMARK(BM_FullSync10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append10kAfter10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
