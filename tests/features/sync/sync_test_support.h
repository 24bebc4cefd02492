/*
 * Gives the sync tests a whole till in one object, along with helpers that write sales and check
 * what was stored. The fixture starts a loopback backend, points a REST client at it, and then
 * opens a database and an engine over both. Tests write through PosOrderRepository, let the engine
 * push or pull, and read the tables back with plain SQL. The gateway, the clock and the database
 * directory outlive a single engine, so a test can drop the engine and database and open them
 * again to act out a restart. Failures in the helpers are recorded as gtest expectations.
 */
#pragma once

#include "core/components/database/database.h"
#include "core/networking/api_routes.h"
#include "core/storage/preference_store.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "features/sync/application/pull_engine.h"
#include "features/sync/application/push_engine.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/data/pos_order_repository.h"
#include "features/sync/data/sync_remote_data_source.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "support/fake_time.h"
#include "support/test_dirs.h"
#include "sold_sales.h"

#include <QJsonDocument>
#include <QSet>
#include <QUuid>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin::sync::testing {

using tavrin::testing::runTask;
using tavrin::testing::SyncGatewayBackend;

// Malformed text, or a document that isn't an object, gives an empty object and no error, so a
// typo in a test's JSON shows up as missing keys.
inline QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A till bound to store 4 of tenant "t1" over a loopback sync gateway and a temporary database,
// with the sync engine's clock, timers and the database's time stamps on one fake time line.
struct SyncFixture {
    // Declared first and so destroyed last: the directory is removed only after the members that
    // use its files are gone.
    QTemporaryDir dir;
    tavrin::testing::FakeBackend backend;
    std::optional<tavrin::testing::LoopbackRestClient> rest; // the till's client, once the backend listens
    std::shared_ptr<SyncGatewayBackend> gateway = std::make_shared<SyncGatewayBackend>();
    // Shared by the database and the engine, so the time stamps in rows and the engine's timers
    // move together. It starts at 09:00 local time, the same moment saleOrder uses for createdAt.
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>(
        QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::LocalTime));
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<PreferencesDaoImpl> prefs =
        std::make_shared<PreferencesDaoImpl>(std::make_shared<InMemoryPreferenceStore>());
    std::unique_ptr<db::AppDatabase> db;
    std::shared_ptr<SyncRemoteDataSource> remote;
    // Built from references to the database and the clock, so it must be destroyed before either
    // of them.
    std::unique_ptr<SyncEngine> engine;

    // `shared`: a gateway another till's fixture already serves; both till sell against it.
    explicit SyncFixture(int timeoutMs = 30000, std::shared_ptr<SyncGatewayBackend> shared = nullptr)
    {
        // The swap has to come before the routes are installed, since they are bound to the
        // gateway passed in at that point.
        if (shared)
            gateway = std::move(shared);
        // Listening comes first because the port read below goes into the client's configuration.
        EXPECT_TRUE(backend.listen());
        tavrin::testing::installSyncGatewayRoutes(backend, gateway);
        auto config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        config.transferTimeoutMs = timeoutMs;
        rest.emplace(config);
        rest->dio->setLocationToken(QStringLiteral("LOC-TOKEN"));
        net::ApiRoutes::install({{net::ApiRoute::posSyncPush, gateway->pushPath}, {net::ApiRoute::posSyncPull, gateway->pullPath}});
        remote = std::make_shared<SyncRemoteDataSource>(rest->api);
        openDatabase();
    }
    ~SyncFixture()
    {
        // Work a tick started may still be on its way; it ends before the engine goes.
        if (engine) {
            engine->stop();
            tavrin::testing::waitUntil([this] { return !engine->isBusy(); });
        }
        engine.reset();
        db.reset();
    }

    // Also serves as the restart step in tests. It reopens the same directory, so stored rows
    // survive, while the engine is new and starts with no state in memory. A running engine is
    // stopped and left to finish first; on the first call, or after a test has dropped the engine,
    // there is none to stop.
    void openDatabase()
    {
        if (engine) {
            engine->stop();
            tavrin::testing::waitUntil([this] { return !engine->isBusy(); });
        }
        engine.reset();
        db = std::make_unique<db::AppDatabase>(dir.path(), db::DatabaseServices{secure, prefs, nullptr, time});
        engine = std::make_unique<SyncEngine>(*db, remote, *time);
    }

    template <class T>
    T run(std::function<T(db::Executor&)> work)
    {
        // Blocks until the database work has finished, so callers can use the result as a plain
        // value. A failure is recorded with the database's own message.
        auto r = runTask(db->run<T>(std::move(work)));
        EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().message.toStdString());
        if constexpr (!std::is_void_v<T>)
            return *r;
    }
    void exec(const QString& sql) { run<int>([sql](db::Executor& ex) { return ex.execute(sql); }); }
    // Table and condition are put into the SQL as written, so a text in the condition needs its
    // own quotes, as in "status = 'pending'". The default condition "1" is true for each row and
    // counts the whole table.
    qint64 count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return run<qint64>([=](db::Executor& ex) {
            // An aggregate without GROUP BY returns one row even for an empty table, so front()
            // has a row to read.
            return db::readInteger(ex.select(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where))
                                       .front().value(QStringLiteral("n")));
        });
    }
    std::vector<db::OutboxOp> outbox()
    {
        return run<std::vector<db::OutboxOp>>([](db::Executor& ex) {
            return ex.selectRows(QStringLiteral("SELECT * FROM outbox_ops ORDER BY id"), {}, &db::OutboxOpsTable::map);
        });
    }
    std::vector<db::Order> orders()
    {
        return run<std::vector<db::Order>>([](db::Executor& ex) {
            return ex.selectRows(QStringLiteral("SELECT * FROM orders ORDER BY id"), {}, &db::OrdersTable::map);
        });
    }
    std::vector<db::Customer> customers()
    {
        return run<std::vector<db::Customer>>([](db::Executor& ex) {
            return ex.selectRows(QStringLiteral("SELECT * FROM customers ORDER BY id"), {}, &db::CustomersTable::map);
        });
    }
    std::optional<QString> backendId(const QString& type, qint64 localId)
    {
        // The map is keyed by text, so the local id, negative for a temporary one, is turned into
        // its decimal form first.
        return *runTask(db->syncDao().getBackendId(type, QString::number(localId)));
    }
};

