// The outbox push: payloads built at send time, order of rows, back-off, and the retry of a
// push whose answer was lost after the server committed it.
#include "features/sync/application/push_engine.h"
#include "features/sync/data/payload_builder.h"
#include "sync_test_support.h"

#include <QLockFile>

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;
using Fault = SyncGatewayBackend::Fault;

// A value that yields no four digits becomes "0000" instead of an error or an empty string, so the
// payload field is filled whatever the stored receipt data looks like.
TEST(PayloadBuilder, LastFourDigitsNeverCarryACardNumber)
{
    // Each row is method, stored data and expected digits. A null "pan" falls through to
    // "card_number", giving "2222". A mask without digits, text that is not JSON and a "pan" held
    // as a JSON number all give "0000". The "CASH" row holds a full card number and still gives
    // "0000", so the method is checked as well as the data.
    const std::tuple<const char*, std::optional<QString>, const char*> cases[] = {
        {"card", QStringLiteral(R"({"pan":"4111 11** **** 1234"})"), "1234"},
        {"card", QStringLiteral(R"({"pan":null,"card_number":"5555444433332222"})"), "2222"},
        {"card", QStringLiteral(R"({"masked_pan":"****************"})"), "0000"},
        {"card", QStringLiteral("not json"), "0000"},
        {"card", QStringLiteral(R"({"pan":123456})"), "0000"},
        {"card", std::nullopt, "0000"},
        {"CASH", QStringLiteral(R"({"pan":"4111111111111111"})"), "0000"},
    };
    for (const auto& [method, data, expected] : cases)
        EXPECT_EQ(PayloadBuilder::extractLastFourDigits(QLatin1String(method), data), QLatin1String(expected))
            << method << " " << data.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(PayloadBuilder, OrderPayloadFromTheStoredRows)
{
    SyncFixture f;
    // The sale is stored against customer -3, a local id. The id_map row that follows gives it the
    // backend id 1842, which is what the payload must carry.
    const qint64 id = writeSale(f, QStringLiteral("20260115-S1-000001"), -3);
    f.exec(QStringLiteral("INSERT INTO id_map (entity_type, local_id, backend_id) VALUES ('customer', '-3', '1842')"));
    PayloadBuilder builder(*f.db);
    const auto built = runTask(builder.build(QString::number(id), QStringLiteral("order")));
    ASSERT_TRUE(built && *built);
    const QJsonObject order = (*built)->value("order").toObject();
    EXPECT_EQ(order.value("uuid").toString(), QStringLiteral("20260115-S1-000001"));
    EXPECT_EQ(order.value("customer_id").toInteger(), 1842);
    EXPECT_EQ(order.value("source").toString(), QStringLiteral("pos"));
    EXPECT_FALSE(order.value("send_to_pos").toBool());
    // The expected time is worked out from the local clock, so the test holds in any time zone: on
    // a machine at UTC+3, 09:00 becomes "2026-01-15T06:00:00.000Z". The "Z" is appended by hand
    // because the format string has no zone part.
    const QDateTime local(QDate(2026, 1, 15), QTime(9, 0), Qt::LocalTime);
    EXPECT_EQ(order.value("created_at").toString(), local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + "Z");
    // This pins the size of the order object. A field added to or dropped from the payload has to
    // change this number too.
    EXPECT_EQ(order.keys().size(), 17);
    const QJsonArray lines = (*built)->value("order_lines").toArray();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toObject().value("item_id").toInteger(), 101);
    // Line and tender objects leave out what only matters locally: the line's own row id here, and
    // the tender's receipt data below. The card's last four digits go in a field of their own
    // instead.
    EXPECT_FALSE(lines[0].toObject().contains(QLatin1String("id")));
    const QJsonArray tenders = (*built)->value("payment_tenders").toArray();
    ASSERT_EQ(tenders.size(), 2);
    EXPECT_EQ(tenders[0].toObject().value("last_four_digits_of_card_number").toString(), QStringLiteral("1234"));
    // A missing scheme has two forms that must not be merged: the first tender, with card digits,
    // sends JSON null, while the second sends the text "N/A".
    EXPECT_TRUE(tenders[0].toObject().value("card_scheme").isNull());
    EXPECT_EQ(tenders[1].toObject().value("card_scheme").toString(), QStringLiteral("N/A"));
    EXPECT_FALSE(tenders[0].toObject().contains(QLatin1String("receipt_data")));

    // The same builder is used again after the mapping is deleted, and the customer id falls back
    // to the raw -3. The mapping is therefore looked up on every build and not kept from the first
    // one.
    f.exec(QStringLiteral("DELETE FROM id_map"));
    const auto unmapped = runTask(builder.build(QString::number(id), QStringLiteral("order")));
    EXPECT_EQ((*unmapped)->value("order").toObject().value("customer_id").toInteger(), -3);
    // There are two kinds of "no". An unknown order id and an unknown entity type succeed with an
    // empty optional, hence the dereference, while an id that is not a number is a failed result.
    // Callers must test both levels, as the ASSERT_TRUE above does.
    EXPECT_FALSE(*runTask(builder.build(QStringLiteral("-99"), QStringLiteral("order"))));
    EXPECT_FALSE(*runTask(builder.build(QString::number(id), QStringLiteral("refund"))));
    EXPECT_FALSE(runTask(builder.build(QStringLiteral("x"), QStringLiteral("order"))));
}

