// Local-first writes of sales and customers, and the cached remote customer search.
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;

// Each sale is stored together with an outbox op and an id map row, all tied together by the
// temporary id. Without a reference number the order gets a random uuid of its own.
TEST(LocalWrites, SalesTakeNewNegativeIdsAndTheirOutboxRows)
{
    SyncFixture f;
    const qint64 first = writeSale(f, QStringLiteral("R-1"));
    const qint64 second = writeSale(f, QString());
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -2);
    const auto ops = f.outbox();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].entityId, QStringLiteral("-1"));
    EXPECT_EQ(ops[0].type, QStringLiteral("order"));
    // Sales carry priority 20, while customers carry 10, as ASaleForATillCustomerWaitsForIt
    // checks.
    EXPECT_EQ(ops[0].priority, 20);
    // The op holds no copy of the sale; PayloadBuilder assembles an order's payload from the
    // stored rows. A customer's op, by contrast, is written with its fields in it.
    EXPECT_EQ(ops[0].payloadJson, QStringLiteral("{}"));
    EXPECT_FALSE(ops[0].dependsOnType);
    const auto orders = f.orders();
    // Orders come back by ascending id, so index 0 is the second sale (-2) and index 1 the first
    // (-1), the reverse of the outbox list.
    EXPECT_EQ(orders[1].uuid, QStringLiteral("R-1")) << "the reference number is the order's uuid";
    EXPECT_NE(ops[0].idempotencyKey, QStringLiteral("R-1")) << "the key is its own random UUID";
    EXPECT_EQ(QUuid::fromString(ops[0].idempotencyKey).version(), QUuid::Random);
    EXPECT_EQ(QUuid::fromString(orders[0].uuid).version(), QUuid::Random);
    // The map row exists from the start with no backend id, which is the mark of a sale the server
    // has not confirmed.
    EXPECT_EQ(f.count("id_map", "entity_type = 'order' AND backend_id IS NULL"), 2);
}

TEST(LocalWrites, TemporaryIdsAreNeverReused)
{
    SyncFixture f;
    writeSale(f, QStringLiteral("R-1"));
    writeSale(f, QStringLiteral("R-2"));
    runTask(f.engine->triggerPush()); // both re-keyed: no negative order is stored any more
    // With no negative order left, the lowest id in the table is positive and gives no hint that
    // -1 and -2 were used.
    ASSERT_EQ(f.count("orders", "id < 0"), 0);
    f.openDatabase(); // a new run
    // Reopening drops anything held in memory, so -3 must come from what outlasts the order rows,
    // such as the id map, which keeps -1 and -2.
    EXPECT_EQ(writeSale(f, QStringLiteral("R-3")), -3);
}

// New ids must lie below whatever the file holds at that moment, whether it was stored by this
// connection, by another one or by a direct write. An id remembered from the last sale is not
// enough.
TEST(LocalWrites, EverySaleTakesIdsBelowEveryStoredOneWhoeverStoredIt)
{
    SyncFixture f;
    // Each sale's line and tender ids, and whether every one lies below every id stored before it.
    const auto ids = [&](const char* table, qint64 order) {
        std::vector<qint64> out;
        for (const auto& r : f.run<std::vector<db::ResultRow>>([&](db::Executor& ex) {
                 return ex.select(QStringLiteral("SELECT id FROM %1 WHERE order_id = ? ORDER BY id").arg(QLatin1String(table)), {order});
             }))
            out.push_back(db::readInteger(r.first()));
        return out;
    };
    qint64 lowestLine = 0, lowestTender = 0;
    const auto expectBelowAll = [&](qint64 order, const char* after) {
        const auto lines = ids("order_items", order);
        const auto tenders = ids("order_tenders", order);
        ASSERT_EQ(lines.size(), 2u) << after;
        ASSERT_EQ(tenders.size(), 2u) << after;
        // The ids are ascending, so back() is the highest new one. If even that lies below the old
        // lowest, the whole sale does, and front() becomes the limit for the next check.
        EXPECT_LT(lines.back(), lowestLine) << after;
        EXPECT_LT(tenders.back(), lowestTender) << after;
        lowestLine = lines.front();
        lowestTender = tenders.front();
    };
    // Reads the limit from the table itself, for use after writes that did not pass through
    // expectBelowAll.
    const auto lowest = [&](const char* table) {
        return f.run<qint64>([&](db::Executor& ex) {
            return db::readInteger(ex.select(QStringLiteral("SELECT MIN(id) FROM %1").arg(QLatin1String(table))).front().first());
        });
    };

    expectBelowAll(writeSale(f, QStringLiteral("R-1")), "the first sale");
    expectBelowAll(writeSale(f, QStringLiteral("R-2")), "a second sale");

    {
        // Another till on the same file (a second copy of the app) sells: its ids are the ones this
        // connection would take next.
        db::AppDatabase other(f.dir.path(), db::DatabaseServices{f.secure, f.prefs, nullptr, f.time});
        PosOrderRepository repo(other, nullptr);
        const auto id = runTask(repo.createOrder(saleOrder(QStringLiteral("B-1")), saleLines(), saleTenders()));
        ASSERT_TRUE(id);
        // This till sold -1 and -2, so the other one takes -3, the id this connection would have
        // used next.
        EXPECT_EQ(*id, -3);
        lowestLine = lowest("order_items");
        lowestTender = lowest("order_tenders");
    }
    const qint64 afterOther = writeSale(f, QStringLiteral("R-3"));
    // A counter kept in memory since R-2 would give -3 again and collide with the other till's
    // sale.
    EXPECT_EQ(afterOther, -4);
    expectBelowAll(afterOther, "a sale after another connection's");

    // This connection's own writes to the tables, outside a sale.
    f.exec(QStringLiteral("UPDATE order_items SET id = id - 100 WHERE id = %1").arg(lowestLine));
    f.exec(QStringLiteral("UPDATE order_tenders SET id = id - 100 WHERE id = %1").arg(lowestTender));
    // Only the map knows -50, as no order has that id. The next sale must still go below it, which
    // gives -51.
    f.exec(QStringLiteral("INSERT INTO id_map (entity_type, local_id) VALUES ('order', '-50')"));
    lowestLine -= 100;
    lowestTender -= 100;
    const qint64 afterRekey = writeSale(f, QStringLiteral("R-4"));
    EXPECT_EQ(afterRekey, -51);
    expectBelowAll(afterRekey, "a sale after ids moved on this connection");

    f.openDatabase(); // a new run
    expectBelowAll(writeSale(f, QStringLiteral("R-5")), "the first sale of a new run");
    // Five sales from this fixture, R-1 to R-5, and B-1 from the other till.
    EXPECT_EQ(f.count("orders"), 6);
}

