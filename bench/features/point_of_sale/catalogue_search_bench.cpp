// From a keystroke in the catalogue search to the updated product grid, over a local database of
// 100,000 items: the search field's event, the catalogue container, the live query on the
// database worker, the mapping, the new state and the grid's cards rebound on screen.
#include "core/components/database/database.h"
#include "core/time/clock.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/data/repositories/pos_catalog_repository_impl.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/till_search_field.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

using namespace tavrin;
using namespace tavrin::pos;

namespace {

constexpr int kCatalogueSize = 100'000;
constexpr int kCategories = 50;

struct World {
    QTemporaryDir dir;
    std::unique_ptr<db::AppDatabase> database;
    std::shared_ptr<PosOrdersBloc> orders = std::make_shared<PosOrdersBloc>();
    std::shared_ptr<PosCatalogBloc> catalog;
    std::shared_ptr<TillEnvironment> env = std::make_shared<TillEnvironment>();
    ui::TextController search;
    QWidget window;
    till::CatalogPane* pane = nullptr;

    World()
    {
        database = std::make_unique<db::AppDatabase>(dir.path(), db::DatabaseServices{});
        std::vector<db::CategoriesCompanion> cats;
        for (int c = 1; c <= kCategories; ++c) {
            db::CategoriesCompanion cat;
            cat.id = c;
            cat.name = QStringLiteral("{\"en\":\"Category %1\",\"ar\":\"فئة %1\"}").arg(c);
            cat.isActive = true;
            cats.push_back(cat);
        }
        (void)QCoro::waitFor(database->catalogDao().upsertCategories(cats));
        for (int from = 1; from <= kCatalogueSize; from += 2000) {
            std::vector<db::ItemWithCategories> page;
            for (int id = from; id < from + 2000; ++id) {
                db::ItemsCompanion i;
                i.id = id;
                i.name = QStringLiteral("{\"en\":\"Item %1\",\"ar\":\"صنف %1\"}").arg(id);
                i.sku = QStringLiteral("SKU-%1").arg(id);
                i.barcode = QStringLiteral("62%1").arg(id, 10, 10, QLatin1Char('0'));
                i.price = 9.5;
                i.taxPercent = 15.0;
                i.isActive = true;
                i.quantity = qint64(10);
                page.push_back({i, {qint64(id % kCategories + 1)}});
            }
            (void)QCoro::waitFor(database->catalogDao().upsertItemsWithCategories(page));
        }
        auto source = std::make_shared<POSLocaleDataSource>(*database);
        catalog = std::make_shared<PosCatalogBloc>(std::make_shared<WatchCatalogUseCase>(std::make_shared<PosCatalogRepositoryImpl>(source)));
        env->orders = orders;
        env->catalog = catalog;
        orders->add(orders_event::CreateNewOrder{});
        catalog->add(catalog_event::Started{});
        window.resize(1280, 820);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        pane = new till::CatalogPane({env, &search, false, {}}, &window);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pane);
        window.show();
        waitFor([&] { return catalog->state().items.size() == size_t(kCatalogueSize); }, 60000);
    }

    // The longest the event loop went without a turn while waiting: what a cashier would feel.
    static inline qint64 longestStallMs = 0;

    static bool waitFor(const std::function<bool()>& done, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        QElapsedTimer turn;
        turn.start();
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            longestStallMs = std::max(longestStallMs, turn.restart());
        }
        return true;
    }

    // Lets the worker finish what the last benchmark left it (a cleared search puts the browsed
    // list back at once and reads the whole catalogue again behind it), so that the next one does
    // not wait behind it.
    static void settle() { waitFor([] { return false; }, 600); }

    // The grid shows the catalogue state's list: the first card in view is its first item.
    template <class List>
    bool gridShows(const List& items) const
    {
        const auto cards = pane->grid()->visibleCards();
        if (items.empty())
            return pane->itemArea() != till::CatalogPane::ItemArea::results;
        return !cards.empty() && cards.front()->item().id == items.front().id;
    }
    // One keystroke into the search field, timed until the grid shows the new result (its first
    // item: the list before the keystroke is still in the state while the worker answers).
    bool type(int key, const QString& expectedQuery, int expectedFirstId)
    {
        QTest::keyClick(pane->searchField()->editor(), Qt::Key(key));
        return waitFor([&] {
            const auto& s = catalog->state();
            return s.searchQuery == expectedQuery && !s.items.empty() && s.items.front().id == expectedFirstId
                   && gridShows(s.items);
        });
    }
};

World* g_world = nullptr; // built by the first benchmark, removed (with its database file) at the end

