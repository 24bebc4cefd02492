// Id reconciliation: the server's copy replaces the local rows under the backend id.
#include "features/sync/data/id_reconciler.h"
#include "core/logging/dev_log.h"
#include "features/sync/data/payload_builder.h"
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;

namespace {
// Finds the op id that reconcileOrder and reconcileCustomer take beside the local id. The first op
// of the type in outbox order wins and 0 means none waits, so it suits tests that hold one op per
// type; with a customer and a sale both queued, front() alone could hand back the other one's op.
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
    // The id may sit under "data" or under a key equal to the entity type, and may be text or a
    // number. Both forms come out as the integer 981.
    EXPECT_EQ(*IdReconciler::extractId(obj(R"({"data":{"id":"981"}})"), "order"), 981);
    EXPECT_EQ(*IdReconciler::extractId(obj(R"({"order":{"id":981}})"), "order"), 981);
    // An unusable top-level id does not end the search: "x" is no number, so the lookup goes on to
    // data.id and yields 5.
    EXPECT_EQ(*IdReconciler::extractId(obj(R"({"id":"x","data":{"id":5}})"), "order"), 5);
    const auto none = IdReconciler::extractId(obj(R"({"ok":true,"status":"done"})"), "customer");
    ASSERT_FALSE(none);
    EXPECT_EQ(failureText(none.error()), QStringLiteral("No backend ID found in response for customer. Keys: [ok, status]"));
    EXPECT_FALSE(IdReconciler::toDouble(QJsonValue(QStringLiteral("abc")), "x"));
    EXPECT_EQ(*IdReconciler::toDouble(QJsonValue(QStringLiteral("2.5")), "x"), 2.5);
    // The extra dereference matters: a boolean converts successfully to "no number", while the
    // text "abc" above makes the conversion itself fail.
    EXPECT_FALSE(*IdReconciler::toDouble(QJsonValue(true), "x"));
    // Text parsers can accept NaN and inf as doubles, so they are pinned apart from plain garbage
    // such as "abc".
    EXPECT_FALSE(IdReconciler::toDouble(QJsonValue(QStringLiteral("NaN")), "x"));
    EXPECT_FALSE(IdReconciler::toDouble(QJsonValue(QStringLiteral("inf")), "x"));
}