// A finished sale as the till writes it: two lines, a card and a cash tender.
inline db::OrdersCompanion saleOrder(const QString& reference, std::optional<qint64> customerId = std::nullopt)
{
    auto o = db::OrdersCompanion::insert(QString(), QStringLiteral("completed"));
    // Takes back the empty text given to insert(), so the companion carries no uuid of its own.
    o.uuid = db::Value<QString>::absent();
    o.referenceNumber = reference;
    o.paymentMethod = QStringLiteral("mixed");
    o.totalPrice = 57.5;
    o.totalDue = 57.5;
    o.subtotal = 50.0;
    o.taxAmount = 7.5;
    o.qrCodeData = QStringLiteral("QR==");
    o.createdAt = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::LocalTime);
    if (customerId)
        o.customerId = *customerId;
    return o;
}
inline std::vector<db::OrderItemsCompanion> saleLines()
{
    db::OrderItemsCompanion a;
    a.itemId = qint64(101);
    a.name = QStringLiteral("Coffee 1");
    a.price = 20.0;
    a.quantity = qint64(2);
    a.rowTotalInclTax = 46.0;
    db::OrderItemsCompanion b;
    b.itemId = qint64(102);
    b.name = QStringLiteral("Coffee 2");
    b.price = 10.0;
    b.quantity = qint64(1);
    return {a, b};
}
inline std::vector<db::OrderTendersCompanion> saleTenders()
{
    db::OrderTendersCompanion card;
    card.method = QStringLiteral("card");
    card.amount = 40.0;
    card.status = QStringLiteral("approved");
    card.transactionUuid = QStringLiteral("txn-1");
    card.approvalCode = QStringLiteral("A1");
    card.receiptData = QStringLiteral(R"({"pan":"4111 11** **** 1234"})");
    db::OrderTendersCompanion cash;
    cash.method = QStringLiteral("cash");
    cash.amount = 17.5;
    cash.status = QStringLiteral("idle");
    return {card, cash};
}
// Goes through the repository and not through raw inserts, so the sale is also queued in the
// outbox for the next push. Returns the local id, or 0 after recording a failure.
inline qint64 writeSale(SyncFixture& f, const QString& reference, std::optional<qint64> customerId = std::nullopt)
{
    PosOrderRepository repo(*f.db, nullptr);
    const auto id = runTask(repo.createOrder(saleOrder(reference, customerId), saleLines(), saleTenders()));
    EXPECT_TRUE(id) << (id ? "" : failureText(id.error()).toStdString());
    return id ? *id : 0;
}
inline qint64 writeCustomer(SyncFixture& f, const QString& first, const QString& phone)
{
    PosOrderRepository repo(*f.db, nullptr);
    const auto row = runTask(repo.createCustomer(std::nullopt, first, QStringLiteral("Local"), phone));
    EXPECT_TRUE(row) << (row ? "" : failureText(row.error()).toStdString());
    return row ? row->id : 0;
}

