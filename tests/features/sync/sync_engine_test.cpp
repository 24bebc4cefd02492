// The facade: single-flight full reload, the two schedules, and the session gate.
#include "features/sync/application/pos_sync_session_gate.h"
#include "features/sync/application/pull_engine.h"
#include "features/sync/application/push_engine.h"
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;
using Fault = SyncGatewayBackend::Fault;

namespace {
// Fills the fixture's own gateway with the demo catalogue, customers and change feed, field by
// field, so the object that records calls, faults and orders stays the one the tests read. It has
// to run before a reload. The counts expected below come from this data: 24 items, and 3 customers
// with positive ids.
std::shared_ptr<SyncGatewayBackend> demo(SyncFixture& f)
{
    auto d = tavrin::testing::demoSyncGateway();
    f.gateway->categories = d->categories;
    f.gateway->items = d->items;
    f.gateway->customers = d->customers;
    f.gateway->changes = d->changes;
    f.gateway->latestSyncId = d->latestSyncId;
    return d;
}
} // namespace

TEST(SyncEngine, TwoReloadsInQuickSuccessionRunOne)
{
    SyncFixture f;
    demo(f);
    // Both tasks are created before either is awaited, so the second call arrives while the first
    // reload is still under way. It must share that run and its result: one /categories request
    // for two successful answers.
    auto a = f.engine->reloadAll();
    auto b = f.engine->reloadAll();
    const auto ra = runTask(std::move(a));
    const auto rb = runTask(std::move(b));
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/categories")).size(), 1);
    EXPECT_EQ(f.count("items"), 24);
    EXPECT_EQ(f.count("items", "id = 101 AND price = 7.5"), 1) << "the reload pulled once after the bootstrap";
    EXPECT_TRUE(f.engine->pushEngine().isPeriodicDrainRunning());
    EXPECT_TRUE(f.engine->isPullTimerRunning());

    // The reload made a /sync call of its own, so the record is emptied before the timed pull is
    // looked for. 119000 ms and then 1000 ms more bring the fake clock to exactly 120 s. The
    // request itself travels over a connection, hence the wait after the second step.
    f.gateway->calls.clear();
    f.time->advance(119000);
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/sync")).isEmpty()) << "the first timed pull comes 120 s after the reload";
    f.time->advance(1000);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !f.gateway->callsTo(QStringLiteral("/sync")).isEmpty(); }));
}

TEST(SyncEngine, AFailedReloadRestartsTheDrainOnlyAndTheNextOneResumes)
{
    SyncFixture f;
    demo(f);
    // One fault is queued, on the last of the three downloads, so categories and items are already
    // stored when the reload fails.
    f.gateway->faults[QStringLiteral("/customers")] = {Fault::serverError};
    const auto failed = runTask(f.engine->reloadAll());
    ASSERT_FALSE(failed);
    // Queued sales can go out over a half-loaded catalogue, so the drain runs again. The pull
    // timer stays off until a bootstrap completes, and the phase left at in_progress tells the
    // next reload to resume.
    EXPECT_TRUE(f.engine->pushEngine().isPeriodicDrainRunning());
    EXPECT_FALSE(f.engine->isPullTimerRunning());
    EXPECT_EQ(*runTask(f.db->syncDao().getBootstrapPhase()), QStringLiteral("in_progress"));
    const qint64 items = f.count("items");

    f.gateway->calls.clear();
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    EXPECT_EQ(f.count("items"), items) << "an interrupted bootstrap keeps the catalogue";
    // No /items request and a single /customers request show that the second run picks up at the
    // step that failed.
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/items")).isEmpty());
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/customers")).size(), 1);
    EXPECT_TRUE(f.engine->isPullTimerRunning());
}

TEST(SyncEngine, AReloadAfterACompletedOneStartsAfreshAndKeepsTillCustomers)
{
    SyncFixture f;
    demo(f);
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    // A customer written on the till has a negative id until the backend gives it one. The fresh
    // start must clear the backend's rows, ids above 0, and spare this one.
    writeCustomer(f, QStringLiteral("Huda"), QStringLiteral("0551234567"));
    // This row is in no download. A reload that only wrote over existing rows would leave it
    // behind, so its absence shows that the old catalogue was cleared.
    f.exec(QStringLiteral("INSERT INTO items (id, name) VALUES (999, 'gone from the server')"));
    f.gateway->calls.clear();
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    EXPECT_EQ(f.count("items", "id = 999"), 0);
    EXPECT_EQ(f.count("customers", "id < 0"), 1);
    EXPECT_EQ(f.count("customers", "id > 0"), 3);
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/categories")).size(), 1);
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/categories")).first().query.hasQueryItem("sync-tables"))
        << "a new run seeds from its own start";
}

