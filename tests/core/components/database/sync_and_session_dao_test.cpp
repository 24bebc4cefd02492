/*
 * Exercises the outbox, the id map, the bootstrap state and the stored POS sessions through
 * SyncDao and SessionDao. The sync tests place operations in the outbox and move them between
 * pending, sending, failed and acknowledged, then check which ones the due queries return and how
 * unresolved dependencies hold rows back. Local records carry negative ids until a backend id is
 * mapped, and the id and reload tests rely on that sign. The session tests follow tokens that live
 * in the secure store while the rest of the session lives in the table, including what reads and
 * writes do when that store fails.
 */
#include "database_test_support.h"
#include "support/fake_time.h"

namespace tavrin::db::testing {
namespace {

// Adds helpers that write and read outbox rows without going through SyncDao, so a test can also
// look at rows which the DAO's due queries filter out.
class SyncDaoTest : public DatabaseTest {
protected:
    // Returns the id of the new row. A smaller priority is served first, so the default 10 goes
    // ahead of 20. The entity id defaults to "-1" for every row, so tests tell rows apart by the
    // returned id.
    qint64 addOp(const QString& key, qint64 priority = 10, const QString& type = QStringLiteral("order"),
                 const QString& entity = QStringLiteral("-1"))
    {
        auto c = OutboxOpsCompanion::insert(type, entity, QStringLiteral("create"), QStringLiteral("{}"), key);
        c.priority = priority;
        return run<qint64>([c](Executor& ex) { return ex.insert(OutboxOpsTable::info(), c); });
    }
    OutboxOp op(qint64 id)
    {
        // front() needs a row to be there, so call this only for an id that is still in the
        // outbox; acknowledged rows are gone.
        return OutboxOpsTable::map(rows(QStringLiteral("SELECT * FROM outbox_ops WHERE id = %1").arg(id)).front());
    }
    // Looked up on each call instead of being kept, so it stays right after a test calls open()
    // again.
    SyncDao& dao() { return db->syncDao(); }
};

TEST_F(SyncDaoTest, MarkFailedBacksOffExponentiallyUpToFiveMinutes)
{
    const qint64 id = addOp(QStringLiteral("k"));
    struct Case {
        qint64 attemptsBefore, attemptsAfter, delay;
    };
    // The delay is 2 to the power of the new attempt count, in seconds, with a limit of 300.
    // Attempt 1 waits 2 and attempt 8 waits 256; attempt 9 would wait 512 and gets 300. The case
    // of 71 attempts guards the arithmetic, since 2 to the power of 71 does not fit in 64 bits.
    for (const auto& c : std::vector<Case>{{0, 1, 2}, {7, 8, 256}, {8, 9, 300}, {70, 71, 300}}) {
        run<int>([&](Executor& ex) { return ex.execute(QStringLiteral("UPDATE outbox_ops SET attempts = ?"), {c.attemptsBefore}); });
        const QDateTime before = QDateTime::currentDateTime();
        ASSERT_TRUE(await(dao().markFailed(id, QStringLiteral("timeout"))));
        const OutboxOp row = op(id);
        EXPECT_EQ(row.attempts, c.attemptsAfter);
        EXPECT_EQ(row.status, QStringLiteral("failed"));
        EXPECT_EQ(row.lastError, QStringLiteral("timeout"));
        // secsTo gives whole seconds and time passes between the two clock readings, so a
        // difference of one second is accepted and two are not.
        EXPECT_NEAR(double(before.secsTo(row.nextRetryAt)), double(c.delay), 1.5) << c.attemptsBefore;
    }
    // An id without a row is reported as an error, not passed over silently.
    EXPECT_FALSE(await(dao().markFailed(999, QStringLiteral("x"))));
}

TEST_F(SyncDaoTest, DueTimesFollowTheDatabaseClock)
{
    auto fake = std::make_shared<tavrin::testing::FakeTime>();
    // The clock is set before open() so that the database opened here runs on it.
    clock = fake;
    open();
    auto o = OrdersCompanion::insert(QStringLiteral("u"), QStringLiteral("completed"));
    o.id = qint64(-1);
    auto box = OutboxOpsCompanion::insert(QStringLiteral("order"), QStringLiteral("-1"), QStringLiteral("create"), QStringLiteral("{}"),
                                          QStringLiteral("k"));
    // The outbox row is created together with the order, so this covers the creation time stamped
    // on that path, not one set by the test.
    ASSERT_TRUE(await(db->ordersDao().createOrderWithStockUpdate(o, {}, {}, box)));
    const auto due = *await(dao().getPendingOps(10));
    ASSERT_EQ(due.size(), 1u); // due at once by the same clock, though it runs months behind the host
    EXPECT_EQ(due[0].createdAt.toSecsSinceEpoch(), fake->now().toSecsSinceEpoch());
    ASSERT_TRUE(await(dao().markFailed(due[0].id, QStringLiteral("offline"))));
    EXPECT_TRUE(await(dao().getPendingOps(10))->empty());
    // Two seconds is exactly the delay after the first failure, so a row is due at the very moment
    // its retry time is reached, not only after it.
    fake->setNow(fake->now().addSecs(2));
    EXPECT_EQ(await(dao().getPendingOps(10))->size(), 1u);
}

TEST_F(SyncDaoTest, PendingOpsAreDueRowsByPriority)
{
    const qint64 order = addOp(QStringLiteral("a"), 20);
    const qint64 customer = addOp(QStringLiteral("b"), 10, QStringLiteral("customer"));
    const qint64 sending = addOp(QStringLiteral("c"));
    const qint64 later = addOp(QStringLiteral("d"));
    ASSERT_TRUE(await(dao().markSending(sending)));
    ASSERT_TRUE(await(dao().markFailed(later, QStringLiteral("x")))); // next retry in the future
    // Makes the row with priority 20 the oldest as well. It still comes second, which shows that
    // priority outranks age.
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("UPDATE outbox_ops SET created_at = created_at - 100 WHERE priority = 20")); });
    const auto due = *await(dao().getPendingOps(10));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, customer);
    EXPECT_EQ(due[1].id, order);
    EXPECT_EQ(await(dao().getPendingOps(1))->size(), 1u);

    // A crash left one row in "sending": the sync engine's start puts it back.
    EXPECT_EQ(*await(dao().resetSendingOps()), 1);
    EXPECT_EQ(op(sending).status, QStringLiteral("pending"));
    EXPECT_EQ(await(dao().getPendingOps(10))->size(), 3u);
    ASSERT_TRUE(await(dao().markAcked(sending)));
    // Acknowledging deletes the row, so three of the four remain.
    EXPECT_EQ(count(QStringLiteral("outbox_ops")), 3);
}