// The two customers before it give the third the id -3, while the sale gets -1, so a dependency
// that named the wrong row would show.
TEST(LocalWrites, ASaleForATillCustomerWaitsForIt)
{
    SyncFixture f;
    writeCustomer(f, QStringLiteral("A"), QStringLiteral("0500000001"));
    writeCustomer(f, QStringLiteral("B"), QStringLiteral("0500000002"));
    const qint64 third = writeCustomer(f, QStringLiteral("C"), QStringLiteral("0500000003"));
    ASSERT_EQ(third, -3);
    writeSale(f, QStringLiteral("R-1"), third);
    // Customer 15 has a positive id, which is not a temporary one, so this sale has nothing to
    // wait for.
    writeSale(f, QStringLiteral("R-2"), 15);
    EXPECT_EQ(f.count("outbox_ops", "type = 'order' AND depends_on_type = 'customer' AND depends_on_local_id = '-3'"), 1);
    EXPECT_EQ(f.count("outbox_ops", "type = 'order' AND depends_on_type IS NULL"), 1);
    EXPECT_EQ(f.count("outbox_ops", "type = 'customer' AND priority = 10"), 3);
}

TEST(LocalWrites, CustomersAreFoundByPhoneKeyOrCreated)
{
    SyncFixture f;
    // The three spellings lose their spaces, the country code 966 with + or 00, or the leading 0,
    // and share one key.
    EXPECT_EQ(PosOrderRepository::phoneKeyForMatch(QStringLiteral("+966 55 123 4567")), QStringLiteral("551234567"));
    EXPECT_EQ(PosOrderRepository::phoneKeyForMatch(QStringLiteral("00966551234567")), QStringLiteral("551234567"));
    EXPECT_EQ(PosOrderRepository::phoneKeyForMatch(QStringLiteral("0551234567")), QStringLiteral("551234567"));

    f.exec(QStringLiteral("INSERT INTO customers (id, uuid, global_id, full_name, phone_number) VALUES (7, 'u7', 'g7', 'Old', '0551234567')"));
    PosOrderRepository repo(*f.db, nullptr);
    // The stored number starts with 0 and the searched one with +966, so only the common key can
    // match them. The stored customer is returned unchanged, with the name Old and not New.
    const auto found = runTask(repo.createCustomer(std::nullopt, QStringLiteral("New"), QString(), QStringLiteral("+966551234567")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, 7);
    EXPECT_EQ(found->fullName, QStringLiteral("Old"));
    EXPECT_TRUE(f.outbox().empty());
    // A customer that was found queues nothing, yet it gets a row in the id map.
    EXPECT_EQ(f.count("id_map", "entity_type = 'customer' AND local_id = '7'"), 1);

    // The soft deletion takes the row out of the phone match, and moving it to -4 makes it the
    // lowest stored id, so the next customer must be -5.
    f.exec(QStringLiteral("UPDATE customers SET deleted_at = '2026-01-01 00:00:00', id = -4 WHERE id = 7"));
    const auto created = runTask(repo.createCustomer(QStringLiteral("  "), QStringLiteral(" Huda "), QString(), QStringLiteral(" 0551234567 ")));
    ASSERT_TRUE(created) << failureText(created.error()).toStdString();
    EXPECT_EQ(created->id, -5) << "below every stored id, soft-deleted ones included";
    EXPECT_EQ(created->fullName, QStringLiteral("Huda"));
    EXPECT_EQ(created->phoneNumber, QStringLiteral("0551234567"));
    EXPECT_FALSE(created->email);
    EXPECT_EQ(created->type, QStringLiteral("pos_local"));
    // The double dash is the separator followed by the minus sign of -5.
    EXPECT_TRUE(created->globalId.startsWith(QLatin1String("local-pos--5-")));
    const auto op = f.outbox().front();
    const QJsonObject payload = QJsonDocument::fromJson(op.payloadJson.toUtf8()).object();
    // toString returns its argument when the value is missing or null, so "<null>" tells those
    // cases apart from a real empty string. Locally the same blank e-mail is stored as none.
    EXPECT_EQ(payload.value("email").toString(QStringLiteral("<null>")), QString()) << "a blank e-mail is sent as empty text";
    EXPECT_EQ(payload.value("type").toString(), QStringLiteral("pos_local"));
    EXPECT_NE(op.idempotencyKey, created->uuid);
}

// The caller gets every entry of the answer, four here, but only records that can be read are
// stored: number 2 lacks a global_id and the bare 5 is no object.
TEST(LocalWrites, RemoteSearchCachesTheCustomersItCanRead)
{
    SyncFixture f;
    f.backend.replaceRoute("POST", f.gateway->pullPath, [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(obj(R"({"data":{"customers":[
            {"id":1,"global_id":"g1","full_name":"Sara","phone_number":"1"}, {"id":2,"full_name":"no global id"},
            {"id":3,"global_id":"g3","full_name":"Sami","phone_number":"3"}, 5]}})"));
    });
    CustomerRepository repo(*f.db, f.remote);
    const auto found = runTask(repo.searchCustomersRemote(QStringLiteral("Sa")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 4);
    EXPECT_EQ(f.count("customers"), 2);
}

