// The sync engine against the fake sync gateway on loopback and a database in a temporary
// folder: the bootstrap download, one change-feed page, and a drain of pending sales.
#include "core/components/database/database.h"
#include "core/networking/api_routes.h"
#include "core/networking/auth_failure_stream.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/dio_manager.h"
#include "core/storage/preference_store.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "features/sync/application/bootstrap_engine.h"
#include "features/sync/application/pull_engine.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/data/bulk_upsert.h"
#include "features/sync/data/pos_order_repository.h"
#include "features/sync/data/sync_records.h"
#include "features/sync/data/sync_remote_data_source.h"
#include "support/fake_backend/fake_network_session.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_backend/sync_gateway_routes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QUuid>
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

using namespace tavrin;
using tavrin::testing::runTask;

namespace {

// One till complete with its server: a fake backend on loopback, a signed-in session, a database
// in a temporary folder and the sync engine over them. Construction wires these in dependency
// order. Members are destroyed in reverse order of declaration, so the engine goes before the
// database it was built over, and the database before the folder that holds its file; keep that
// order when adding members.
struct Till {
    QTemporaryDir dir;
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakeNetworkSession session;
    net::NetworkConfig config;
    net::AuthFailureStream failures;
    std::shared_ptr<tavrin::testing::SyncGatewayBackend> gateway = std::make_shared<tavrin::testing::SyncGatewayBackend>();
    QtTimerFactory timers;
    std::unique_ptr<db::AppDatabase> db;
    std::shared_ptr<sync::SyncRemoteDataSource> remote;
    std::unique_ptr<sync::SyncEngine> engine;

