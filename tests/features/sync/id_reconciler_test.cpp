// Id reconciliation: the server's copy replaces the local rows under the backend id.
#include "features/sync/data/id_reconciler.h"
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;

namespace {
qint64 outboxIdOf(SyncFixture& f, const QString& type)
{
    for (const auto& op : f.outbox())
        if (op.type == type)
            return op.id;
    return 0;
}
} // namespace

TEST(IdReconciler, FindsTheBackendIdOrNamesTheKeys)
{
    EXPECT_EQ(*IdReconciler::extractId(obj(R"({"data":{"id":"981"}})"), "order"), 981);
    EXPECT_EQ(*IdReconciler::extractId(obj(R"({"order":{"id":981}})"), "order"), 981);
    EXPECT_EQ(*IdReconciler::extractId(obj(R"({"id":"x","data":{"id":5}})"), "order"), 5);
    const auto none = IdReconciler::extractId(obj(R"({"ok":true,"status":"done"})"), "customer");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), QStringLiteral("No backend ID found in response for customer. Keys: [ok, status]"));
    EXPECT_FALSE(IdReconciler::toDouble(QJsonValue(QStringLiteral("abc")), "x"));
    EXPECT_EQ(*IdReconciler::toDouble(QJsonValue(QStringLiteral("2.5")), "x"), 2.5);
    EXPECT_FALSE(*IdReconciler::toDouble(QJsonValue(true), "x"));
}

TEST(IdReconciler, SaleTakesTheServerCopyAndKeepsTerminalDetailsByPosition)
{
    SyncFixture f;
    const qint64 local = writeSale(f, QStringLiteral("R-1"));
    IdReconciler reconciler(*f.db);
    const auto done = runTask(reconciler.reconcileOrder(local, outboxIdOf(f, "order"), obj(R"({
        "id": 981, "uuid": "R-1", "send_to_pos": 1, "customer_id": null,
        "order_items": [{"id": 5, "item_id": 101, "name": "Coffee 1", "price": "20.0"}, {"item_id": 102, "quantity": 3}],
        "payments": [{"payment_method": "card", "amount": 40}, {"payment_method": "cash", "amount": 17.5, "status": "paid"},
                     {"payment_method": "voucher", "amount": 1}]})")));
    ASSERT_TRUE(done) << done.error().toStdString();
    const auto orders = f.orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].id, 981);
    EXPECT_EQ(orders[0].status, QStringLiteral("completed"));
    EXPECT_TRUE(orders[0].sendToPos);
    EXPECT_EQ(f.count("order_items", "order_id = 981 AND id = 5 AND price = 20.0 AND quantity = 1"), 1)
        << "a line without quantity gets 1";
    EXPECT_EQ(f.count("order_items", "order_id = 981 AND quantity = 3"), 1);
    EXPECT_EQ(f.count("order_tenders", "order_id = 981 AND method = 'card' AND status = 'approved' AND transaction_uuid = 'txn-1' "
                                       "AND approval_code = 'A1'"),
              1);
    EXPECT_EQ(f.count("order_tenders", "order_id = 981 AND method = 'cash' AND status = 'paid'"), 1);
    EXPECT_EQ(f.count("order_tenders", "order_id = 981 AND method = 'voucher' AND status = 'approved' AND transaction_uuid IS NULL"), 1);
    EXPECT_EQ(f.backendId("order", local), QStringLiteral("981"));
    EXPECT_TRUE(f.outbox().empty());
    EXPECT_EQ(f.count("order_tenders", "receipt_data LIKE '%4111%'"), 0) << "no card number survives the re-keying";
}

TEST(IdReconciler, AWrongKindLeavesTheSaleUntouched)
{
    SyncFixture f;
    const qint64 local = writeSale(f, QStringLiteral("R-1"));
    IdReconciler reconciler(*f.db);
    for (const char* answer : {R"({"id": 981, "customer_id": "12"})", R"({"id": 981, "total_price": "lots"})",
                               R"({"id": 981, "payments": [{"amount": {}}], "note": 4})"}) {
        EXPECT_FALSE(runTask(reconciler.reconcileOrder(local, outboxIdOf(f, "order"), obj(answer)))) << answer;
        EXPECT_EQ(f.count("orders", "id = " + QString::number(local)), 1);
        EXPECT_EQ(f.count("order_tenders", "order_id = " + QString::number(local)), 2);
        EXPECT_EQ(f.outbox().size(), 1u);
    }
    EXPECT_EQ(f.backendId("order", local), std::nullopt);
}

TEST(IdReconciler, CustomerIsRekeyedAndItsSalesFollow)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    const qint64 sale = writeSale(f, QStringLiteral("R-1"), customer);
    const QString localUuid = f.customers().front().uuid;
    IdReconciler reconciler(*f.db);
    ASSERT_TRUE(runTask(reconciler.reconcileCustomer(customer, outboxIdOf(f, "customer"),
                                                     obj(R"({"id": 7001, "full_name": "Huda Local", "phone_number": "0551234567"})"))));
    const auto rows = f.customers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 7001);
    EXPECT_EQ(rows[0].uuid, localUuid) << "an answer without uuid keeps the stored one";
    EXPECT_EQ(rows[0].points, 0);
    EXPECT_EQ(f.count("orders", QStringLiteral("id = %1 AND customer_id = 7001").arg(sale)), 1);
    EXPECT_EQ(f.count("outbox_ops", "type = 'order' AND depends_on_local_id = '" + QString::number(customer) + "'"), 1)
        << "the waiting sale keeps its dependency, which the id map now resolves";
    EXPECT_TRUE(*runTask(f.db->syncDao().isDependencyResolved("customer", QString::number(customer))));
}

TEST(IdReconciler, ARowTheFeedDeliveredUnderTheBackendIdGivesWay)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    f.exec(QStringLiteral("INSERT INTO customers (id, uuid, global_id, full_name, phone_number) "
                          "VALUES (7001, 'feed-uuid', 'G-7001', 'Huda Local', '0551234567')"));
    IdReconciler reconciler(*f.db);
    const auto done = runTask(reconciler.reconcileCustomer(customer, outboxIdOf(f, "customer"),
                                                           obj(R"({"customer": {"id": 7001, "full_name": "Huda Local", "phone_number": "0551234567"}})")
                                                               .value("customer").toObject()));
    ASSERT_TRUE(done) << done.error().toStdString();
    EXPECT_EQ(f.count("customers"), 1);
    EXPECT_EQ(f.count("customers", "id = 7001"), 1);

    const qint64 sale = writeSale(f, QStringLiteral("R-2"));
    f.exec(QStringLiteral("INSERT INTO orders (id, uuid, status) VALUES (9100, 'from-feed', 'completed')"));
    f.exec(QStringLiteral("INSERT INTO order_items (order_id, name, quantity) VALUES (9100, 'old line', 1)"));
    ASSERT_TRUE(runTask(reconciler.reconcileOrder(sale, outboxIdOf(f, "order"),
                                                  obj(R"({"id": 9100, "uuid": "R-2", "order_items": [{"name": "new line"}]})"))));
    EXPECT_EQ(f.count("orders", "id = 9100 AND uuid = 'R-2'"), 1);
    EXPECT_EQ(f.count("order_items", "order_id = 9100"), 1);
    EXPECT_EQ(f.count("order_items", "name = 'old line'"), 0);
}