TEST_F(SyncDaoTest, DueOpsLeaveOutRowsWaitingForAnUnresolvedDependency)
{
    // Adds an order operation that depends on a customer's local id. Its priority of 5 would put
    // it first if the dependency were ignored.
    auto waiting = [this](const QString& key, const QString& localId) {
        auto c = OutboxOpsCompanion::insert(QStringLiteral("order"), QStringLiteral("-5"), QStringLiteral("create"),
                                            QStringLiteral("{}"), key);
        c.priority = qint64(5); // ahead of everything else
        c.dependsOnType = QStringLiteral("customer");
        c.dependsOnLocalId = localId;
        return run<qint64>([c](Executor& ex) { return ex.insert(OutboxOpsTable::info(), c); });
    };
    // Three waiting rows are more than the limit of 2 used below. If the limit were applied before
    // the dependency check, these rows would fill both places and the free row would not be
    // returned.
    for (int i = 0; i < 3; ++i)
        waiting(QStringLiteral("w%1").arg(i), QStringLiteral("-1"));
    const qint64 resolvedLater = waiting(QStringLiteral("r"), QStringLiteral("-2"));
    const qint64 free = addOp(QStringLiteral("free"), 20);
    // A mapping without a backend id does not resolve the dependency. So "-2" is mapped but still
    // waiting, while "-1" has no mapping at all, and both must hold their rows back.
    ASSERT_TRUE(await(dao().insertIdMapping(QStringLiteral("customer"), QStringLiteral("-2"))));

    auto due = *await(dao().getDueOps(2));
    ASSERT_EQ(due.size(), 1u) << "a row waiting for a customer never hides the rest";
    EXPECT_EQ(due[0].id, free);
    EXPECT_EQ(await(dao().getPendingOps(2))->size(), 2u) << "the plain selection still counts them";

    // The backend id is what releases the row. With priority 5 it now comes ahead of the free row
    // at 20, and the three rows for "-1" stay out.
    ASSERT_TRUE(await(dao().setBackendId(QStringLiteral("70"), QStringLiteral("customer"), QStringLiteral("-2"))));
    due = *await(dao().getDueOps(10));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, resolvedLater);

    // Claiming is one statement: only the first claim of a row wins.
    EXPECT_TRUE(*await(dao().claimForSending(free)));
    // Losing a claim is a normal result: the call succeeds and yields false, so a caller must read
    // the value and not only check for an error.
    EXPECT_FALSE(*await(dao().claimForSending(free)));
    EXPECT_EQ(op(free).status, QStringLiteral("sending"));
    ASSERT_TRUE(await(dao().markFailed(free, QStringLiteral("x"))));
    // The retry time set by markFailed still lies ahead here, so claiming goes by status alone.
    // Picking rows that are due is left to the queries.
    EXPECT_TRUE(*await(dao().claimForSending(free))) << "a failed row may be claimed again";
}

