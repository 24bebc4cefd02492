// Catalogue bootstrap writes, barcode lookup, search and watch re-emission over 100,000 items.
#include "core/components/database/database.h"
#include "core/components/database/src/daos/item_search_index.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <map>
#include <qcoro/qcorotask.h>

using namespace tavrin::db;

namespace {

constexpr int kCatalogueSize = 100'000;

QString itemName(qint64 id) { return QStringLiteral("{\"en\":\"Item %1\",\"ar\":\"صنف %1\"}").arg(id); }
QString itemBarcode(qint64 id) { return QStringLiteral("62%1").arg(id, 10, 10, QLatin1Char('0')); }

ItemsCompanion itemCompanion(qint64 id)
{
    ItemsCompanion c;
    c.id = id;
    c.name = itemName(id);
    c.sku = QStringLiteral("SKU-%1").arg(id);
    c.barcode = itemBarcode(id);
    c.price = 9.5;
    c.taxPercent = 15.0;
    c.type = QStringLiteral("product");
    c.isActive = true;
    c.quantity = qint64(10);
    c.createdAt = QDateTime::currentDateTime();
    c.updatedAt = QDateTime::currentDateTime();
    return c;
}

CustomersCompanion customerCompanion(qint64 id)
{
    auto c = CustomersCompanion::insert(QUuid::createUuid().toString(QUuid::WithoutBraces), QString::number(id),
                                        QStringLiteral("Customer %1").arg(id), QStringLiteral("05%1").arg(id, 8, 10, QLatin1Char('0')));
    c.id = id;
    c.email = QStringLiteral("c%1@example.com").arg(id);
    c.language = QStringLiteral("ar");
    c.createdAt = QDateTime::currentDateTime();
    return c;
}

// A file with the schema and `size` items (100,000 unless told), made once per size and copied
// for each benchmark.
QString seededFile(int size = kCatalogueSize)
{
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    QString& path = paths[size];
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("seed-%1.sqlite").arg(size));
    auto sqlite = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    sqlite->exec("PRAGMA journal_mode = WAL;");
    Executor ex(std::move(sqlite));
    ex.transaction([&] {
        MigrationManager::create(ex);
        ex.setUserVersion(AppDatabase::schemaVersion);
        for (qint64 id = 1; id <= size; ++id) {
            ex.insert(ItemsTable::info(), itemCompanion(id));
            ex.execute(QStringLiteral("INSERT INTO category_items (category_id, item_id) VALUES (?, ?)"), {id % 50 + 1, id});
        }
    });
    ex.executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    return path;
}

struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<Executor> ex;
    explicit Bench(int size = kCatalogueSize)
    {
        QFile::copy(seededFile(size), dir.filePath(QStringLiteral("db.sqlite")));
        auto sqlite = std::make_unique<SQLite::Database>(dir.filePath(QStringLiteral("db.sqlite")).toStdString(), SQLite::OPEN_READWRITE);
        sqlite->exec("PRAGMA journal_mode = WAL;");
        sqlite->exec("PRAGMA busy_timeout = 5000;");
        ex = std::make_unique<Executor>(std::move(sqlite));
    }
};

// A bootstrap page: 100 new items, each with two category links, through the DAO.
void BM_UpsertItemsPage(benchmark::State& state)
{
    Bench b;
    qint64 next = kCatalogueSize + 1;
    for (auto _ : state) {
        std::vector<ItemWithCategories> page;
        page.reserve(100);
        for (int i = 0; i < 100; ++i, ++next)
            page.push_back({itemCompanion(next), {next % 50 + 1, next % 7 + 100}});
        CatalogDao::upsertItemsWithCategories(*b.ex, page);
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations() * 100), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpsertItemsPage)->Unit(benchmark::kMillisecond);