// 19.99 and 0.1 have no exact binary form. Written with 17 digits they would read
// 19.989999999999998 and 0.10000000000000001, and the text comparisons below would find no row.
TEST(IdReconciler, AFractionInATextFormKeepsItsShortestDigits)
{
    SyncFixture f;
    const qint64 local = writeSale(f, QStringLiteral("R-1"));
    IdReconciler reconciler(*f.db);
    ASSERT_TRUE(runTask(reconciler.reconcileOrder(local, f.outbox().front().id,
                                                  obj(R"({"id": 981, "uuid": "R-1", "payment_id": 19.99,
                                                          "order_items": [{"id": 3, "parent_id": 0.1}]})"))));
    EXPECT_EQ(f.count("orders", "id = 981 AND payment_id = '19.99'"), 1);
    EXPECT_EQ(f.count("order_items", "id = 3 AND parent_id = '0.1'"), 1);
}

// The server's payments carry no terminal details, so the reconciler takes them from the local
// tender at the same index. The local sale has two tenders, card and then cash; the third payment
// in the answer has no partner.
TEST(IdReconciler, SaleTakesTheServerCopyAndKeepsTerminalDetailsByPosition)
{
    SyncFixture f;
    const qint64 local = writeSale(f, QStringLiteral("R-1"));
    IdReconciler reconciler(*f.db);
    // The answer mixes forms on purpose: a price as text, a flag as the number 1, a null customer,
    // a line without an id and one without a quantity.
    const auto done = runTask(reconciler.reconcileOrder(local, outboxIdOf(f, "order"), obj(R"({
        "id": 981, "uuid": "R-1", "send_to_pos": 1, "customer_id": null,
        "order_items": [{"id": 5, "item_id": 101, "name": "Coffee 1", "price": "20.0"}, {"item_id": 102, "quantity": 3}],
        "payments": [{"payment_method": "card", "amount": 40}, {"payment_method": "cash", "amount": 17.5, "status": "paid"},
                     {"payment_method": "voucher", "amount": 1}]})")));
    // Google Test evaluates the streamed text only when the assertion fails, so error() is not
    // called on a successful result.
    ASSERT_TRUE(done) << failureText(done.error()).toStdString();
    const auto orders = f.orders();
    // Exactly one order proves that the server's copy took the local row's place instead of being
    // stored beside it.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].id, 981);
    EXPECT_EQ(orders[0].status, QStringLiteral("completed"));
    EXPECT_TRUE(orders[0].sendToPos);
    EXPECT_EQ(f.count("order_items", "order_id = 981 AND id = 5 AND price = 20.0 AND quantity = 1"), 1)
        << "a line without quantity gets 1";
    EXPECT_EQ(f.count("order_items", "order_id = 981 AND quantity = 3"), 1);
    // Index 0 on both sides: the answer names only the method and the amount, so txn-1 and A1 can
    // only come from the stored card tender.
    EXPECT_EQ(f.count("order_tenders", "order_id = 981 AND method = 'card' AND status = 'approved' AND transaction_uuid = 'txn-1' "
                                       "AND approval_code = 'A1'"),
              1);
    // A status in the answer wins; the payments without one end up as approved.
    EXPECT_EQ(f.count("order_tenders", "order_id = 981 AND method = 'cash' AND status = 'paid'"), 1);
    // Index 2 is past the two local tenders, so there are no details to carry over and the
    // transaction id stays NULL.
    EXPECT_EQ(f.count("order_tenders", "order_id = 981 AND method = 'voucher' AND status = 'approved' AND transaction_uuid IS NULL"), 1);
    // The id map is still looked up by the old local id after the row has moved, which is how
    // references to the temporary id find 981.
    EXPECT_EQ(f.backendId("order", local), QStringLiteral("981"));
    EXPECT_TRUE(f.outbox().empty());
    EXPECT_EQ(f.count("order_tenders", "receipt_data LIKE '%4111%'"), 0) << "no card number survives the re-keying";
}

// Each answer has a good id, so the refusal must come from a field of the wrong kind: text for a
// customer id, a word for a price, an object for an amount or a number for a note.
TEST(IdReconciler, AWrongKindLeavesTheSaleUntouched)
{
    SyncFixture f;
    const qint64 local = writeSale(f, QStringLiteral("R-1"));
    IdReconciler reconciler(*f.db);
    for (const char* answer : {R"({"id": 981, "customer_id": "12"})", R"({"id": 981, "total_price": "lots"})",
                               R"({"id": 981, "payments": [{"amount": {}}], "note": 4})"}) {
        EXPECT_FALSE(runTask(reconciler.reconcileOrder(local, outboxIdOf(f, "order"), obj(answer)))) << answer;
        // The rounds share one fixture. Finding the sale still under its local id is this round's
        // result and also what the next round starts from.
        EXPECT_EQ(f.count("orders", "id = " + QString::number(local)), 1);
        EXPECT_EQ(f.count("order_tenders", "order_id = " + QString::number(local)), 2);
        // The op stays queued, so the sale is still waiting to be sent after a refused answer.
        EXPECT_EQ(f.outbox().size(), 1u);
    }
    EXPECT_EQ(f.backendId("order", local), std::nullopt);
}

// The customer must be written before the sale: the sale needs its temporary id, both for
// customer_id and for the dependency on its outbox op.
TEST(IdReconciler, CustomerIsRekeyedAndItsSalesFollow)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    const qint64 sale = writeSale(f, QStringLiteral("R-1"), customer);
    // Read before the reconciliation, because afterwards the only customer row is the one under
    // 7001.
    const QString localUuid = f.customers().front().uuid;
    IdReconciler reconciler(*f.db);
    ASSERT_TRUE(runTask(reconciler.reconcileCustomer(customer, outboxIdOf(f, "customer"),
                                                     obj(R"({"id": 7001, "full_name": "Huda Local", "phone_number": "0551234567"})"))));
    const auto rows = f.customers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 7001);
    EXPECT_EQ(rows[0].uuid, localUuid) << "an answer without uuid keeps the stored one";
    EXPECT_EQ(rows[0].points, 0);
    // Only the reference moves: the sale keeps its own temporary id, since the backend has not
    // answered for it yet.
    EXPECT_EQ(f.count("orders", QStringLiteral("id = %1 AND customer_id = 7001").arg(sale)), 1);
    EXPECT_EQ(f.count("outbox_ops", "type = 'order' AND depends_on_local_id = '" + QString::number(customer) + "'"), 1)
        << "the waiting sale keeps its dependency, which the id map now resolves";
    // The lookup uses the old temporary id because that is what the waiting op still names. It
    // succeeds through the backend id just recorded in the id map.
    EXPECT_TRUE(*runTask(f.db->syncDao().isDependencyResolved("customer", QString::number(customer))));
}

// The change feed can store the server's row before the push answer arrives. The local row then
// cannot simply be inserted under the backend id, because the primary key is taken; the feed's
// copy has to go first.
TEST(IdReconciler, ARowTheFeedDeliveredUnderTheBackendIdGivesWay)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    // This row differs from the local customer in uuid but has the same phone number and the id
    // the answer will name.
    f.exec(QStringLiteral("INSERT INTO customers (id, uuid, global_id, full_name, phone_number) "
                          "VALUES (7001, 'feed-uuid', 'G-7001', 'Huda Local', '0551234567')"));
    IdReconciler reconciler(*f.db);
    const auto done = runTask(reconciler.reconcileCustomer(customer, outboxIdOf(f, "customer"),
                                                           obj(R"({"customer": {"id": 7001, "full_name": "Huda Local", "phone_number": "0551234567"}})")
                                                               .value("customer").toObject()));
    ASSERT_TRUE(done) << failureText(done.error()).toStdString();
    EXPECT_EQ(f.count("customers"), 1);
    EXPECT_EQ(f.count("customers", "id = 7001"), 1);

    // A copy the feed stored under the backend id without a uuid gives way too.
    const qint64 sale = writeSale(f, QStringLiteral("R-2"));
    // An empty uuid does not mark the row as some other sale, so it may be replaced. Compare the
    // order with the uuid 'yesterday' in AnAnswerThatNamesNoServerIdOfItsOwnChangesNothing, which
    // blocks the answer.
    f.exec(QStringLiteral("INSERT INTO orders (id, uuid, status) VALUES (9100, '', 'completed')"));
    f.exec(QStringLiteral("INSERT INTO order_items (id, order_id, name, quantity) VALUES (40, 9100, 'old line', 1)"));
    ASSERT_TRUE(runTask(reconciler.reconcileOrder(sale, outboxIdOf(f, "order"),
                                                  obj(R"({"id": 9100, "uuid": "R-2", "order_items": [{"id": 40, "name": "new line"}]})"))));
    EXPECT_EQ(f.count("orders", "id = 9100 AND uuid = 'R-2'"), 1);
    EXPECT_EQ(f.count("order_items", "order_id = 9100"), 1);
    EXPECT_EQ(f.count("order_items", "name = 'old line'"), 0);
}