TEST(PayloadBuilder, ATenderStoredWithAWholeCardNumberIsSentWithItsLastFourOnly)
{
    SyncFixture f;
    const qint64 id = writeSale(f, QStringLiteral("20260115-S1-000002"), std::nullopt);
    // As a row written before every shape of a card number was cut on storing.
    f.exec(QStringLiteral(R"(UPDATE order_tenders SET meta = '{"note":"Card 4111 1111 1111 1111 approved","ref":"2026011500000001"}' WHERE order_id = %1)")
               .arg(id));
    // The row was altered behind the normal storing path, so any cutting seen below must be done
    // by the builder while it reads the row.
    PayloadBuilder builder(*f.db);
    const auto built = runTask(builder.build(QString::number(id), QStringLiteral("order")));
    ASSERT_TRUE(built && *built);
    const QJsonArray tenders = (*built)->value("payment_tenders").toArray();
    ASSERT_FALSE(tenders.isEmpty());
    // The UPDATE gave every tender of the order the same meta, so each one must pass, whatever its
    // payment method.
    for (const QJsonValue& t : tenders) {
        const QString meta = t.toObject().value("meta").toString();
        // Both numbers in the meta have sixteen digits, so length alone cannot tell them apart.
        // Under the Luhn sum used for card numbers, 4111 1111 1111 1111 adds up to 30, a multiple
        // of ten, and 2026011500000001 to 23. The text around the card number and its last four
        // digits survive.
        EXPECT_FALSE(meta.contains(QLatin1String("4111 1111 1111 1111"))) << meta.toStdString();
        EXPECT_TRUE(meta.contains(QLatin1String("1111 approved"))) << meta.toStdString();
        EXPECT_TRUE(meta.contains(QLatin1String("2026011500000001"))) << "a reference failing the check stays whole";
    }
}

TEST(PushEngine, UnwrapsTheEntityFromTheAnswer)
{
    // Wrappers can be nested: the first element of "results" is opened, then the key named after
    // the entity type. The id is passed through as it came, a number here and a string in the next
    // case.
    EXPECT_EQ(PushEngine::unwrapResponse(obj(R"({"results":[{"order":{"id":55}}]})"), "order"), obj(R"({"id":55})"));
    EXPECT_EQ(PushEngine::unwrapResponse(obj(R"({"data":{"id":"55"}})"), "order"), obj(R"({"id":"55"})"));
    // An object that already has an "id" at the top is taken as the entity itself, even with a
    // "data" object inside. Opening "data" here would give the sale the id 2 instead of 1.
    EXPECT_EQ(PushEngine::unwrapResponse(obj(R"({"id":1,"data":{"id":2}})"), "order"), obj(R"({"id":1,"data":{"id":2}})"));
    EXPECT_EQ(PushEngine::unwrapResponse(obj(R"({"customer":{"id":3}})"), "customer"), obj(R"({"id":3})"));
    EXPECT_EQ(PushEngine::resolveQueryPath("customer"), QStringLiteral("/syncCustomers"));
    EXPECT_EQ(PushEngine::resolveQueryPath("order"), QStringLiteral("/syncOrders"));
}

TEST(PushEngine, NewCustomerGoesFirstAndItsSaleFollowsInTheSameDrain)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    const qint64 sale = writeSale(f, QStringLiteral("R-1"), customer);
    // Rows made on this device have negative ids until the backend answers. The rest of the test
    // depends on this, as it checks that the negative ids are replaced.
    ASSERT_LT(customer, 0);
    runTask(f.engine->triggerPush());

    const auto pushes = f.gateway->callsTo(QStringLiteral("/syncCustomers")) + f.gateway->callsTo(QStringLiteral("/syncOrders"));
    // Two calls in total, in this order, from a single triggerPush. The sale can only carry the
    // customer's backend id if the customer's answer is stored before the sale's payload is built.
    ASSERT_EQ(f.gateway->calls.size(), 2);
    EXPECT_EQ(f.gateway->calls[0].path, QStringLiteral("/syncCustomers"));
    EXPECT_EQ(f.gateway->calls[1].path, QStringLiteral("/syncOrders"));
    const qint64 backendCustomer = f.gateway->createdCustomers.first().value("id").toInteger();
    EXPECT_EQ(f.gateway->orders.first().value("customer_id").toInteger(), backendCustomer)
        << "the sale reaches the backend with the customer's backend id";
    EXPECT_TRUE(f.outbox().empty());
    EXPECT_EQ(f.backendId("customer", customer), QString::number(backendCustomer));
    // A successful push leaves two traces: a mapping from the old local id to the new one, and the
    // local row itself renumbered. The check below finds the order under 9001 with its customer
    // reference rewritten as well.
    EXPECT_EQ(f.backendId("order", sale), QStringLiteral("9001"));
    EXPECT_EQ(f.count("orders", "id = 9001 AND customer_id = " + QString::number(backendCustomer)), 1);
    EXPECT_EQ(f.count("sync_state", "last_push_at IS NOT NULL"), 1);
}