World& world()
{
    if (!g_world)
        g_world = new World;
    return *g_world;
}

// "Item 4" ↔ "Item 42": each keystroke changes the result (at most 50 rows).
void BM_KeystrokeToGrid(benchmark::State& state)
{
    World& w = world();
    w.pane->searchField()->editor()->setFocus();
    QTest::keyClicks(w.pane->searchField()->editor(), "Item 4");
    // Timed from the first answer on: the search index is built by the first search after the
    // 100,000 rows were written (the app's bootstrap builds it when it ends).
    World::waitFor([&] {
        const auto& s = w.catalog->state();
        return s.searchQuery == "item 4" && !s.items.empty() && s.items.size() <= 50;
    });
    bool forward = true;
    World::longestStallMs = 0;
    for (auto _ : state) {
        const bool ok = forward ? w.type(Qt::Key_2, QStringLiteral("item 42"), 42) : w.type(Qt::Key_Backspace, QStringLiteral("item 4"), 4);
        if (!ok)
            state.SkipWithError("the grid did not follow the keystroke");
        forward = !forward;
    }
    state.counters["longest_ui_stall_ms"] = double(World::longestStallMs);
    w.pane->searchField()->pressClear();
    World::waitFor([&] { return w.catalog->state().items.size() == size_t(kCatalogueSize); }, 60000);
    World::settle();
}

// A keystroke that matches nothing: the worker reads every item before answering.
void BM_KeystrokeToEmptyGrid(benchmark::State& state)
{
    World& w = world();
    w.pane->searchField()->editor()->setFocus();
    QTest::keyClicks(w.pane->searchField()->editor(), "Item 42");
    World::waitFor([&] { return w.catalog->state().searchQuery == "item 42"; });
    bool forward = true;
    World::longestStallMs = 0;
    for (auto _ : state) {
        bool ok;
        if (forward) {
            QTest::keyClick(w.pane->searchField()->editor(), Qt::Key_X);
            ok = World::waitFor([&] { return w.catalog->state().searchQuery == "item 42x" && w.catalog->state().items.empty() && w.gridShows(std::vector<PosItemEntity>{}); });
        } else {
            ok = w.type(Qt::Key_Backspace, QStringLiteral("item 42"), 42);
        }
        if (!ok)
            state.SkipWithError("the grid did not follow the keystroke");
        forward = !forward;
    }
    state.counters["longest_ui_stall_ms"] = double(World::longestStallMs);
    w.pane->searchField()->pressClear();
    World::waitFor([&] { return w.catalog->state().items.size() == size_t(kCatalogueSize); }, 60000);
    World::settle();
}

// Clearing the search: the whole catalogue of 100,000 items comes back into the grid.
void BM_ClearSearchToFullGrid(benchmark::State& state)
{
    World& w = world();
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World::settle();
        QTest::keyClicks(w.pane->searchField()->editor(), "Item 7");
        World::waitFor([&] { return w.catalog->state().searchQuery == "item 7" && w.catalog->state().items.size() <= 50; });
        World::longestStallMs = 0;
        state.ResumeTiming();
        w.pane->searchField()->pressClear();
        if (!World::waitFor([&] { return w.catalog->state().items.size() == size_t(kCatalogueSize) && w.gridShows(w.catalog->state().items); }, 60000))
            state.SkipWithError("the grid did not come back");
        longest = std::max(longest, World::longestStallMs);
    }
    state.counters["longest_ui_stall_ms"] = double(longest);
}

// A category chip: 2,000 of the 100,000 items.
void BM_CategoryToGrid(benchmark::State& state)
{
    World& w = world();
    int category = 1;
    World::longestStallMs = 0;
    for (auto _ : state) {
        category = category % kCategories + 1;
        w.catalog->add(catalog_event::CategorySelected{category});
        if (!World::waitFor([&] {
                const auto& items = w.catalog->state().items;
                return items.size() == 2000 && items.front().id % kCategories + 1 == category && w.gridShows(items);
            }))
            state.SkipWithError("the grid did not follow the category");
    }
    state.counters["longest_ui_stall_ms"] = double(World::longestStallMs);
    w.catalog->add(catalog_event::CategorySelected{std::nullopt});
    World::waitFor([&] { return w.catalog->state().items.size() == size_t(kCatalogueSize); }, 60000);
    World::settle();
}

} // namespace

BENCHMARK(BM_KeystrokeToGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_KeystrokeToEmptyGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_CategoryToGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_ClearSearchToFullGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_world; // its temporary directory holds a 20 MB database
    g_world = nullptr;
    return 0;
}