TEST(LocalWrites, AFailedRemoteSearchReachesTheCallerAndStoresNothing)
{
    for (const auto fault : {SyncGatewayBackend::Fault::timeout, SyncGatewayBackend::Fault::serverError}) {
        SyncFixture f(300);
        f.gateway->customers.append(QJsonObject{{"id", 1}, {"global_id", "g1"}, {"full_name", "Sara"}, {"phone_number", "1"}});
        // One fault is queued for the path and the first search uses it up, so the second search
        // reaches the customer set up above.
        f.gateway->faults[QStringLiteral("/customers")] = {fault};
        CustomerRepository repo(*f.db, f.remote);
        const auto found = runTask(repo.searchCustomersRemote(QStringLiteral("Sa")));
        ASSERT_FALSE(found);
        EXPECT_FALSE(failureText(found.error()).isEmpty());
        EXPECT_EQ(f.count("customers"), 0);
        EXPECT_TRUE(runTask(repo.searchCustomersRemote(QStringLiteral("Sa")))) << "the next search is answered";
        EXPECT_EQ(f.count("customers"), 1);
    }
}

TEST(LocalWrites, TheIdMapRowIsWrittenWithTheSaleOrNothingIs)
{
    SyncFixture f;
    writeSale(f, QStringLiteral("R-1"));
    // The id map refuses the next row, as a full disk would after the sale's own rows went in.
    f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON id_map BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    PosOrderRepository repo(*f.db, nullptr);
    // In SQLite, RAISE(ABORT) undoes only the failing statement. The order, line and outbox rows
    // written before it vanish only because all of them share one transaction with the id map row.
    EXPECT_FALSE(runTask(repo.createOrder(saleOrder(QStringLiteral("R-2")), saleLines(), saleTenders())));
    EXPECT_FALSE(runTask(repo.createCustomer(std::nullopt, QStringLiteral("Huda"), QStringLiteral("Saleh"), QStringLiteral("0551112222"))));
    EXPECT_EQ(f.count("orders"), 1) << "no sale the id map does not know";
    EXPECT_EQ(f.count("order_items"), 2);
    EXPECT_EQ(f.count("outbox_ops"), 1);
    EXPECT_EQ(f.count("customers"), 0);
    f.exec(QStringLiteral("DROP TRIGGER refuse"));
    // The failed R-2 did not use up its id: the next sale gets -2, directly after the one stored
    // sale.
    EXPECT_EQ(writeSale(f, QStringLiteral("R-3")), -2);
    EXPECT_EQ(f.count("id_map", "entity_type = 'order'"), 2);
}