// Each of the till's stored sales is one the backend holds, with what the server saved of it.
inline void expectStoredAsSent(SyncFixture& f, const QList<QJsonObject>& orders)
{
    // Local orders carry negative ids until the server answers, so none may be left once
    // everything has been sent.
    EXPECT_EQ(f.count("orders", "id < 0"), 0);
    EXPECT_EQ(f.count("id_map", "entity_type = 'order' AND backend_id IS NOT NULL"), f.count("orders"))
        << "each sale arrived under its own temporary id";
    qint64 found = 0;
    for (const auto& o : orders) {
        const QString id = QString::number(o.value("id").toInteger());
        // The backend's list may hold sales of several tills. Those not stored here are skipped,
        // and the final count makes sure that each order stored here was found in the list.
        if (f.count("orders", "id = " + id) == 0)
            continue; // another till's sale
        ++found;
        // The expected numbers of lines and tenders are looked up by the sale's reference number,
        // then compared with the child rows stored under the server's id.
        const auto shape = tavrin::testing::soldShape(o.value("reference_number").toString());
        ASSERT_TRUE(shape);
        EXPECT_EQ(f.count("order_items", "order_id = " + id), shape->first) << id.toStdString();
        EXPECT_EQ(f.count("order_tenders", "order_id = " + id), shape->second) << id.toStdString();
    }
    EXPECT_EQ(found, f.count("orders"));
}

inline QStringList storedReferences(SyncFixture& f)
{
    QStringList out;
    for (const auto& o : f.orders())
        out << o.referenceNumber.value_or(QString());
    return out;
}

// Two tills that counted the same tab numbers, their stored references all apart.
inline void expectSameTabsApartReferences(SyncFixture& a, SyncFixture& b)
{
    // The tab number is the part after the last dash, so "R-3" gives "3". The tills must share at
    // least one such number, or the check that no full reference repeats would prove nothing about
    // clashes.
    const QStringList fromA = storedReferences(a);
    const QStringList fromB = storedReferences(b);
    QSet<QString> tabsA, tabsB;
    for (const QString& r : fromA)
        tabsA.insert(r.section(QLatin1Char('-'), -1));
    for (const QString& r : fromB)
        tabsB.insert(r.section(QLatin1Char('-'), -1));
    EXPECT_TRUE(tabsA.intersects(tabsB)) << "both tills took the same tab numbers";
    EXPECT_EQ(tavrin::testing::repeated(fromA + fromB), QStringList());
}

} // namespace tavrin::sync::testing