TEST_F(SyncDaoTest, IdMapKeepsTheFirstRowAndItsBackendId)
{
    ASSERT_TRUE(await(dao().insertIdMapping(QStringLiteral("customer"), QStringLiteral("-1"))));
    EXPECT_FALSE(*await(dao().isDependencyResolved(QStringLiteral("customer"), QStringLiteral("-1"))));
    ASSERT_TRUE(await(dao().setBackendId(QStringLiteral("77"), QStringLiteral("customer"), QStringLiteral("-1"))));
    // Inserting the same pair again succeeds but changes nothing; the backend id 77 must not be
    // reset by it.
    ASSERT_TRUE(await(dao().insertIdMapping(QStringLiteral("customer"), QStringLiteral("-1"))));
    EXPECT_EQ(count(QStringLiteral("id_map")), 1);
    EXPECT_EQ(*await(dao().getBackendId(QStringLiteral("customer"), QStringLiteral("-1"))), QStringLiteral("77"));
    EXPECT_TRUE(*await(dao().isDependencyResolved(QStringLiteral("customer"), QStringLiteral("-1"))));
    // For a pair that was never mapped, setBackendId succeeds without creating a row, and the
    // lookup then gives an empty optional instead of an error.
    ASSERT_TRUE(await(dao().setBackendId(QStringLiteral("5"), QStringLiteral("order"), QStringLiteral("-9"))));
    EXPECT_EQ(count(QStringLiteral("id_map")), 1);
    EXPECT_FALSE(await(dao().getBackendId(QStringLiteral("order"), QStringLiteral("-9")))->has_value());
    // A plain second insert of the pair is refused by the unique key.
    EXPECT_FALSE(await(db->run<qint64>([](Executor& ex) {
        // insertIdMapping accepts a repeated pair, while this direct insert shows that the table
        // itself does not.
        return ex.insert(IdMapTable::info(), IdMapCompanion::insert(QStringLiteral("customer"), QStringLiteral("-1")));
    })));
}

TEST_F(SyncDaoTest, LocalIdsRunBelowEveryIdSeenBefore)
{
    // The next id is one below the lowest id in use for the type, and -1 when no negative one
    // exists. Here a row with id 5 changes nothing, -2 leads to -3, and a mapping for -6 leads to
    // -7.
    EXPECT_EQ(*await(dao().nextLocalId(QStringLiteral("customer"))), -1);
    auto c = CustomersCompanion::insert(QStringLiteral("u5"), QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("p"));
    c.id = qint64(5);
    run<qint64>([c](Executor& ex) { return ex.insert(CustomersTable::info(), c); });
    EXPECT_EQ(*await(dao().nextLocalId(QStringLiteral("customer"))), -1);
    c.id = qint64(-2);
    c.uuid = QStringLiteral("u-2");
    run<qint64>([c](Executor& ex) { return ex.insert(CustomersTable::info(), c); });
    EXPECT_EQ(*await(dao().nextLocalId(QStringLiteral("customer"))), -3);
    // No customer row has the id -6, yet the id map alone is enough to keep it from being given
    // out again.
    ASSERT_TRUE(await(dao().insertIdMapping(QStringLiteral("customer"), QStringLiteral("-6"))));
    EXPECT_EQ(*await(dao().nextLocalId(QStringLiteral("customer"))), -7);
    // Each entity type counts for itself, so the customer ids do not affect orders.
    EXPECT_EQ(*await(dao().nextLocalId(QStringLiteral("order"))), -1);
}