    Till()
    {
        backend.listen();
        // The gateway is shared with the routes, so the benchmarks can fill it through `gateway`
        // after the constructor has returned.
        tavrin::testing::installSyncGatewayRoutes(backend, gateway);
        config.centralHost = QStringLiteral("https://central.test/");
        config.tenantHostSuffix = QStringLiteral("tenant.test");
        // Every host under the tenant suffix is redirected to the port the backend took, so this
        // has to come after listen().
        config.hostMap.add(QStringLiteral("*.tenant.test"), QStringLiteral("127.0.0.1:%1").arg(backend.port()));
        auto dio = std::make_shared<net::DioManager>(config, std::make_shared<QNetworkAccessManager>(), failures);
        dio->setLocationToken(QStringLiteral("LOC"));
        // The provider outlives this constructor, so it captures a plain pointer to the member
        // rather than the local variable. It reads the session when called, which is why the view
        // may be set below, after the client is built.
        auto* s = &session;
        net::SessionProvider provider = [s]() -> net::NetworkSession* { return s; };
        auto client = std::make_shared<net::RestClientDio>(dio, std::make_shared<net::BaseUrlResolver>(config, provider), provider);
        SessionView view;
        view.activeTenantId = QStringLiteral("t1");
        view.boundLocationId = 4;
        view.deviceMode = DeviceMode::store;
        session.set(view);
        // Both paths are taken from the gateway itself, so the client calls the same paths the
        // fake backend serves.
        net::ApiRoutes::install({{net::ApiRoute::posSyncPush, gateway->pushPath}, {net::ApiRoute::posSyncPull, gateway->pullPath}});
        remote = std::make_shared<sync::SyncRemoteDataSource>(std::make_shared<net::DioDelegateImpl>(client));
        auto prefs = std::make_shared<PreferencesDaoImpl>(std::make_shared<InMemoryPreferenceStore>());
        db = std::make_unique<db::AppDatabase>(dir.path(), db::DatabaseServices{std::make_shared<InMemorySecureStore>(), prefs, nullptr, nullptr});
        engine = std::make_unique<sync::SyncEngine>(*db, remote, timers);
    }
};

// Spreads the items over category ids 1 to `categories`: with 50 categories, item 49 goes to
// category 50 and item 100 to category 1. `categories` must not be zero when an item is made,
// because of the modulo; the argument set with no categories also has no items.
QJsonObject item(qint64 id, int categories)
{
    return QJsonObject{{"id", id}, {"name", QJsonObject{{"en", QStringLiteral("Item %1").arg(id)}, {"ar", QStringLiteral("صنف %1").arg(id)}}},
                       {"sku", QStringLiteral("SKU-%1").arg(id)}, {"price", 9.5}, {"quantity", 10},
                       {"categories", QJsonArray{QJsonObject{{"id", 1 + id % categories}}}}};
}

// Args: categories, items, customers.
void BM_BootstrapOverLoopback(benchmark::State& state)
{
    const int categories = int(state.range(0)), items = int(state.range(1)), customers = int(state.range(2));
    for (auto _ : state) {
        // Building the till and filling the gateway stay off the clock. A fresh till in each
        // iteration means the bootstrap starts from an empty database.
        state.PauseTiming();
        Till till;
        for (int i = 1; i <= categories; ++i)
            till.gateway->categories.append(QJsonObject{{"id", i}, {"name", QJsonObject{{"en", QStringLiteral("C%1").arg(i)}}}});
        for (int i = 1; i <= items; ++i)
            till.gateway->items.append(item(i, categories));
        for (int i = 1; i <= customers; ++i)
            till.gateway->customers.append(QJsonObject{{"id", i}, {"global_id", QStringLiteral("G%1").arg(i)},
                                                       {"full_name", QStringLiteral("N%1").arg(i)},
                                                       {"phone_number", QStringLiteral("05%1").arg(i)}});
        state.ResumeTiming();
        const auto outcome = runTask(till.engine->bootstrapEngine().run([] { return false; }), 600000);
        if (!outcome)
            state.SkipWithError(failureText(outcome.error()).toUtf8().constData());
    }
    // An iteration-invariant rate is the value times the iterations, divided by the elapsed time.
    // The first argument set has 1,000 + 10,000 + 10,000 = 21,000 rows, so a run of 2 seconds
    // would report 10,500 rows/s.
    state.counters["rows/s"] = benchmark::Counter(double(categories + items + customers), benchmark::Counter::kIsIterationInvariantRate);
}
// The first two sets mix the three datasets, the second at ten times the size; the other three
// load one dataset nearly alone, items keeping a single category to link to. Real time is used
// because work done on the database worker would not show in the main thread's CPU time.
BENCHMARK(BM_BootstrapOverLoopback)->Args({1000, 10000, 10000})->Args({10000, 100000, 100000})->Args({10000, 0, 0})->Args({1, 100000, 0})->Args({0, 0, 100000})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The database side of one bootstrap commit (1,000 rows of one dataset) against a bare prepared
// insert of the same rows into the same tables, both in one transaction on the database worker.
// Arg 0: items with one category link each; 1: customers. Arg 1: 0 the bootstrap's writer, 1 bare.
struct PageRows {
    // A page fills one of the two vectors and leaves the other empty.
    std::vector<db::ItemWithCategories> items;
    std::vector<db::CustomersCompanion> customers;
};

// Makes the rows for ids `firstId` to `firstId` + 999 by passing JSON through the sync feature's
// own converters, so both writers under comparison start from the same row types the sync code
// uses.
PageRows pageRows(bool customers, qint64 firstId)
{
    PageRows rows;
    for (qint64 id = firstId; id < firstId + 1000; ++id) {
        if (customers) {
            QJsonObject c{{"id", id}, {"global_id", QStringLiteral("G%1").arg(id)}, {"full_name", QStringLiteral("N%1").arg(id)},
                          {"phone_number", QStringLiteral("05%1").arg(id)}, {"created_at", "2026-01-15T09:00:00Z"}};
            rows.customers.push_back(*sync::customerRow(c));
        } else {
            QJsonObject raw = item(id, 50);
            raw.insert(QStringLiteral("created_at"), QStringLiteral("2026-01-15T09:00:00Z"));
            rows.items.push_back(*sync::preparedItem(raw, false));
        }
    }
    return rows;
}

// Inserts one row, preparing the statement on the first call and reusing it afterwards. `st` must
// be null at first and belongs to the caller, who finalizes it. The SQL takes its column list from
// the first row, so later rows passed with the same statement must have the same columns in the
// same order.
void bareInsert(db::Executor& ex, const db::TableInfo& table, const db::ColumnValues& values, sqlite3_stmt*& st)
{
    if (!st) {
        QStringList names, marks;
        for (const auto& [name, v] : values) {
            names << name;
            marks << QStringLiteral("?");
        }
        // Two columns a and b give "INSERT INTO t (a,b) VALUES (?,?)". The values are bound by
        // position, never put into the text.
        const QByteArray sql = (QStringLiteral("INSERT INTO ") + table.actualTableName() + QStringLiteral(" (") + names.join(',')
                                + QStringLiteral(") VALUES (") + marks.join(',') + QLatin1Char(')')).toUtf8();
        sqlite3_prepare_v2(ex.database().getHandle(), sql.constData(), -1, &st, nullptr);
    }
    int i = 0;
    for (const auto& [name, v] : values) {
        // SQLite numbers its parameters from 1, so the index is raised before it is used.
        ++i;
        // The stored alternative picks the bind call; whatever is not an integer, a double or a
        // string is bound as null.
        if (const auto* n = std::get_if<qint64>(&v))
            sqlite3_bind_int64(st, i, *n);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(st, i, *d);
        else if (const auto* t = std::get_if<QString>(&v)) {
            const QByteArray u = t->toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text at once. It has to, because `u` is gone
            // by the time the statement is stepped.
            sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_null(st, i);
    }
    sqlite3_step(st);
    // A reset statement can run again. It keeps its old bindings, but the loop above binds every
    // parameter anew for the next row.
    sqlite3_reset(st);
}

void BM_BootstrapCommit(benchmark::State& state)
{
    const bool customers = state.range(0) == 1;
    const bool bare = state.range(1) == 1;
    Till till;
    (void)runTask(till.db->syncDao().getBootstrapPhase()); // opens the file and builds the schema
    // All iterations write to the same till, so the ids must go on rising or the bare inserts
    // would meet existing keys. The first iteration writes 1 to 1,000, the second 1,001 to 2,000,
    // and the tables hold 100,000 rows of the dataset after the last.
    qint64 next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto rows = std::make_shared<PageRows>(pageRows(customers, next));
        next += 1000;
        // Filled for the bare case alone: turning the rows into column values happens off the
        // clock there, while the bootstrap's writer is handed the typed rows.
        std::vector<db::ColumnValues> columns;
        if (bare)
            for (size_t i = 0; i < 1000; ++i)
                columns.push_back(customers ? rows->customers[i].toColumns() : rows->items[i].item.toColumns());
        state.ResumeTiming();
        const auto done = runTask(till.db->transaction<void>([rows, columns, customers, bare](db::Executor& ex) {
            if (!bare) {
                if (customers)
                    sync::writeCatalogRows(ex, {}, {}, rows->customers);
                else
                    sync::writeCatalogRows(ex, {}, rows->items, {});
                return;
            }
            // These statements live for one transaction, so the bare figure includes preparing
            // them once per 1,000 rows.
            sqlite3_stmt* st = nullptr;
            sqlite3_stmt* link = nullptr;
            sqlite3_prepare_v2(ex.database().getHandle(), "INSERT INTO category_items (category_id, item_id) VALUES (?, ?)", -1, &link, nullptr);
            for (size_t i = 0; i < columns.size(); ++i) {
                // One statement is enough, since a run writes either customers or items and never
                // changes table midway.
                bareInsert(ex, customers ? db::CustomersTable::info() : db::ItemsTable::info(), columns[i], st);
                if (!customers)
                    for (qint64 c : rows->items[i].categoryIds) {
                        sqlite3_bind_int64(link, 1, c);
                        // The link goes in after its item, so the item row it names already exists
                        // in this transaction.
                        sqlite3_bind_int64(link, 2, *rows->items[i].item.id.value);
                        sqlite3_step(link);
                        sqlite3_reset(link);
                    }
            }
            // Finalized inside the transaction's callback, while the connection is still at hand;
            // SQLite accepts a null statement here.
            sqlite3_finalize(st);
            sqlite3_finalize(link);
        }));
        if (!done)
            state.SkipWithError(done.error().message.toUtf8().constData());
    }
    // Counts items or customers only. For items, the 1,000 category links written beside them are
    // not in the rate.
    state.counters["rows/s"] = benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
// The product gives four runs: each dataset with the bootstrap's writer and with the bare insert.
BENCHMARK(BM_BootstrapCommit)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApplyPullPage(benchmark::State& state)
{
    Till till;
    // No bootstrap runs in this benchmark, so the cursor is stored directly before the first pull.
    runTask(till.db->syncDao().updateCursor(QStringLiteral("0")));
    qint64 next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // `next` carries on across iterations, so each pull meets 1,000 items with new ids, not
        // changes to items already stored. The till is kept, so its tables grow as the run goes
        // on.
        for (int i = 0; i < 1000; ++i)
            till.gateway->addChange(QStringLiteral("items"), item(next++, 50));
        state.ResumeTiming();
        runTask(till.engine->pullEngine().pull());
    }
    state.counters["changes/s"] = benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ApplyPullPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrainPendingSales(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Till till;
        // Works on the till's own database, so the sales it writes are the ones the engine finds
        // to push.
        sync::PosOrderRepository repo(*till.db, nullptr);
        for (int i = 0; i < 1000; ++i) {
            auto order = db::OrdersCompanion::insert(QString(), QStringLiteral("completed"));
            // Replaces the value given by insert() with an absent one, so the order reaches
            // createOrder() without a uuid.
            order.uuid = db::Value<QString>::absent();
            order.referenceNumber = QStringLiteral("R-%1").arg(i);
            order.totalPrice = 10.0;
            db::OrderItemsCompanion line;
            line.itemId = qint64(1);
            line.quantity = qint64(1);
            db::OrderTendersCompanion cash;
            cash.method = QStringLiteral("cash");
            cash.amount = 10.0;
            cash.status = QStringLiteral("idle");
            (void)runTask(repo.createOrder(order, {line}, {cash}));
        }
        state.ResumeTiming();
        // The clock covers this push alone of the work on sales; the 1,000 createOrder() calls ran
        // while it was paused. The counter below credits all of them to this one call.
        runTask(till.engine->triggerPush(), 600000);
    }
    state.counters["sales/s"] = benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DrainPendingSales)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One sale as the till stores it: 5 lines and a card tender, with its outbox row and id mapping.
struct SaleRows {
    // Holds no ids and no links between the rows yet: bareRows() fills them in for the bare
    // insert, and createOrder() is given the rows without them.
    db::OrdersCompanion order;
    std::vector<db::OrderItemsCompanion> lines;
    std::vector<db::OrderTendersCompanion> tenders;
};

// Builds sale number `n`. Calls with the same `n` give the same content apart from the timestamps,
// which is how the two writers get matching sales.
SaleRows saleRows(int n)
{
    const QDateTime at = QDateTime::currentDateTime();
    SaleRows sale;
    sale.order = db::OrdersCompanion::insert(QString(), QStringLiteral("completed"));
    sale.order.uuid = db::Value<QString>::absent();
    sale.order.referenceNumber = QStringLiteral("T1-%1").arg(n);
    sale.order.paymentMethod = QStringLiteral("card");
    sale.order.source = QStringLiteral("pos");
    // The amounts agree across the rows: five lines of 10.00 make 50.00, 15 percent tax is 1.50 a
    // line and 7.50 in all, and the total of 57.50 is what the card tender pays. Change them
    // together.
    sale.order.subtotal = 50.0;
    sale.order.totalPrice = 57.5;
    sale.order.totalDue = 57.5;
    sale.order.subtotalInclTax = 57.5;
    sale.order.taxAmount = 7.5;
    sale.order.discountAmount = 0.0;
    sale.order.qrCodeData = QStringLiteral("AQVTdG9yZQIPMzAwMDAwMDAwMDAwMDAzAxQyMDI2LTAxLTE1VDA5OjAwOjAwWgQFNTcuNTAFBDcuNTA=");
    sale.order.sendToPos = true;
    sale.order.posSessionId = qint64(1);
    sale.order.createdAt = at;
    sale.order.updatedAt = at;
    for (int i = 0; i < 5; ++i) {
        db::OrderItemsCompanion line;
        line.itemId = qint64(100 + i);
        // arg() replaces every %1, so the one call fills the number into both the English and the
        // Arabic name.
        line.name = QStringLiteral("{\"en\":\"Item %1\",\"ar\":\"صنف %1\"}").arg(100 + i);
        line.price = 10.0;
        line.priceInclTax = 11.5;
        line.quantity = qint64(1);
        line.taxPercent = 15.0;
        line.subtotal = 10.0;
        line.discountAmount = 0.0;
        line.taxableAmount = 10.0;
        line.rowTotal = 10.0;
        line.taxAmount = 1.5;
        line.rowTotalInclTax = 11.5;
        line.createdAt = at;
        line.updatedAt = at;
        sale.lines.push_back(line);
    }
    db::OrderTendersCompanion card;
    card.method = QStringLiteral("card");
    card.amount = 57.5;
    card.status = QStringLiteral("approved");
    card.transactionUuid = QStringLiteral("5b0c6d1e-8a43-4c1b-9a57-2f0d2c1e7a10");
    card.approvalCode = QStringLiteral("123456");
    card.cardScheme = QStringLiteral("mada");
    card.receiptData = QStringLiteral("{\"pan\":\"**** 1234\"}");
    card.meta = QStringLiteral("{\"transaction_uuid\":\"5b0c6d1e\",\"approval_code\":\"123456\",\"status\":\"approved\"}");
    card.createdAt = at;
    sale.tenders.push_back(card);
    return sale;
}

// The rows of `sale` as a bare insert writes them: its ids made beforehand, in table order.
using BareRows = std::vector<std::pair<const db::TableInfo*, db::ColumnValues>>;
// Takes the sale by value because it writes ids into it. `nextChild` counts down across calls and
// is shared by lines and tenders, six ids a sale: the first sale uses -1000000 to -1000004 for its
// lines and -1000005 for its tender, and the next starts at -1000006. The order comes first in the
// result, so its row exists before the rows that refer to it.
BareRows bareRows(SaleRows sale, qint64 orderId, qint64& nextChild)
{
    BareRows rows;
    sale.order.id = orderId;
    // saleRows() leaves the uuid absent, so the bare row borrows the reference number, such as
    // "T1-7", which differs for each sale.
    sale.order.uuid = sale.order.referenceNumber.value;
    rows.emplace_back(&db::OrdersTable::info(), sale.order.toColumns());
    for (auto& line : sale.lines) {
        line.id = nextChild--;
        line.orderId = orderId;
        rows.emplace_back(&db::OrderItemsTable::info(), line.toColumns());
    }
    for (auto& tender : sale.tenders) {
        tender.id = nextChild--;
        tender.orderId = orderId;
        rows.emplace_back(&db::OrderTendersTable::info(), tender.toColumns());
    }
    // The outbox row and the id mapping both name the order by its id as text, the same id the
    // order row was given above.
    auto outbox = db::OutboxOpsCompanion::insert(QStringLiteral("order"), QString::number(orderId), QStringLiteral("create"),
                                                 QStringLiteral("{}"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    outbox.priority = qint64(20);
    outbox.createdAt = QDateTime::currentDateTime();
    outbox.nextRetryAt = QDateTime::currentDateTime();
    rows.emplace_back(&db::OutboxOpsTable::info(), outbox.toColumns());
    rows.emplace_back(&db::IdMapTable::info(), db::IdMapCompanion::insert(QStringLiteral("order"), QString::number(orderId)).toColumns());
    return rows;
}

// A sale written through the database worker by the till's path (`PosOrderRepository::
// createOrder`) against a bare prepared insert of the same rows in one transaction (statements
// prepared once, values and ids made before the clock starts), the two alternating in one run so
// that the disk's moods fall on both. Counters: each one's mean and the ratio bare / till.
void BM_SaleWrite(benchmark::State& state)
{
    Till till;
    (void)runTask(till.db->syncDao().getBootstrapPhase());
    sync::PosOrderRepository repo(*till.db, nullptr);
    struct Statements {
        // Keyed by the address of the table's info, which relies on info() returning the same
        // object at each call.
        std::map<const db::TableInfo*, sqlite3_stmt*> byTable;
        // The statements are kept across iterations and finalized here. The holder is declared
        // after the till, so it is released before the till closes its database.
        ~Statements()
        {
            for (auto& [table, st] : byTable)
                sqlite3_finalize(st);
        }
    };
    auto statements = std::make_shared<Statements>();
    qint64 nextOrder = -1'000'000, nextChild = -1'000'000; // the bare rows keep clear of the till's
    int n = 0;
    double tillNs = 0, bareNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Both versions of the sale are built before either timer starts, from the same `n`.
        SaleRows sale = saleRows(++n);
        auto rows = std::make_shared<BareRows>(bareRows(saleRows(n), nextOrder--, nextChild));
        // The benchmark's own clock covers both writes and the building of the rows, so each write
        // is timed separately; compare the counters, not the iteration time.
        timer.start();
        const auto id = runTask(repo.createOrder(sale.order, sale.lines, sale.tenders));
        tillNs += double(timer.nsecsElapsed());
        if (!id)
            state.SkipWithError("the sale was not written");
        timer.start();
        const auto done = runTask(till.db->transaction<void>([rows, statements](db::Executor& ex) {
            // The rows go in as bareRows() ordered them. Looking up a table for the first time
            // creates a null entry, which bareInsert() fills through the reference; later sales
            // find the statement ready.
            for (const auto& [table, values] : *rows)
                bareInsert(ex, *table, values, statements->byTable[table]);
        }));
        bareNs += double(timer.nsecsElapsed());
        if (!done)
            state.SkipWithError(done.error().message.toUtf8().constData());
    }
    state.counters["till_ms"] = tillNs / 1e6 / double(state.iterations());
    state.counters["bare_ms"] = bareNs / 1e6 / double(state.iterations());
    // Below 1 the bare insert is the faster: 0.6 ms bare against 0.8 ms for the till gives 0.75.
    // The test avoids dividing by zero if nothing was timed.
    state.counters["bare/till"] = tillNs > 0 ? bareNs / tillNs : 0;
}
// Each of the five repetitions calls the function again and so starts with a new till and an empty
// database. Only the aggregates over the five, such as mean and median, are reported.
BENCHMARK(BM_SaleWrite)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Made before any benchmark runs and alive until the last has ended, because Qt's networking
    // and event handling need an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