TEST(PushEngine, WaitingRowsNeverHideTheRest)
{
    SyncFixture f;
    const qint64 customer = writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    // One fault is enough: after the failure the customer is backing off, so it is not tried again
    // within this drain and its sales stay blocked throughout.
    f.gateway->faults[QStringLiteral("/syncCustomers")] = {Fault::serverError};
    // Twelve sales wait for the customer; one sale without a customer comes after them.
    for (int i = 0; i < 12; ++i)
        writeSale(f, QStringLiteral("W-%1").arg(i), customer);
    // This sale is stored last, behind twelve rows that cannot go. A drain that took a limited
    // batch of the oldest rows, or stopped at the first blocked one, would never reach it.
    const qint64 free = writeSale(f, QStringLiteral("FREE"));
    runTask(f.engine->triggerPush());

    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/syncOrders")).size(), 1);
    EXPECT_EQ(f.backendId("order", free), QStringLiteral("9001"));
    // Waiting for another row is not a failure. If it counted as an attempt, the sales would build
    // up back-off and still be held after the customer had gone through.
    EXPECT_EQ(f.count("outbox_ops", "type = 'order' AND status = 'pending' AND attempts = 0"), 12)
        << "the waiting sales keep their state and attempt count";
    EXPECT_EQ(f.count("outbox_ops", "type = 'customer' AND status = 'failed' AND attempts = 1"), 1);
}