namespace {
// Everything a failed reconciliation must leave as it was.
QString localState(SyncFixture& f)
{
    // Flattens five tables into one string, so that a single comparison covers orders, lines,
    // tenders, outbox and id map. Only the selected columns count; a change to a price or an
    // amount would not show here.
    QStringList parts;
    // In SQL, joining NULL to text gives NULL, so COALESCE keeps a row visible when its name or
    // backend id is missing. ORDER BY makes two snapshots of the same rows equal.
    for (const char* sql : {"SELECT id || ':' || uuid FROM orders ORDER BY id", "SELECT id || ':' || order_id || ':' || COALESCE(name, '') FROM order_items ORDER BY id",
                            "SELECT id || ':' || order_id || ':' || method FROM order_tenders ORDER BY id",
                            "SELECT id || ':' || status || ':' || entity_id FROM outbox_ops ORDER BY id",
                            "SELECT entity_type || ':' || local_id || ':' || COALESCE(backend_id, '-') FROM id_map ORDER BY local_id"})
        parts << f.run<QString>([sql](db::Executor& ex) {
            QStringList rows;
            for (const auto& r : ex.select(QString::fromLatin1(sql)))
                rows << db::readText(r.first());
            return rows.join(QLatin1Char(','));
        });
    return parts.join(QLatin1Char('|'));
}
} // namespace