TEST_F(SyncDaoTest, CursorPhaseAndProgressAndTheResetBeforeAReload)
{
    EXPECT_FALSE(await(dao().getLastCursor())->has_value());
    // A phase that was never set reads as "not_started", so callers need no case for a missing
    // value.
    EXPECT_EQ(*await(dao().getBootstrapPhase()), QStringLiteral("not_started"));
    ASSERT_TRUE(await(dao().updateLastPushAt()));
    ASSERT_TRUE(await(dao().updateCursor(QStringLiteral("10"))));
    ASSERT_TRUE(await(dao().updateCursor(QStringLiteral("11"))));
    EXPECT_EQ(*await(dao().getLastCursor()), QStringLiteral("11"));
    const auto state = SyncStateTable::map(rows(QStringLiteral("SELECT * FROM sync_state")).front());
    EXPECT_TRUE(state.lastPushAt.has_value());
    // updateCursor also stamps the pull time, and it leaves the push time written before it in
    // place. All three writes share a single row.
    EXPECT_TRUE(state.lastPullAt.has_value());
    EXPECT_EQ(count(QStringLiteral("sync_state")), 1);

    Recorder<QString> phase;
    QObject context;
    auto handle = dao().watchBootstrapPhase(&context, phase.sink());
    ASSERT_TRUE(phase.waitFor(1));
    ASSERT_TRUE(await(dao().setBootstrapPhase(QStringLiteral("in_progress"))));
    ASSERT_TRUE(await(dao().setBootstrapPhase(QStringLiteral("completed"))));
    ASSERT_TRUE(phase.waitFor(3));
    EXPECT_EQ(phase.last(), QStringLiteral("completed"));
    const auto boot = BootstrapStateTable::map(rows(QStringLiteral("SELECT * FROM bootstrap_state")).front());
    // Each phase change sets its own stamp, and completing must not clear the start time.
    EXPECT_TRUE(boot.startedAt && boot.completedAt);

    ASSERT_TRUE(await(dao().updateDatasetProgress(QStringLiteral("categories"), 3, true, std::nullopt, 3)));
    ASSERT_TRUE(await(dao().updateDatasetProgress(QStringLiteral("items"), 100, true, QStringLiteral("c2"), std::nullopt)));
    // Customers have no progress row yet, and a dataset without one counts as not finished. The
    // next check covers a row that exists but is not marked complete.
    EXPECT_FALSE(*await(dao().isBootstrapComplete()));
    ASSERT_TRUE(await(dao().updateDatasetProgress(QStringLiteral("customers"), 5, false, std::nullopt, std::nullopt)));
    EXPECT_FALSE(*await(dao().isBootstrapComplete()));
    // A second report for the same dataset replaces the first, which is how customers go from
    // unfinished to finished.
    ASSERT_TRUE(await(dao().updateDatasetProgress(QStringLiteral("customers"), 6, true, std::nullopt, std::nullopt)));
    EXPECT_TRUE(*await(dao().isBootstrapComplete()));
    const auto items = await(dao().getDatasetProgress(QStringLiteral("items")))->value();
    EXPECT_EQ(items.lastCursor, QStringLiteral("c2"));
    EXPECT_FALSE(items.totalRecords.has_value());

    // One local customer and one with a backend id, to show which of them a reload may remove.
    for (qint64 id : {-1, 5}) {
        auto c = CustomersCompanion::insert(QStringLiteral("u%1").arg(id), QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("p"));
        c.id = id;
        run<qint64>([c](Executor& ex) { return ex.insert(CustomersTable::info(), c); });
    }
    // The reset drops rows that can be fetched again and keeps the local one with the negative id,
    // which the backend does not have yet. The phase, the cursor and the dataset progress start
    // over with it.
    ASSERT_TRUE(await(dao().resetForReload()));
    EXPECT_EQ(count(QStringLiteral("customers WHERE id = -1")), 1);
    EXPECT_EQ(count(QStringLiteral("customers WHERE id = 5")), 0);
    EXPECT_EQ(*await(dao().getBootstrapPhase()), QStringLiteral("not_started"));
    EXPECT_FALSE(await(dao().getLastCursor())->has_value());
    EXPECT_EQ(count(QStringLiteral("dataset_sync_progress")), 0);
}