TEST(PushEngine, FailuresBackOffAndNeverLoseTheRow)
{
    SyncFixture f;
    writeSale(f, QStringLiteral("R-1"));
    // One fault is used up by each push that reaches the server, so ten pushes fail and the
    // eleventh succeeds.
    f.gateway->faults[QStringLiteral("/syncOrders")] = QList<Fault>(10, Fault::serverError);
    // Seconds to wait after each attempt: two to the power of the attempt count, capped at 300.
    // Attempt 8 gives 256; attempt 9 would give 512 and is held at 300, as is attempt 10.
    const qint64 expected[] = {2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
    for (qint64 delay : expected) {
        runTask(f.engine->triggerPush());
        const auto row = f.outbox().front();
        EXPECT_EQ(row.status, QStringLiteral("failed"));
        EXPECT_EQ(row.nextRetryAt.toSecsSinceEpoch() - f.time->now().toSecsSinceEpoch(), delay) << "attempt " << row.attempts;
        // The clock has not moved, so this push must find nothing due. It would otherwise raise
        // the attempt count and use up a fault, shifting all the later delays.
        runTask(f.engine->triggerPush());
        EXPECT_EQ(f.outbox().front().attempts, row.attempts) << "not due before its time";
        // The clock moves in milliseconds and the delays are in seconds. It stops exactly at the
        // retry time, so a row counts as due at that instant and not only after it.
        f.time->advance(delay * 1000);
    }
    EXPECT_FALSE(f.outbox().front().lastError.value_or(QString()).isEmpty());
    runTask(f.engine->triggerPush());
    EXPECT_TRUE(f.outbox().empty());
    EXPECT_EQ(f.gateway->orders.size(), 1);
}

TEST(PushEngine, AnswerWithoutIdFailsTheRowWithTheKeys)
{
    SyncFixture f;
    writeSale(f, QStringLiteral("R-1"));
    // The gateway's own handler is replaced, so the request gets an answer that parses but holds
    // no id. Without an id the local row cannot be renumbered, which makes this a failure of the
    // push.
    f.backend.replaceRoute("POST", f.gateway->pushPath, [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(obj(R"({"status":"error","message":"nope"})"));
    });
    runTask(f.engine->triggerPush());
    const auto row = f.outbox().front();
    EXPECT_EQ(row.status, QStringLiteral("failed"));
    // The keys come out sorted because QJsonObject keeps them in order, although the answer has
    // "status" first. Only key names go into the stored error, not their values.
    EXPECT_EQ(*row.lastError, QStringLiteral("No backend ID found in response for order. Keys: [message, status]"));
    EXPECT_EQ(f.count("orders", "id < 0"), 1) << "the local sale stays";
}

TEST(PushEngine, RowWhoseEntityIsGoneIsDroppedWithoutARequest)
{
    SyncFixture f;
    const qint64 id = writeSale(f, QStringLiteral("R-1"));
    // The rows that refer to the order are deleted before the order itself. The outbox row is left
    // behind on purpose, pointing at nothing.
    f.exec(QStringLiteral("DELETE FROM order_tenders"));
    f.exec(QStringLiteral("DELETE FROM order_items"));
    f.exec(QStringLiteral("DELETE FROM orders WHERE id = %1").arg(id));
    runTask(f.engine->triggerPush());
    // For a missing order the builder returns an empty optional, not an error. The drain takes
    // that as nothing to send and removes the outbox row, where an error would keep it for a
    // retry.
    EXPECT_TRUE(f.gateway->calls.isEmpty());
    EXPECT_TRUE(f.outbox().empty());
}

TEST(PushEngine, CommittedThenClosedIsRetriedWithTheSameKeyAndCreatesNothingTwice)
{
    SyncFixture f;
    const qint64 local = writeSale(f, QStringLiteral("R-1"));
    // The gateway stores the order and then closes the connection, so the till cannot tell this
    // from a request that never arrived.
    f.gateway->faults[QStringLiteral("/syncOrders")] = {Fault::closedAfterCommit};
    runTask(f.engine->triggerPush());
    ASSERT_EQ(f.gateway->orders.size(), 1) << "the server committed";
    // The row is copied now because its key is compared after the retry, when the outbox is empty.
    auto row = f.outbox().front();
    EXPECT_EQ(row.status, QStringLiteral("failed"));
    EXPECT_EQ(f.count("orders", "id = " + QString::number(local)), 1);

    // Two seconds is the first back-off step; any less and the row would not be due.
    f.time->advance(2000);
    runTask(f.engine->triggerPush());
    const auto pushes = f.gateway->callsTo(QStringLiteral("/syncOrders"));
    ASSERT_EQ(pushes.size(), 2);
    // The key belongs to the outbox row and not to the request. A key made anew for each attempt
    // would make the gateway create a second order here.
    EXPECT_EQ(pushes[0].idempotencyKey, pushes[1].idempotencyKey);
    EXPECT_EQ(pushes[0].idempotencyKey, row.idempotencyKey.toUtf8());
    EXPECT_EQ(f.gateway->orders.size(), 1) << "the repeated key created nothing";
    EXPECT_TRUE(f.outbox().empty());
    // The negative sale was renumbered in place, not stored again beside the server's copy. Its
    // two lines and two tenders moved with it, so nothing is doubled and nothing is left under the
    // old id.
    EXPECT_EQ(f.count("orders"), 1);
    EXPECT_EQ(f.count("order_items", "order_id = 9001"), 2);
    EXPECT_EQ(f.count("order_tenders", "order_id = 9001"), 2);
    EXPECT_EQ(f.count("order_tenders", "order_id = 9001 AND transaction_uuid = 'txn-1' AND approval_code = 'A1'"), 1)
        << "terminal details the server does not echo are kept by position";
}

TEST(PushEngine, TimeOutAndMalformedAnswersAreRecordedAndRetried)
{
    SyncFixture f(400);
    writeSale(f, QStringLiteral("R-1"));
    // The faults are used in order, one per push: the first drain times out, the second gets an
    // unreadable body, and the third is answered normally.
    f.gateway->faults[QStringLiteral("/syncOrders")] = {Fault::timeout, Fault::malformedJson};
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.outbox().front().attempts, 1);
    f.time->advance(2000);
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.outbox().front().attempts, 2);
    // The second failure in a row waits four seconds, so both kinds of fault count towards the
    // same back-off.
    f.time->advance(4000);
    runTask(f.engine->triggerPush());
    EXPECT_TRUE(f.outbox().empty());
    EXPECT_EQ(f.gateway->orders.size(), 1);
}

TEST(PushEngine, TwoDrainsOverOneFileNeverSendARowTwice)
{
    SyncFixture f;
    for (int i = 0; i < 6; ++i)
        writeSale(f, QStringLiteral("R-%1").arg(i));
    // A second copy of the app over the same file: its own connection, its own engine.
    db::AppDatabase other(f.dir.path(), db::DatabaseServices{f.secure, f.prefs, nullptr, f.time});
    SyncEngine second(other, f.remote, *f.time);
    // QCoro tasks start running when they are called, so both drains are under way before either
    // is waited for. Waiting for the first before starting the second would remove the overlap
    // this test is about.
    auto a = f.engine->triggerPush();
    auto b = second.triggerPush();
    runTask(std::move(a));
    runTask(std::move(b));
    // The calls are counted as well as the orders. A sale sent twice under one key would still
    // leave six orders, and only the number of requests would show it.
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/syncOrders")).size(), 6);
    EXPECT_EQ(f.gateway->orders.size(), 6);
    EXPECT_TRUE(f.outbox().empty());
}

