// A till offline for hours comes back: every sale reaches the backend exactly once under the
// backend's id, and the pull keeps the catalogue current.
#include "features/sync/application/push_engine.h"
#include "sync_test_support.h"

#include <QSet>

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;
using Fault = SyncGatewayBackend::Fault;

TEST(SyncEndToEnd, OfflineTillComesBackAndEverySaleArrivesOnce)
{
    SyncFixture f(2000);
    const auto demo = tavrin::testing::demoSyncGateway();
    f.gateway->categories = demo->categories;
    f.gateway->items = demo->items;
    f.gateway->customers = demo->customers;
    f.gateway->changes = demo->changes;
    f.gateway->latestSyncId = demo->latestSyncId;
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    ASSERT_EQ(f.count("items"), 24);
    const quint16 port = f.backend.port();

    // Offline: the connection is refused for hours while the till sells.
    f.backend.close();
    PosOrderRepository repo(*f.db, f.engine.get());
    const auto customer = runTask(repo.createCustomer(std::nullopt, QStringLiteral("Huda"), QStringLiteral("Saleh"),
                                                      QStringLiteral("0559876543")));
    ASSERT_TRUE(customer);
    QList<qint64> sales;
    for (int i = 0; i < 6; ++i) {
        const auto id = runTask(repo.createOrder(saleOrder(QStringLiteral("20260115-S4-%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                                                           i == 2 ? std::optional<qint64>(customer->id) : std::nullopt),
                                                 saleLines(), saleTenders()));
        ASSERT_TRUE(id);
        sales << *id;
        for (int tick = 0; tick < 40; ++tick) // ten minutes between sales
            f.time->advance(15000);
        tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); });
    }
    EXPECT_EQ(f.count("outbox_ops"), 7) << "nothing is lost while offline";
    EXPECT_EQ(f.count("outbox_ops", "attempts > 0"), 6);
    EXPECT_EQ(f.count("outbox_ops", "attempts = 0 AND depends_on_type = 'customer'"), 1) << "the customer's sale waits untouched";
    EXPECT_TRUE(f.gateway->orders.isEmpty());

    // The catalogue moved on meanwhile; back online, the first sale's answer is lost after the
    // server committed it.
    QJsonObject changed = f.gateway->items.at(3).toObject();
    changed.insert(QStringLiteral("price"), 99.0);
    f.gateway->addChange(QStringLiteral("items"), changed);
    f.gateway->faults[QStringLiteral("/syncOrders")] = {Fault::closedAfterCommit};
    ASSERT_TRUE(f.backend.listen(port));

    for (int tick = 0; tick < 200 && f.count("outbox_ops") > 0; ++tick) {
        f.time->advance(15000);
        tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); }, 3000);
    }
    ASSERT_EQ(f.count("outbox_ops"), 0);
    f.time->advance(120000);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.count("items", "id = 104 AND price = 99.0") == 1; }));

    // Exactly once on the backend, each under its own uuid, the customer's sale with its id.
    ASSERT_EQ(f.gateway->orders.size(), 6);
    QSet<QString> uuids;
    for (const auto& o : f.gateway->orders)
        uuids.insert(o.value("uuid").toString());
    EXPECT_EQ(uuids.size(), 6);
    ASSERT_EQ(f.gateway->createdCustomers.size(), 1);
    const qint64 backendCustomer = f.gateway->createdCustomers.first().value("id").toInteger();

    // Locally every sale is re-keyed with its lines and tenders, and the id map holds each pair.
    EXPECT_EQ(f.count("orders", "id < 0"), 0);
    EXPECT_EQ(f.count("orders"), 6);
    for (qint64 local : sales) {
        const auto backend = f.backendId(QStringLiteral("order"), local);
        ASSERT_TRUE(backend) << local;
        EXPECT_EQ(f.count("orders", "id = " + *backend), 1);
        EXPECT_EQ(f.count("order_items", "order_id = " + *backend), 2);
        EXPECT_EQ(f.count("order_tenders", "order_id = " + *backend), 2);
    }
    EXPECT_EQ(f.backendId(QStringLiteral("customer"), customer->id), QString::number(backendCustomer));
    EXPECT_EQ(f.count("orders", "customer_id = " + QString::number(backendCustomer)), 1);
    EXPECT_EQ(f.count("customers", "id = " + QString::number(backendCustomer)), 1);
    EXPECT_EQ(f.count("customers", "id < 0"), 0);

    // The lost answer was asked again with the same key and created nothing twice.
    QHash<QByteArray, int> keys;
    for (const auto& c : f.gateway->callsTo(QStringLiteral("/syncOrders")))
        ++keys[c.idempotencyKey];
    EXPECT_EQ(keys.size(), 6);
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](int n) { return n >= 2; }));
}