// Covers three kinds of refusal: ids that cannot be a server's, ids another stored order holds,
// and a clash that shows up only while rows are being written. After each of them the snapshot
// must be unchanged.
TEST(IdReconciler, AnAnswerThatNamesNoServerIdOfItsOwnChangesNothing)
{
    SyncFixture f;
    const qint64 first = writeSale(f, QStringLiteral("R-1"));
    const qint64 second = writeSale(f, QStringLiteral("R-2"));
    // The first case answers with -2, so it means the other waiting sale only if that sale really
    // got this id.
    ASSERT_EQ(second, -2);
    // An order of an earlier day stored under 9001, another sale than these two.
    f.exec(QStringLiteral("INSERT INTO orders (id, uuid, status) VALUES (9001, 'yesterday', 'completed')"));
    f.exec(QStringLiteral("INSERT INTO order_items (id, order_id, name, quantity) VALUES (77, 9001, 'yesterday line', 1)"));
    // Taken after all the set-up, so any later difference comes from a reconciliation.
    const QString before = localState(f);
    IdReconciler reconciler(*f.db);
    // The first sale's op. It can serve every case because a refused answer does not acknowledge
    // it.
    const qint64 op = f.outbox().front().id;
    struct Case {
        const char* answer;
        const char* error; // a part of the failure's text
    };
    // A usable id is a positive whole number that a double holds exactly. 1e19 is above the qint64
    // limit of about 9.22e18, and 9007199254740993 is 2^53 + 1, which a double rounds to
    // 9007199254740992. The error lists the answer's outer keys, hence [data] for the nested id.
    const Case cases[] = {
        {R"({"id": -2, "uuid": "R-1"})", "Keys: [id, uuid]"},          // the other waiting sale's temporary id
        {R"({"id": -1})", "Keys: [id]"},                                // its own
        {R"({"id": 0})", "Keys: [id]"},
        {R"({"id": "0"})", "Keys: [id]"},
        {R"({"id": 1e19})", "Keys: [id]"},
        {R"({"id": 9007199254740993})", "Keys: [id]"},                  // beyond what a JSON number holds exactly
        {R"({"data": {"id": -2}})", "Keys: [data]"},
        {R"({"id": 9001, "uuid": "R-1"})", "held by another stored order"},
        {R"({"id": 9002, "uuid": "R-1", "order_items": [{"id": 77}]})", "UNIQUE"}, // a line id another order's line holds
    };
    for (const auto& c : cases) {
        const auto done = runTask(reconciler.reconcileOrder(first, op, obj(c.answer)));
        ASSERT_FALSE(done) << c.answer;
        EXPECT_TRUE(failureText(done.error()).contains(QLatin1String(c.error))) << c.answer << " -> " << failureText(done.error()).toStdString();
        // The 9002 case fails on a line insert, after the reconciler has begun writing. The equal
        // snapshot shows that the whole reconciliation is undone as a unit.
        EXPECT_EQ(localState(f), before) << c.answer;
    }
    // A server id another local sale already maps to is refused as well.
    f.exec(QStringLiteral("UPDATE id_map SET backend_id = '9003' WHERE local_id = '-2'"));
    // A fresh snapshot is needed because the UPDATE above changed the id map, which is part of the
    // state. No order row 9003 exists, so this refusal can only come from the map.
    const QString mapped = localState(f);
    const auto taken = runTask(reconciler.reconcileOrder(first, op, obj(R"({"id": 9003, "uuid": "R-1"})")));
    ASSERT_FALSE(taken);
    EXPECT_EQ(localState(f), mapped);
}