TEST(PushEngine, ADrainOfAnotherCopyOfTheAppHoldsThisOneBack)
{
    SyncFixture f;
    writeSale(f, QStringLiteral("R-1"));
    // The path must match the lock file the engine uses, the database file's path plus this
    // suffix. If one changes without the other, the drain below would not be held back.
    QLockFile other(f.db->filePath() + QStringLiteral(".drain.lock"));
    ASSERT_TRUE(other.tryLock(0));
    runTask(f.engine->triggerPush());
    EXPECT_TRUE(f.gateway->calls.isEmpty());
    // A held-back drain leaves the row untouched, with no back-off, so the push after the unlock
    // sends it without the clock moving.
    EXPECT_EQ(f.outbox().front().status, QStringLiteral("pending")) << "held back, not failed";
    other.unlock();
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.gateway->orders.size(), 1);
}

TEST(PushEngine, PeriodicDrainRunsOneTimer)
{
    SyncFixture f;
    auto& push = f.engine->pushEngine();
    push.startPeriodicDrain();
    // Starting twice must keep a single timer; otherwise one stop would leave the other running.
    push.startPeriodicDrain();
    EXPECT_EQ(f.time->activeTimers(), 1);
    writeSale(f, QStringLiteral("R-1"));
    f.time->advance(15000);
    // Moving the clock only fires the timer, and the drain it starts still needs the event loop.
    // The order reaches the gateway before the drain has stored the answer, so the wait also
    // covers isDraining before the test goes on.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.gateway->orders.size() == 1 && !push.isDraining(); }));
    push.stopPeriodicDrain();
    EXPECT_EQ(f.time->activeTimers(), 0);
}

TEST(PushEngine, EachSaleGoesWithItsOwnSessionsTokenAlsoWhenTheKeyringStopsAnswering)
{
    SyncFixture f;
    // The port is kept so that the backend can come back at the address the engine already uses.
    // Closing it makes the whole selling part run offline.
    const quint16 port = f.backend.port();
    f.backend.close();
    auto& sessions = f.db->sessionDao();
    auto openSession = [&](qint64 id) {
        db::PosSessionsCompanion s;
        s.id = id;
        s.openedAt = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::LocalTime);
        s.status = QStringLiteral("open");
        s.personalAccessToken = QStringLiteral("SESSION-TOKEN-%1").arg(id);
        ASSERT_TRUE(runTask(sessions.upsertRemoteSession(s)));
    };
    auto closeSession = [&](qint64 id) {
        db::PosSessionsCompanion s;
        s.id = id;
        s.openedAt = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::LocalTime);
        s.status = QStringLiteral("closed");
        // The token is not set when the session is closed. An unset field leaves the stored value
        // alone, unlike an explicit null, so the sale made under session 4 can still be sent with
        // its token.
        ASSERT_TRUE(runTask(sessions.upsertRemoteSession(s)));
    };
    // The till sells as it does: under the open session it reads for each sale.
    auto sell = [&](const QString& reference) -> bool {
        // This lambda returns a bool because the ASSERT macros only work in functions returning
        // void. The callers do the asserting.
        const auto open = runTask(sessions.getActiveSession());
        if (!open || !*open)
            return false;
        auto order = saleOrder(reference);
        order.posSessionId = (*open)->id;
        PosOrderRepository repo(*f.db, nullptr);
        return runTask(repo.createOrder(order, saleLines(), saleTenders())).has_value();
    };

    // Offline through two sessions; the keyring stops answering during the second.
    openSession(4);
    ASSERT_TRUE(sell(QStringLiteral("SOLD-IN-4")));
    closeSession(4);
    openSession(5);
    ASSERT_TRUE(sell(QStringLiteral("SOLD-IN-5-A")));
    f.secure->failWith(QStringLiteral("The keyring is locked"));
    ASSERT_TRUE(sell(QStringLiteral("SOLD-IN-5-B"))) << "the till still sells";
    // The keyring already refuses here, yet the open session still comes back with its token,
    // since it was read before the failure. The last sale depends on that.
    const auto open = runTask(sessions.getActiveSession());
    ASSERT_TRUE(open && *open);
    EXPECT_EQ((*open)->personalAccessToken, QStringLiteral("SESSION-TOKEN-5"));

    // Back online: every sale goes out with the token of the session it was sold under.
    ASSERT_TRUE(f.backend.listen(port));
    // Ten minutes is more than the 300 second cap on back-off, so no row can still be waiting for
    // its time.
    f.time->advance(600000);
    runTask(f.engine->triggerPush());
    ASSERT_TRUE(f.outbox().empty());
    QHash<QString, QString> bearers;
    // Tokens are matched to sales by the reference found in the request body, so the check does
    // not depend on the order of sending. No reference is part of another, so a body cannot match
    // two.
    for (const auto& c : f.gateway->callsTo(QStringLiteral("/syncOrders"))) {
        const QByteArray sent = QJsonDocument(c.data).toJson(QJsonDocument::Compact);
        for (const QString ref : {"SOLD-IN-4", "SOLD-IN-5-A", "SOLD-IN-5-B"})
            if (sent.contains(ref.toUtf8()))
                bearers.insert(ref, c.bearer);
    }
    EXPECT_EQ(bearers, (QHash<QString, QString>{{"SOLD-IN-4", "SESSION-TOKEN-4"},
                                               {"SOLD-IN-5-A", "SESSION-TOKEN-5"},
                                               {"SOLD-IN-5-B", "SESSION-TOKEN-5"}}));
    EXPECT_EQ(f.gateway->orders.size(), 3);
}