// The snapshot a reload downloads reports the feed's newest position, so it carries every change
// made up to it: the pull after it starts past them and would never bring them again.
TEST(SyncEngine, AReloadAfterPriceChangesKeepsTheNewestPrice)
{
    SyncFixture f;
    demo(f);
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    ASSERT_EQ(f.count("items", "id = 101 AND price = 7.5"), 1);
    // Something else moves the feed on (a session opening), then a reload.
    f.gateway->addChange(QStringLiteral("pos"), QJsonObject{{QStringLiteral("id"), 1}});
    // The feed entry before this reload touches no item, yet it moves the newest position past the
    // price change of item 101. The items are cleared and downloaded again and the following pull
    // starts after that change, so 7.5 can only come from the snapshot.
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    EXPECT_EQ(f.count("items", "id = 101 AND price = 7.5"), 1) << "the change before the snapshot's position";
    // A second change to the same item and a new item, both before the next reload.
    QJsonObject coffee1 = f.gateway->items.first().toObject();
    coffee1.insert(QStringLiteral("price"), 9.25);
    f.gateway->addChange(QStringLiteral("items"), coffee1);
    // The new item is a copy of item 101 with its own id, barcode and sku, so the two share none
    // of these. The changed item replaces its row and the new one adds a row: 24 + 1 = 25.
    QJsonObject added = coffee1;
    added.insert(QStringLiteral("id"), 990);
    added.insert(QStringLiteral("barcode"), QStringLiteral("6281000000990"));
    added.insert(QStringLiteral("sku"), QStringLiteral("SKU-990"));
    f.gateway->addChange(QStringLiteral("items"), added);
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    EXPECT_EQ(f.count("items", "id = 101 AND price = 9.25"), 1);
    EXPECT_EQ(f.count("items", "id = 990"), 1);
    EXPECT_EQ(f.count("items"), 25);
}

TEST(SyncEngine, StartTwiceStopAndBootstrapPhaseWatch)
{
    SyncFixture f;
    f.engine->start();
    f.engine->start();
    // Two timers, one for the drain and one for the pull. A second start that did not notice the
    // first would leave four.
    EXPECT_EQ(f.time->activeTimers(), 2);
    f.engine->stop();
    EXPECT_EQ(f.time->activeTimers(), 0);
    // The waiting sale gives a drain something to send, so the silence after stop is not just an
    // empty outbox.
    writeSale(f, QStringLiteral("R-1"));
    f.time->advance(60000);
    // A tick starts its push or pull inside advance(), before its first request goes out.
    EXPECT_FALSE(f.engine->isBusy()) << "no tick after stop";
    tavrin::testing::settle();
    EXPECT_TRUE(f.gateway->calls.isEmpty()) << "no tick after stop";

    QStringList phases;
    QObject context;
    // The watch reports the current phase first, without any write, and then the change: one
    // entry, then two.
    auto watch = f.engine->watchBootstrapPhase(&context, [&](const QString& p) { phases << p; });
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !phases.isEmpty(); }));
    EXPECT_EQ(phases.first(), QStringLiteral("not_started"));
    ASSERT_TRUE(runTask(f.db->syncDao().setBootstrapPhase(QStringLiteral("in_progress"))));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return phases.size() == 2; }));
    EXPECT_EQ(phases.last(), QStringLiteral("in_progress"));
}

TEST(SyncEngine, ABoundTillResumesItsLoopsAndStaleSendingRowsGoBackToPending)
{
    SyncFixture f;
    demo(f);
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    writeSale(f, QStringLiteral("R-1"));
    f.exec(QStringLiteral("UPDATE outbox_ops SET status = 'sending'")); // a crash during a send

    f.openDatabase(); // the next start
    // The gate holds on to the engine it is given, so it is built only after the database has been
    // reopened with its new engine.
    PosSyncSessionGate gate(f.rest->session, *f.engine);
    gate.start();
    // Starting the gate twice must end in the same state as starting it once.
    gate.start();
    EXPECT_EQ(gate.boundLocationId(), 4);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.engine->isPullTimerRunning(); }));
    EXPECT_EQ(f.count("outbox_ops", "status = 'pending'"), 1);
    f.time->advance(15000);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.gateway->orders.size() == 1; }));

    // Only the location is cleared and the rest of the session stays. The checks follow without a
    // wait, so the gate has to stop both schedules inside set().
    SessionView unbound = *f.rest->session.snapshot();
    unbound.boundLocationId.reset();
    f.rest->session.set(unbound);
    EXPECT_FALSE(f.engine->isPullTimerRunning());
    EXPECT_FALSE(f.engine->pushEngine().isPeriodicDrainRunning());
}

TEST(SyncEngine, ALocationPersonalComputerLeavesTheEngineIdle)
{
    SyncFixture f;
    demo(f);
    SessionView personal = *f.rest->session.snapshot();
    personal.deviceMode = DeviceMode::locationPersonal;
    f.rest->session.set(personal);
    PosSyncSessionGate gate(f.rest->session, *f.engine);
    gate.start();
    // The session still names location 4, as the switch at the end shows. The device mode alone
    // makes the gate report no location.
    EXPECT_EQ(gate.boundLocationId(), std::nullopt);
    // Ten steps of 15 s make 150 s, past the 120 s pull interval and several drain ticks, so
    // either schedule would have fired had it been running.
    for (int tick = 0; tick < 10; ++tick) {
        f.time->advance(15000);
        QCoreApplication::processEvents();
    }
    tavrin::testing::waitUntil([] { return false; }, 100); // any request on its way arrives
    EXPECT_TRUE(f.gateway->calls.isEmpty()) << "not even the catalogue download";
    EXPECT_FALSE(f.engine->isPullTimerRunning());
    EXPECT_FALSE(f.engine->pushEngine().isPeriodicDrainRunning());

    // The same computer switched to a store till syncs.
    SessionView till = personal;
    till.deviceMode = DeviceMode::store;
    // The gate is not started again: it follows the session, and the change of mode alone begins
    // the first download.
    f.rest->session.set(till);
    EXPECT_EQ(gate.boundLocationId(), 4);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !f.gateway->callsTo(QStringLiteral("/categories")).isEmpty(); }));
}