TEST_F(SyncDaoTest, PendingOrderCountFollowsTheSessionsOutboxRows)
{
    Recorder<qint64> rec;
    QObject context;
    auto handle = dao().watchPendingOrderCountForSession(1, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_EQ(rec.last(), 0);
    // Stores an order and its outbox row in one call. The count needs both: the outbox row says
    // the order is still unsent, and the order says which session it belongs to.
    auto sale = [&](qint64 id, qint64 session) {
        auto o = OrdersCompanion::insert(QStringLiteral("u%1").arg(id), QStringLiteral("completed"));
        o.id = id;
        o.posSessionId = session;
        auto box = OutboxOpsCompanion::insert(QStringLiteral("order"), QString::number(id), QStringLiteral("create"),
                                              QStringLiteral("{}"), QStringLiteral("k%1").arg(id));
        return await(db->ordersDao().createOrderWithStockUpdate(o, {}, {}, box));
    };
    ASSERT_TRUE(sale(-1, 1));
    ASSERT_TRUE(sale(-2, 2)); // another session
    // The entity id equals that of the first order, so only the type keeps this row out of the
    // count. The query for rowId below filters by type for the same reason.
    addOp(QStringLiteral("cust"), 10, QStringLiteral("customer"), QStringLiteral("-1")); // not an order row
    ASSERT_TRUE(rec.waitFor(2));
    // The writes for the other session and the customer may still cause an emission, so the value
    // is read only after things have settled.
    rec.settle(*db);
    EXPECT_EQ(rec.last(), 1);
    const qint64 rowId = readInteger(rows(QStringLiteral("SELECT id FROM outbox_ops WHERE entity_id = '-1' AND type = 'order'")).front().value(QStringLiteral("id")));
    ASSERT_TRUE(await(dao().markAcked(rowId)));
    ASSERT_TRUE(rec.waitFor(3));
    EXPECT_EQ(rec.last(), 0);
}

using SessionDaoTest = DatabaseTest;

// Builds a session as the backend would send it, with both tokens. They end in the id, so a test
// can tell whose token it got back, and their fixed beginning lets a test search other text for
// them.
PosSessionsCompanion remoteSession(qint64 id, const QString& status)
{
    PosSessionsCompanion c;
    c.id = id;
    c.openedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    c.status = status;
    c.createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    c.personalAccessToken = QStringLiteral("secret-token-%1").arg(id);
    c.nearpayJwt = QStringLiteral("jwt-%1").arg(id);
    c.cashierInfo = QStringLiteral("{\"name\":\"Sara\"}");
    return c;
}

TEST_F(SessionDaoTest, TokensLiveInTheSecureStoreAndReadBackWithTheRow)
{
    Recorder<std::optional<PosSession>> rec;
    QObject context;
    auto handle = db->sessionDao().watchActiveSession(&context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_FALSE(rec.last().has_value());

    ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(remoteSession(4, QStringLiteral("open")))));
    ASSERT_TRUE(rec.waitFor(2));
    ASSERT_TRUE(rec.last().has_value());
    EXPECT_EQ(rec.last()->personalAccessToken, QStringLiteral("secret-token-4"));
    EXPECT_EQ(rec.last()->nearpayJwt, QStringLiteral("jwt-4"));
    // Reads the columns with plain SQL, because the DAO fills in the tokens from the secure store
    // and would hide whether the table holds them. A monostate stands for SQL NULL.
    const auto file = rows(QStringLiteral("SELECT personal_access_token, nearpay_jwt FROM pos_sessions")).front();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(file.value(QStringLiteral("personal_access_token"))));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(file.value(QStringLiteral("nearpay_jwt"))));
    EXPECT_EQ(secure->contents().value(SessionDao::tokenKey(4)), QStringLiteral("secret-token-4"));
    // Neither the row nor the companion may print its tokens, as such text easily ends up in a
    // log.
    EXPECT_EQ(rec.last()->toString().indexOf(QStringLiteral("secret-token")), -1);
    EXPECT_EQ(remoteSession(4, "open").toString().indexOf(QStringLiteral("secret-token")), -1);

    // An update that carries neither token keeps them and the columns it does not carry.
    PosSessionsCompanion closing;
    closing.id = qint64(4);
    closing.openedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    closing.status = QStringLiteral("closed");
    ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(closing)));
    ASSERT_TRUE(rec.waitFor(3));
    // A closed session is no longer the active one, so the watcher emits an empty value although
    // the row still exists.
    EXPECT_FALSE(rec.last().has_value());
    EXPECT_EQ(secure->contents().value(SessionDao::tokenKey(4)), QStringLiteral("secret-token-4"));
    // The closing companion carried no creation time, so finding the old one shows that the upsert
    // updates the row in place and does not replace it.
    EXPECT_EQ(count(QStringLiteral("pos_sessions WHERE created_at = 1700000000")), 1);

    ASSERT_TRUE(await(db->sessionDao().deleteAllSessions()));
    // Deleting the sessions has to empty the secure store too, or tokens would outlive the rows
    // they belong to.
    EXPECT_TRUE(secure->contents().isEmpty());
}