TEST(PushEngine, ASaleWhoseSessionTokenCannotBeReadWaitsInsteadOfGoingWithAnotherToken)
{
    SyncFixture f;
    db::PosSessionsCompanion s;
    s.id = qint64(6);
    s.openedAt = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::LocalTime);
    s.status = QStringLiteral("open");
    s.personalAccessToken = QStringLiteral("SESSION-TOKEN-6");
    ASSERT_TRUE(runTask(f.db->sessionDao().upsertRemoteSession(s)));
    // Another run of the app: nothing read yet, and the keyring refuses.
    f.openDatabase();
    // The order matters: the token is stored while the keyring works, the database is opened anew
    // so that nothing is held in memory, and only then does the keyring fail. Failing it before
    // the reopening alone would prove nothing about a token already read.
    f.secure->failWith(QStringLiteral("The keyring is locked"));
    auto order = saleOrder(QStringLiteral("SOLD-IN-6"));
    order.posSessionId = qint64(6);
    PosOrderRepository repo(*f.db, nullptr);
    ASSERT_TRUE(runTask(repo.createOrder(order, saleLines(), saleTenders())));
    runTask(f.engine->triggerPush());
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/syncOrders")).isEmpty()) << "never with the location token";
    // An unreadable token counts as a failed attempt with normal back-off, so the row is tried
    // again later by itself and is not refused.
    EXPECT_EQ(f.count("outbox_ops", "status = 'failed' AND attempts = 1"), 1);

    f.secure->failWith(QString());
    f.time->advance(600000);
    runTask(f.engine->triggerPush());
    const auto calls = f.gateway->callsTo(QStringLiteral("/syncOrders"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().bearer, QStringLiteral("SESSION-TOKEN-6"));
}