// Waiting rows and server rows share the same tables and primary keys. Keeping the waiting ones
// below zero leaves the positive ids free for whatever the backend assigns.
TEST(IdReconciler, ServerLineAndPaymentIdsNeverTakeAWaitingSalesRows)
{
    SyncFixture f;
    const qint64 first = writeSale(f, QStringLiteral("R-1"));
    const qint64 second = writeSale(f, QStringLiteral("R-2"));
    EXPECT_EQ(f.count("order_items", "id >= 0") + f.count("order_tenders", "id >= 0"), 0)
        << "a waiting sale's lines and tenders live below zero";
    // Within a sale they ascend in the order they were sold.
    const auto names = f.run<QStringList>([second](db::Executor& ex) {
        QStringList out;
        for (const auto& r : ex.select(QStringLiteral("SELECT name FROM order_items WHERE order_id = ? ORDER BY id"), {second}))
            out << db::readText(r.first());
        return out;
    });
    // Id order has to equal sale order, so the first line sold gets the lower id, the one farther
    // from zero.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Coffee 1"), QStringLiteral("Coffee 2")}));
    // The backend numbers its lines and payments from one sequence across every till: small ids.
    IdReconciler reconciler(*f.db);
    // Ids 1 and 2 are what a small local counter would also hand out. With positive waiting ids,
    // the second sale's rows could be hit by this answer.
    ASSERT_TRUE(runTask(reconciler.reconcileOrder(first, f.outbox().front().id, obj(R"({"id": 9001, "uuid": "R-1",
        "order_items": [{"id": 1, "name": "Coffee 1"}, {"id": 2, "name": "Coffee 2"}],
        "payments": [{"id": 1, "payment_method": "card", "amount": 40}, {"id": 2, "payment_method": "cash", "amount": 17.5}]})"))));
    EXPECT_EQ(f.count("order_items", "order_id = " + QString::number(second)), 2);
    EXPECT_EQ(f.count("order_tenders", "order_id = " + QString::number(second)), 2);
    // The payload is built from the stored rows, so it shows whether the second sale can still be
    // sent complete. The build can succeed without a payload, hence the check of both the result
    // and its content.
    const auto payload = runTask(PayloadBuilder(*f.db).build(QString::number(second), QStringLiteral("order")));
    ASSERT_TRUE(payload && *payload);
    EXPECT_EQ((*payload)->value("order_lines").toArray().size(), 2);
    EXPECT_EQ((*payload)->value("payment_tenders").toArray().size(), 2);
}

TEST(IdReconciler, AnOlderFilesWaitingLinesMoveBelowZeroAtStart)
{
    SyncFixture f;
    // The only sale at this point, so the updates below need no WHERE. They must run before the
    // sent order is inserted, or its line would be renumbered to 4 as well.
    const qint64 sale = writeSale(f, QStringLiteral("R-1"));
    // As an earlier build stored them: numbered after the highest id, the sold order kept.
    f.exec(QStringLiteral("UPDATE order_items SET id = CASE name WHEN 'Coffee 1' THEN 3 ELSE 4 END"));
    f.exec(QStringLiteral("UPDATE order_tenders SET id = CASE method WHEN 'card' THEN 3 ELSE 4 END"));
    f.exec(QStringLiteral("INSERT INTO orders (id, uuid, status) VALUES (9001, 'sent', 'completed')"));
    // A positive id lower than the waiting ones (2 against 3 and 4) that must survive, so the move
    // has to go by the order's sign and not by the line's.
    f.exec(QStringLiteral("INSERT INTO order_items (id, order_id, name, quantity) VALUES (2, 9001, 'sent line', 1)"));
    // The resume performs the move. The checks then look for lines whose order_id is negative,
    // which needs the sale to be still waiting.
    runTask(f.engine->resume());
    f.engine->stop();
    EXPECT_EQ(f.count("order_items", "order_id < 0 AND id < 0"), 2);
    EXPECT_EQ(f.count("order_tenders", "order_id < 0 AND id < 0"), 2);
    EXPECT_EQ(f.count("order_items", "id = 2 AND order_id = 9001"), 1) << "a sent sale's lines keep the server's ids";
    const auto payload = runTask(PayloadBuilder(*f.db).build(QString::number(sale), QStringLiteral("order")));
    ASSERT_TRUE(payload && *payload);
    // The move must keep the order of the lines. Just negating 3 and 4 would give -3 and -4, and
    // by ascending id Coffee 2 would come first.
    const QJsonArray lines = (*payload)->value("order_lines").toArray();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toObject().value("name").toString(), QStringLiteral("Coffee 1"));
    EXPECT_EQ((*payload)->value("payment_tenders").toArray()[0].toObject().value("method").toString(), QStringLiteral("card"));
}

// The push has to cope on its own with positive waiting ids, because nothing has called resume()
// here.
TEST(IdReconciler, AnOlderFilesSalesDrainedBeforeTheResumeAreSavedWithTheServersIds)
{
    SyncFixture f;
    const qint64 first = writeSale(f, QStringLiteral("R-1"));
    const qint64 second = writeSale(f, QStringLiteral("R-2"));
    // As an earlier build stored them: the first sale's lines and tenders 1 and 2, the second's 3 and 4.
    f.run<void>([first, second](db::Executor& ex) {
        for (const char* table : {"order_items", "order_tenders"}) {
            // The counter restarts for each table but runs on from the first sale to the second,
            // which gives 1 and 2, then 3 and 4. Rows not yet renumbered are still negative, so no
            // update meets a taken id.
            qint64 next = 1;
            for (qint64 order : {first, second})
                for (const auto& r : ex.select(QStringLiteral("SELECT id FROM %1 WHERE order_id = ? ORDER BY id").arg(table), {order}))
                    ex.execute(QStringLiteral("UPDATE %1 SET id = ? WHERE id = ?").arg(table), {next++, r.first()});
        }
    });
    // The clash below depends on these exact ids, so the test stops here if the set-up did not
    // produce them.
    ASSERT_EQ(f.count("order_items", "id IN (1, 2) AND order_id = " + QString::number(first)), 2);
    ASSERT_EQ(f.count("order_items", "id IN (3, 4) AND order_id = " + QString::number(second)), 2);
    // The backend's sequence has reached 3: the first sale's server lines take the ids the second
    // sale's waiting lines hold.
    f.gateway->nextLineId = 3;
    f.gateway->nextPaymentId = 3;

    // A sale made right after the start drains before the resume has run.
    runTask(f.engine->triggerPush());

    // A sale that could not be saved would still be queued, and the message then prints its last
    // error.
    EXPECT_TRUE(f.outbox().empty()) << (f.outbox().empty() ? "" : f.outbox().front().lastError.value_or("").toStdString());
    ASSERT_EQ(f.gateway->orders.size(), 2);
    EXPECT_EQ(f.backendId("order", first), QStringLiteral("9001"));
    EXPECT_EQ(f.backendId("order", second), QStringLiteral("9002"));
    EXPECT_EQ(f.count("order_items", "order_id = 9001 AND id IN (3, 4)"), 2);
    EXPECT_EQ(f.count("order_items", "order_id = 9002 AND id IN (5, 6)"), 2);
    EXPECT_EQ(f.count("order_tenders", "order_id = 9002"), 2);
    // No row may be left behind under a temporary order id once both sales are re-keyed.
    EXPECT_EQ(f.count("order_items", "order_id < 0") + f.count("order_tenders", "order_id < 0"), 0);
}

// Pins the text and the order of the log lines, so rewording a step in the reconciler breaks this
// test.
TEST(IdReconciler, ACustomersReconciliationWritesItsStepsOnTheDevelopmentChannel)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    const qint64 op = f.outbox().front().id;
    QStringList lines;
    // The sink holds a reference to the local list, so it has to be removed again before the list
    // goes out of scope.
    DevLog::setSink([&](const QString& ch, const QString& line, const auto&, const auto&) { lines << ch + '|' + line; });
    // The switch is global to the process; its old value is put back so that later tests see the
    // setting they started with.
    const bool was = DevLog::enabled;
    DevLog::enabled = true;
    IdReconciler reconciler(*f.db);
    ASSERT_TRUE(runTask(reconciler.reconcileCustomer(customer, op, obj(R"({"id": 7001, "phone_number": "0551234567"})"))));
    DevLog::enabled = was;
    DevLog::setSink({});
    const QString l = QString::number(customer);
    // The answer has no uuid, so the one read here after the re-keying is the same one the log
    // line of step 2 printed.
    const QStringList steps{
        "sync|[CustomerSync] Step 1: Deleting local customer id=" + l,
        "sync|[CustomerSync] Step 2: Inserting customer with backendId=7001, uuid=" + f.customers().front().uuid + ", phone=0551234567",
        "sync|[CustomerSync] Step 3: Updating orders customer_id " + l + " → 7001",
        "sync|[CustomerSync] Step 4: Updating IdMap — localId=" + l + " → backendId=7001",
        "sync|[CustomerSync] Step 5: Marking outbox op " + QString::number(op) + " as acked",
    };
    // Lines before step 1 are allowed, but from there the five steps must follow each other
    // directly, as the index moves on by one each time. value() gives an empty string past the
    // end, so a short log fails the comparison without an invalid access.
    qsizetype at = lines.indexOf(steps.first());
    ASSERT_GE(at, 0) << lines.join('\n').toStdString();
    for (const QString& step : steps)
        EXPECT_EQ(lines.value(at++), step);
    EXPECT_TRUE(lines.last().startsWith("sync|[CustomerSync] ✓ Customer reconciled"));
}