TEST_F(SessionDaoTest, ALegacyTokenInItsColumnMovesToTheSecureStore)
{
    run<int>([](Executor& ex) {
        return ex.execute(QStringLiteral("INSERT INTO pos_sessions (id, opened_at, status, personal_access_token, deleted_at) "
                                         "VALUES (2, 0, 'open', 'old-token', 5)"));
    });
    // This read also writes: it returns the token found in the column, stores it under the
    // session's key and sets the column to NULL.
    const auto active = *await(db->sessionDao().getActiveSession());
    ASSERT_TRUE(active.has_value()); // deleted_at plays no part
    EXPECT_EQ(active->personalAccessToken, QStringLiteral("old-token"));
    EXPECT_EQ(secure->contents().value(SessionDao::tokenKey(2)), QStringLiteral("old-token"));
    EXPECT_EQ(count(QStringLiteral("pos_sessions WHERE personal_access_token IS NULL")), 1);
}

TEST_F(SessionDaoTest, ANewTokenReplacesOneAnEarlierVersionLeftInItsColumn)
{
    run<int>([](Executor& ex) {
        return ex.execute(QStringLiteral("INSERT INTO pos_sessions (id, opened_at, status, personal_access_token) "
                                         "VALUES (4, 0, 'open', 'stale-token')"));
    });
    auto fresh = remoteSession(4, QStringLiteral("open"));
    fresh.nearpayJwt = Value<QString>::absent();
    ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(fresh)));
    // This has to be checked before getActiveSession, because that read empties the column itself
    // and would hide an upsert that left the stale token there.
    EXPECT_EQ(count(QStringLiteral("pos_sessions WHERE personal_access_token IS NULL")), 1);
    const auto active = *await(db->sessionDao().getActiveSession());
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->personalAccessToken, QStringLiteral("secret-token-4"));
}

TEST_F(SessionDaoTest, AFailingSecureStoreStopsTheWrite)
{
    // From here on the store refuses calls, so the upsert cannot save the tokens. It must then
    // leave no session row, since that row would have no token to go with it.
    secure->failWith(QStringLiteral("locked"));
    auto r = await(db->sessionDao().upsertRemoteSession(remoteSession(4, QStringLiteral("open"))));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, DbError::Kind::SecureStore);
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 0);
    // The error text may reach a log or the screen, so it must not contain any part of the token.
    EXPECT_EQ(r.error().message.indexOf(QStringLiteral("secret")), -1);
}