// The same rows with a plain prepared insert in one transaction: what SQLite itself costs.
void BM_RawInsertItemsPage(benchmark::State& state)
{
    Bench b;
    SQLite::Database& sqlite = b.ex->database();
    SQLite::Statement insert(sqlite, "INSERT INTO items (id, name, sku, barcode, price, tax_percent, type, is_active, quantity, "
                                     "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement unlink(sqlite, "DELETE FROM category_items WHERE item_id = ?");
    SQLite::Statement link(sqlite, "INSERT OR IGNORE INTO category_items (category_id, item_id) VALUES (?, ?)");
    qint64 next = kCatalogueSize + 1;
    for (auto _ : state) {
        SQLite::Transaction tx(sqlite);
        for (int i = 0; i < 100; ++i, ++next) {
            const qint64 now = QDateTime::currentSecsSinceEpoch();
            insert.bind(1, static_cast<int64_t>(next));
            insert.bind(2, itemName(next).toStdString());
            insert.bind(3, QStringLiteral("SKU-%1").arg(next).toStdString());
            insert.bind(4, itemBarcode(next).toStdString());
            insert.bind(5, 9.5);
            insert.bind(6, 15.0);
            insert.bind(7, "product");
            insert.bind(8, 1);
            insert.bind(9, 10);
            insert.bind(10, static_cast<int64_t>(now));
            insert.bind(11, static_cast<int64_t>(now));
            insert.exec();
            insert.reset();
            unlink.bind(1, static_cast<int64_t>(next));
            unlink.exec();
            unlink.reset();
            for (qint64 category : {next % 50 + 1, next % 7 + 100}) {
                link.bind(1, static_cast<int64_t>(category));
                link.bind(2, static_cast<int64_t>(next));
                link.exec();
                link.reset();
            }
        }
        tx.commit();
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations() * 100), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawInsertItemsPage)->Unit(benchmark::kMillisecond);

// A bootstrap page of 1000 customers, upserted in one transaction.
void BM_UpsertCustomersPage(benchmark::State& state)
{
    Bench b;
    qint64 next = 1;
    for (auto _ : state) {
        std::vector<CustomersCompanion> page;
        page.reserve(1000);
        for (int i = 0; i < 1000; ++i, ++next)
            page.push_back(customerCompanion(next));
        b.ex->transaction([&] {
            for (const auto& c : page)
                b.ex->upsert(CustomersTable::info(), c);
        });
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations() * 1000), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpsertCustomersPage)->Unit(benchmark::kMillisecond);

void BM_RawInsertCustomersPage(benchmark::State& state)
{
    Bench b;
    SQLite::Database& sqlite = b.ex->database();
    SQLite::Statement insert(sqlite, "INSERT INTO customers (uuid, global_id, full_name, phone_number, id, email, language, created_at) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    qint64 next = 1;
    for (auto _ : state) {
        std::vector<CustomersCompanion> page;
        page.reserve(1000);
        for (int i = 0; i < 1000; ++i, ++next)
            page.push_back(customerCompanion(next));
        SQLite::Transaction tx(sqlite);
        for (const auto& c : page) {
            insert.bind(1, c.uuid.value->toStdString());
            insert.bind(2, c.globalId.value->toStdString());
            insert.bind(3, c.fullName.value->toStdString());
            insert.bind(4, c.phoneNumber.value->toStdString());
            insert.bind(5, static_cast<int64_t>(*c.id.value));
            insert.bind(6, c.email.value->toStdString());
            insert.bind(7, c.language.value->toStdString());
            insert.bind(8, static_cast<int64_t>(c.createdAt.value->toSecsSinceEpoch()));
            insert.exec();
            insert.reset();
        }
        tx.commit();
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations() * 1000), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawInsertCustomersPage)->Unit(benchmark::kMillisecond);

void BM_FindItemByBarcode(benchmark::State& state)
{
    Bench b;
    qint64 id = 1;
    for (auto _ : state) {
        auto item = CatalogDao::findItemByBarcode(*b.ex, itemBarcode(id));
        benchmark::DoNotOptimize(item);
        id = id % kCatalogueSize + 7919;
    }
}
BENCHMARK(BM_FindItemByBarcode)->Unit(benchmark::kMicrosecond);

// The category list the till shows: 2,000 of the 100,000 items, read and mapped to rows.
void BM_ItemsByCategory(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        auto items = CatalogDao::itemsByCategory(*b.ex, 1);
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ItemsByCategory)->Unit(benchmark::kMillisecond);

// The search inside category 1 (1,000 items at 50,000, 2,000 at 100,000; every match returned),
// beside reading the category's items, in one run: the first argument is the catalogue's size.
// Misses, texts matching at most 50 items of the category, texts matching all of it, and a long
// run of zeros.
const QStringList kCategorySearchTexts{QStringLiteral("no such item"), QStringLiteral("q"), QStringLiteral("item 12"),
                                       QStringLiteral("6200001"), QStringLiteral("sku-99"), QStringLiteral("i"),
                                       QStringLiteral("620000"), QString(200, QLatin1Char('0'))};

void BM_CategoryItems(benchmark::State& state)
{
    Bench b(int(state.range(0)));
    size_t found = 0;
    for (auto _ : state) {
        auto items = CatalogDao::itemsByCategory(*b.ex, 1);
        found = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.SetLabel(QStringLiteral("%1 items").arg(found).toStdString());
}
BENCHMARK(BM_CategoryItems)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SearchInCategory(benchmark::State& state)
{
    Bench b(int(state.range(0)));
    const QString text = kCategorySearchTexts[int(state.range(1))];
    (void)CatalogDao::searchItems(*b.ex, QStringLiteral("x")); // builds the index
    size_t found = 0;
    for (auto _ : state) {
        auto items = CatalogDao::searchItemsInCategory(*b.ex, text, 1);
        found = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.SetLabel(QStringLiteral("\"%1\" %2 found").arg(text.size() > 20 ? QStringLiteral("0 × %1").arg(text.size()) : text).arg(found).toStdString());
}
BENCHMARK(BM_SearchInCategory)
    ->ArgsProduct({{50'000, 100'000}, benchmark::CreateDenseRange(0, 7, 1)})
    ->Unit(benchmark::kMillisecond);

// The first page of a catalogue search, the search index already built: a text that matches
// nothing, one letter that matches nothing, a name's JSON key (matches nothing: keys are not
// searched), a common text, an Arabic text, a barcode prefix, a rare SKU; then texts whose every
// one-, two- and three-character piece every item holds (all barcodes start "6200000"): barcode
// prefixes that match nothing, a run of zeros, and a prefix only the last item has; then long
// runs of zeros, one longer than every item's text and one just shorter.
const QStringList kSearchTexts{QStringLiteral("no such item"), QStringLiteral("q"), QStringLiteral("en"), QStringLiteral("item 12"),
                               QStringLiteral("صنف 99"), QStringLiteral("620000"), QStringLiteral("sku-99999"),
                               QStringLiteral("620000000000"), QStringLiteral("20000000000"), QStringLiteral("000000000000"),
                               QStringLiteral("6200001"), QString(200, QLatin1Char('0')),
                               QString(40, QLatin1Char('0'))};

void BM_SearchItems(benchmark::State& state)
{
    Bench b;
    const QString text = kSearchTexts[int(state.range(0))];
    (void)CatalogDao::searchItems(*b.ex, text); // builds the index, as the first search after a bootstrap does
    size_t found = 0;
    for (auto _ : state) {
        auto items = CatalogDao::searchItems(*b.ex, text);
        found = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.SetLabel(QStringLiteral("\"%1\" %2 found").arg(text.size() > 20 ? QStringLiteral("0 × %1").arg(text.size()) : text).arg(found).toStdString());
}
BENCHMARK(BM_SearchItems)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

// Building the search index over 100,000 items (once after a bootstrap, or after another
// connection wrote the file), and catching up with one changed item.
void BM_SearchIndexBuild(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Bench b;
        state.ResumeTiming();
        benchmark::DoNotOptimize(CatalogDao::searchItems(*b.ex, QStringLiteral("x")));
        state.counters["pieces"] = double(b.ex->itemSearchIndex().entries());
    }
}
BENCHMARK(BM_SearchIndexBuild)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SearchAfterOneWrite(benchmark::State& state)
{
    Bench b;
    (void)CatalogDao::searchItems(*b.ex, QStringLiteral("item 12"));
    qint64 n = 0;
    for (auto _ : state) {
        b.ex->execute(QStringLiteral("UPDATE items SET name = ? WHERE id = 77"), {QStringLiteral("{\"en\":\"Renamed %1\"}").arg(++n)});
        benchmark::DoNotOptimize(CatalogDao::searchItems(*b.ex, QStringLiteral("renamed")));
    }
}
BENCHMARK(BM_SearchAfterOneWrite)->Unit(benchmark::kMillisecond);

// From issuing a committed write (a stock update) to the changed search result arriving on
// the subscriber's thread, through the worker thread.
void BM_WatchReemission(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile::copy(seededFile(), dir.filePath(QStringLiteral("db.sqlite")));
    AppDatabase db(dir.path(), DatabaseServices{});
    QObject context;
    int deliveries = 0;
    auto handle = db.catalogDao().watchItemsByCategory(1, &context, [&](const DbResult<std::vector<Item>>&) { ++deliveries; });
    while (deliveries < 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qint64 quantity = 11;
    for (auto _ : state) {
        const int before = deliveries;
        QElapsedTimer timer;
        timer.start();
        auto write = db.catalogDao().applyRemoteStockUpdate(50, ++quantity); // item 50 is in category 1
        while (deliveries == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QCoro::waitFor(write);
    }
}
BENCHMARK(BM_WatchReemission)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same committed write without a watcher: the part of the latency above that is the
// commit itself (WAL append and sync).
void BM_StockUpdateCommit(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile::copy(seededFile(), dir.filePath(QStringLiteral("db.sqlite")));
    AppDatabase db(dir.path(), DatabaseServices{});
    QCoro::waitFor(db.catalogDao().applyRemoteStockUpdate(50, 1));
    qint64 quantity = 11;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(db.catalogDao().applyRemoteStockUpdate(50, ++quantity));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_StockUpdateCommit)->UseManualTime()->Unit(benchmark::kMillisecond);

// Re-emission of the till's search stream (at most 50 rows) after a commit.
void BM_WatchReemissionSearch(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile::copy(seededFile(), dir.filePath(QStringLiteral("db.sqlite")));
    AppDatabase db(dir.path(), DatabaseServices{});
    QObject context;
    int deliveries = 0;
    auto handle = db.catalogDao().searchItems(QStringLiteral("item 5"), &context, [&](const DbResult<std::vector<Item>>&) { ++deliveries; });
    while (deliveries < 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qint64 quantity = 11;
    for (auto _ : state) {
        const int before = deliveries;
        QElapsedTimer timer;
        timer.start();
        auto write = db.catalogDao().applyRemoteStockUpdate(5, ++quantity); // "Item 5" is in the first page
        while (deliveries == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QCoro::waitFor(write);
    }
}
BENCHMARK(BM_WatchReemissionSearch)->UseManualTime()->Unit(benchmark::kMillisecond);

// One committed write (a stock update) through the worker with the till's search open on a text,
// to the worker being free again: the write, the search's re-run after the commit and its
// delivery when the page changed. Argument 0: no search open; then "620000000000" (a miss
// every item is a candidate for), "6200001" (one found), "item 5" (a full page that holds the
// item written); then inside category 1, which holds the item written (50): "i" (the whole
// category, 2,000 items) and "item 55" (its 23 matches).
const QStringList kOpenSearches{QString(), QStringLiteral("620000000000"), QStringLiteral("6200001"), QStringLiteral("item 5"),
                                QStringLiteral("i"), QStringLiteral("item 55")};
constexpr int kFirstCategorySearch = 4;

// The worker's side of the figure above, on the executor: a stock update, then the search again.
void BM_SearchAfterStockWrite(benchmark::State& state)
{
    Bench b;
    const QString text = kOpenSearches[int(state.range(0))];
    (void)CatalogDao::searchItems(*b.ex, text);
    qint64 quantity = 11;
    for (auto _ : state) {
        CatalogDao::applyRemoteStockUpdate(*b.ex, 5, ++quantity);
        benchmark::DoNotOptimize(CatalogDao::searchItems(*b.ex, text));
    }
    state.SetLabel(QStringLiteral("\"%1\"").arg(text).toStdString());
}
BENCHMARK(BM_SearchAfterStockWrite)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// The worker's side of the live search inside category 1 (2,000 items) on the executor: a stock
// update of one of its items, then the search's re-run. Arg 0: "i" (the whole category), 1: "item 55".
void BM_CategorySearchAfterStockWrite(benchmark::State& state)
{
    Bench b;
    LiveCategorySearch search(state.range(0) == 0 ? QStringLiteral("i") : QStringLiteral("item 55"), 1);
    (void)search.next(*b.ex, false); // the result is dropped at once, as a subscriber drops it
    qint64 quantity = 11;
    for (auto _ : state) {
        CatalogDao::applyRemoteStockUpdate(*b.ex, 50, ++quantity);
        benchmark::DoNotOptimize(search.next(*b.ex, true));
    }
}
BENCHMARK(BM_CategorySearchAfterStockWrite)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_WriteWithSearchOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile::copy(seededFile(), dir.filePath(QStringLiteral("db.sqlite")));
    AppDatabase db(dir.path(), DatabaseServices{});
    QObject context;
    const QString text = kOpenSearches[int(state.range(0))];
    int deliveries = 0;
    WatchHandle handle;
    const bool inCategory = state.range(0) >= kFirstCategorySearch;
    const qint64 written = inCategory ? 50 : 5;
    if (!text.isEmpty()) {
        const auto count = [&](const DbResult<std::vector<Item>>&) { ++deliveries; };
        handle = inCategory ? db.catalogDao().searchItemsInCategory(text, 1, &context, count)
                            : db.catalogDao().searchItems(text, &context, count);
        while (deliveries < 1)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    qint64 quantity = 11;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(db.catalogDao().applyRemoteStockUpdate(written, ++quantity));
        // The worker runs its jobs in order: this read starts once the re-run is done.
        QCoro::waitFor(db.catalogDao().findItemByBarcode(itemBarcode(written)));
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetLabel(text.isEmpty() ? std::string("no search open")
                                  : QStringLiteral("\"%1\" open%2").arg(text, inCategory ? QStringLiteral(" in category 1") : QString()).toStdString());
}
BENCHMARK(BM_WriteWithSearchOpen)->DenseRange(0, 5)->UseManualTime()->MinTime(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