TEST(PushEngine, ASaleGoesWithItsOwnSessionsTokenWhileHeldThenTheOpenOnesThenTheLocations)
{
    struct Session {
        qint64 id;
        bool open;
        bool tokenHeld; // closed and revoked: the feed said "token": null
    };
    struct Case {
        const char* name;
        std::vector<Session> sessions;
        std::optional<qint64> soldUnder;
        bool keyringLocked;
        std::optional<QString> bearer; // none: nothing is sent and the row waits
    };
    // The order of choice is the sale's own session while its token is held, then the open
    // session, then the location. A closed session 4 still wins over an open session 5; only when
    // its token is revoked does the sale go with SESSION-TOKEN-5. A token that cannot be read is
    // not the same as a missing one: it stops the sale instead of moving on to the next choice.
    const Case cases[] = {
        {"own session open", {{4, true, true}}, 4, false, QStringLiteral("SESSION-TOKEN-4")},
        {"own session closed, token still held", {{4, false, true}, {5, true, true}}, 4, false, QStringLiteral("SESSION-TOKEN-4")},
        {"own session closed and revoked, another open", {{4, false, false}, {5, true, true}}, 4, false, QStringLiteral("SESSION-TOKEN-5")},
        {"sold under no session, one open", {{5, true, true}}, std::nullopt, false, QStringLiteral("SESSION-TOKEN-5")},
        {"own session closed and revoked, none open", {{4, false, false}}, 4, false, QStringLiteral("LOC-TOKEN")},
        {"no session at all", {}, std::nullopt, false, QStringLiteral("LOC-TOKEN")},
        {"keyring locked", {{4, true, true}}, 4, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFixture f;
        for (const Session& s : c.sessions) {
            db::PosSessionsCompanion row;
            row.id = s.id;
            row.openedAt = QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::LocalTime);
            row.status = s.open ? QStringLiteral("open") : QStringLiteral("closed");
            row.personalAccessToken = QStringLiteral("SESSION-TOKEN-%1").arg(s.id);
            ASSERT_TRUE(runTask(f.db->sessionDao().upsertRemoteSession(row)));
            if (!s.tokenHeld) {
                // The token is first stored and then cleared by a second upsert, as a revocation
                // arrives. The explicit null matters: leaving the field unset would keep the old
                // token and turn this into the "still held" case.
                row.personalAccessToken = db::Value<QString>::null();
                ASSERT_TRUE(runTask(f.db->sessionDao().upsertRemoteSession(row)));
            }
        }
        auto order = saleOrder(QStringLiteral("SOLD"));
        if (c.soldUnder)
            order.posSessionId = *c.soldUnder;
        PosOrderRepository repo(*f.db, nullptr);
        ASSERT_TRUE(runTask(repo.createOrder(order, saleLines(), saleTenders())));
        // Without a new database the token would still be in memory and the locked keyring would
        // go unnoticed.
        if (c.keyringLocked) {
            f.openDatabase(); // another run: no token read yet
            f.secure->failWith(QStringLiteral("The keyring is locked"));
        }
        runTask(f.engine->triggerPush());

        const auto calls = f.gateway->callsTo(QStringLiteral("/syncOrders"));
        if (!c.bearer) {
            // The streamed text is evaluated only when the check fails, that is when there is a
            // call, so first() is not reached on an empty list.
            EXPECT_TRUE(calls.isEmpty()) << calls.first().bearer.toStdString();
            EXPECT_EQ(f.count("outbox_ops", "status = 'failed' AND attempts = 1"), 1) << "the row waits for the keyring";
            EXPECT_TRUE(f.gateway->orders.isEmpty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.first().bearer, *c.bearer);
        EXPECT_EQ(f.gateway->orders.size(), 1);
        EXPECT_TRUE(f.outbox().empty());
    }
}

namespace {
db::OutboxSummary outboxSummary(SyncFixture& f)
{
    return f.run<db::OutboxSummary>([](db::Executor& ex) { return db::SyncDao::outboxSummary(ex); });
}
} // namespace

TEST(PushEngine, ARefusedSaleKeepsItsReasonIsNotHammeredAndALaterSaleStillGoes)
{
    SyncFixture f;
    const qint64 refused = writeSale(f, QStringLiteral("R-REFUSED"));
    f.gateway->faults[QStringLiteral("/syncOrders")] = {Fault::refused};
    runTask(f.engine->triggerPush());
    ASSERT_EQ(f.outbox().size(), 1u);
    EXPECT_EQ(f.outbox().front().status, QStringLiteral("refused"));
    // A refused sale is counted both as waiting and as refused, since it is still unsent. The
    // refusal text is kept in both languages.
    EXPECT_EQ(outboxSummary(f), (db::OutboxSummary{1, 1, QStringLiteral("The sale was refused."), QStringLiteral("رُفضت عملية البيع.")}));

    writeSale(f, QStringLiteral("R-LATER"));
    runTask(f.engine->triggerPush());
    ASSERT_EQ(f.gateway->orders.size(), 1);
    EXPECT_EQ(f.gateway->orders.first().value("uuid").toString(), QStringLiteral("R-LATER"));

    // An hour of the back-off loop's ticks: the refused sale is never sent again by itself.
    for (int tick = 0; tick < 12; ++tick) {
        // Twelve steps of 300 seconds make 3600 seconds. Each step is as long as the longest
        // ordinary back-off, so a row treated as merely failed would be sent again here.
        f.time->advance(300000);
        runTask(f.engine->triggerPush());
    }
    // One call is the refused attempt and the other is the later sale; the twelve ticks added
    // none.
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/syncOrders")).size(), 2);
    EXPECT_EQ(f.count("orders", "id = " + QString::number(refused)), 1) << "nothing is deleted";
    EXPECT_EQ(f.count("order_items", "order_id = " + QString::number(refused)), 2);
    EXPECT_EQ(f.count("order_tenders", "order_id = " + QString::number(refused)), 2);
    EXPECT_EQ(outboxSummary(f).waitingSales, 1);

    // The cashier asks: it goes at once, under the key it was refused with.
    ASSERT_EQ(f.outbox().size(), 1u);
    // The key is read before sending because the outbox row is gone once the sale is accepted.
    const QByteArray key = f.outbox().front().idempotencyKey.toUtf8();
    runTask(f.engine->sendRefusedAgain());
    EXPECT_TRUE(f.outbox().empty());
    ASSERT_EQ(f.gateway->orders.size(), 2);
    EXPECT_EQ(f.gateway->orders.last().value("uuid").toString(), QStringLiteral("R-REFUSED"));
    EXPECT_EQ(f.gateway->calls.last().idempotencyKey, key);
    EXPECT_EQ(outboxSummary(f), db::OutboxSummary{});
}

// The till shows the refusal while the drain that met it is still finishing, and the cashier's
// next sale is stored after that drain last looked at the outbox (the watch's answer reaches the
// event loop ahead of the drain's, and a write queued from there reaches the database after the
// drain's next read): it goes in that same drain, not at the next tick.
TEST(PushEngine, ASaleStoredAsTheDrainEndsIsSentWithoutWaitingForTheTimer)
{
    SyncFixture f;
    writeSale(f, QStringLiteral("R-REFUSED"));
    f.gateway->faults[QStringLiteral("/syncOrders")] = {Fault::refused};
    // This repository is given the engine, unlike those with a null one, so storing a sale also
    // asks for a push. That request comes while a drain is running and must not be lost.
    PosOrderRepository repo(*f.db, f.engine.get());
    QObject screen;
    // The task is kept outside the callback so that the test can wait for it. It also serves as
    // the guard against storing a second sale when the summary changes again.
    std::optional<QCoro::Task<Result<qint64>>> later;
    auto watch = f.db->syncDao().watchOutboxSummary(&screen, [&](const db::DbResult<db::OutboxSummary>& s) {
        if (!s || s->refused != 1 || later)
            return;
        // From the event loop, as a cashier's tap comes.
        QMetaObject::invokeMethod(&screen, [&] {
            later.emplace(repo.createOrder(saleOrder(QStringLiteral("R-LATER")), saleLines(), saleTenders()));
        }, Qt::QueuedConnection);
    });
    runTask(f.engine->triggerPush());
    ASSERT_TRUE(later);
    ASSERT_TRUE(runTask(std::move(*later)));
    // The first triggerPush may return before the later sale is through, so the test waits until
    // the engine is idle. The clock is never moved, so no timer can be what sends the sale.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); }));

    ASSERT_EQ(f.gateway->orders.size(), 1) << "the later sale waits for the next tick";
    EXPECT_EQ(f.gateway->orders.first().value("uuid").toString(), QStringLiteral("R-LATER"));
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/syncOrders")).size(), 2) << "each sale sent once";
    EXPECT_EQ(outboxSummary(f).waitingSales, 1);
}

TEST(PushEngine, ARefusedRowIsTriedAgainByItselfOnlyAfterTheLongWait)
{
    SyncFixture f;
    writeSale(f, QStringLiteral("R-1"));
    f.gateway->faults[QStringLiteral("/syncOrders")] = {Fault::refused, Fault::refused};
    runTask(f.engine->triggerPush());
    // One second short of the long wait, nothing may be sent; the single second added below makes
    // the row due.
    f.time->advance((db::SyncDao::refusedRetrySeconds - 1) * 1000);
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/syncOrders")).size(), 1);
    f.time->advance(1000);
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/syncOrders")).size(), 2);
    ASSERT_EQ(f.outbox().size(), 1u);
    EXPECT_EQ(f.outbox().front().status, QStringLiteral("refused")) << "refused again: the next long wait";
    EXPECT_EQ(f.outbox().front().attempts, 2);
    // The second refusal waits just as long as the first. Unlike ordinary failures, the delay does
    // not double with the attempt count.
    EXPECT_EQ(f.outbox().front().nextRetryAt, f.time->now().addSecs(db::SyncDao::refusedRetrySeconds));
}

TEST(PushEngine, OnlyAnAnswerAboutTheRowItselfIsARefusal)
{
    struct Case {
        int status;
        QByteArray body;
        bool refused;
        QString en, ar;
    };
    // A marker for answers without a readable message, not the expected text. For these cases the
    // test only asks for some text, the same in both languages.
    const QString generic = QStringLiteral("%1");
    // 400, 404, 409 and 422 are refusals. 401, 408, 429 and the 5xx codes concern the login, the
    // load or the server, so they back off and leave no refusal text. A plain string message
    // serves both languages, and a missing Arabic text is filled with the English one.
    const Case cases[] = {
        {422, R"({"message":{"en":"The uuid has already been taken.","ar":"المعرف مستخدم."}})", true,
         "The uuid has already been taken.", "المعرف مستخدم."},
        {400, R"({"message":"Bad order"})", true, "Bad order", "Bad order"},
        {404, R"({"message":{"en":"No such store"}})", true, "No such store", "No such store"},
        {409, R"({"message":"Conflict"})", true, "Conflict", "Conflict"},
        {422, "not json", true, generic, generic},
        {401, R"({"message":"Unauthenticated."})", false, {}, {}},
        {408, R"({"message":"Timeout"})", false, {}, {}},
        {429, R"({"message":"Too Many Attempts."})", false, {}, {}},
        {500, R"({"message":"Server Error"})", false, {}, {}},
        {503, "down", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SyncFixture f;
        writeSale(f, QStringLiteral("R-1"));
        // The handler holds a reference to the case, which works because the cases outlive the
        // fixture made in each round.
        f.backend.replaceRoute("POST", f.gateway->pushPath, [&c](const tavrin::testing::RecordedRequest&) {
            return tavrin::testing::FakeResponse::text(c.body, c.status, "application/json");
        });
        runTask(f.engine->triggerPush());
        ASSERT_EQ(f.outbox().size(), 1u);
        const auto row = f.outbox().front();
        EXPECT_EQ(row.status, c.refused ? QStringLiteral("refused") : QStringLiteral("failed"));
        const db::OutboxSummary summary = outboxSummary(f);
        EXPECT_EQ(summary.refused, c.refused ? 1 : 0);
        if (c.en == generic) {
            EXPECT_FALSE(summary.refusalEn.isEmpty());
            EXPECT_EQ(summary.refusalAr, summary.refusalEn);
        } else {
            EXPECT_EQ(summary.refusalEn, c.en);
            EXPECT_EQ(summary.refusalAr, c.ar);
        }
        const qint64 wait = row.nextRetryAt.toSecsSinceEpoch() - f.time->now().toSecsSinceEpoch();
        // A first ordinary failure waits 2 seconds, and a refusal takes the long wait from its
        // first attempt.
        EXPECT_EQ(wait, c.refused ? db::SyncDao::refusedRetrySeconds : 2);
    }
}