TEST_F(SessionDaoTest, TokensOnceReadAreKeptForTheRunWhenTheStoreStopsAnswering)
{
    run<int>([](Executor& ex) {
        return ex.execute(QStringLiteral("INSERT INTO pos_sessions (id, opened_at, status) VALUES (4, 0, 'open'), (7, 0, 'closed')"));
    });
    // Both tokens go straight into the store, past the DAO, so the DAO has not kept either of them
    // yet.
    ASSERT_TRUE(QCoro::waitFor(secure->write(SessionDao::tokenKey(4), QStringLiteral("secret-token-4"))));
    ASSERT_TRUE(QCoro::waitFor(secure->write(SessionDao::tokenKey(7), QStringLiteral("secret-token-7"))));
    // Reads session 4 only. Session 7 is closed and its token stays unread, which makes the
    // difference once the store fails.
    const auto first = *await(db->sessionDao().getActiveSession());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->personalAccessToken, QStringLiteral("secret-token-4"));

    secure->failWith(QStringLiteral("locked"));
    const auto again = await(db->sessionDao().getActiveSession());
    ASSERT_TRUE(again && again->has_value()) << "the open session is still read";
    EXPECT_EQ((*again)->personalAccessToken, QStringLiteral("secret-token-4"));
    EXPECT_EQ(*await(db->sessionDao().sessionToken(4)), QStringLiteral("secret-token-4"));
    // A session whose tokens were never read this run needs the store.
    const auto never = await(db->sessionDao().sessionToken(7));
    ASSERT_FALSE(never);
    EXPECT_EQ(never.error().kind, DbError::Kind::SecureStore);

    // A write that fails forgets the kept value, so no read gives a token the store does not hold.
    auto renewed = remoteSession(4, QStringLiteral("open"));
    renewed.personalAccessToken = QStringLiteral("renewed-token-4");
    ASSERT_FALSE(await(db->sessionDao().upsertRemoteSession(renewed)));
    EXPECT_FALSE(await(db->sessionDao().sessionToken(4)));
    secure->failWith(QString());
    // The store answers again and still holds the token from before the failed write, not the
    // renewed one.
    EXPECT_EQ(*await(db->sessionDao().sessionToken(4)), QStringLiteral("secret-token-4"));
    EXPECT_EQ(*await(db->sessionDao().sessionToken(7)), QStringLiteral("secret-token-7"));
}

TEST_F(SessionDaoTest, SummaryCountsTheSessionsOrders)
{
    Recorder<std::optional<SessionSummary>> rec;
    QObject context;
    auto handle = db->sessionDao().watchSessionSummary(4, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    // A session without orders gives a summary of zeros, not an empty optional.
    EXPECT_EQ(*rec.last(), (SessionSummary{0, 0.0}));
    // ASSERT_TRUE returns from the function around it, which must be void. A failure therefore
    // leaves only this lambda, and the test goes on to its next line.
    auto order = [&](qint64 id, qint64 session, double total) {
        auto o = OrdersCompanion::insert(QStringLiteral("u%1").arg(id), QStringLiteral("completed"));
        o.id = id;
        o.posSessionId = session;
        o.totalPrice = total;
        ASSERT_TRUE(await(db->ordersDao().upsertRemoteOrder(o)));
    };
    order(1, 4, 12.5);
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(*rec.last(), (SessionSummary{1, 12.5}));
    // An order of another session must not cause an emission, so two values remain: the initial
    // one and the one for order 1.
    order(2, 5, 99.0);
    rec.settle(*db);
    EXPECT_EQ(rec.values.size(), 2u);
    ASSERT_TRUE(await(db->sessionDao().deleteAllSessions()));
    // Deleting sessions leaves their orders in place, even though the orders still refer to the
    // deleted session's id.
    EXPECT_EQ(count(QStringLiteral("orders WHERE pos_session_id = 4")), 1);
}

} // namespace
} // namespace tavrin::db::testing
