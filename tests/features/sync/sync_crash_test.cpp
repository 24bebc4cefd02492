// A till killed in the middle of a drain: after the restart every sale reaches the backend once.
#include "sold_sales.h"
#include "sync_test_support.h"

#include <QRandomGenerator>
#include <QSet>

#include <QProcess>

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;

TEST(SyncCrash, KilledDuringADrainEverySaleStillArrivesOnce)
{
    SyncFixture f;
    for (int i = 0; i < 12; ++i)
        writeSale(f, QStringLiteral("K-%1").arg(i));
    f.engine.reset();
    f.db.reset(); // the other process owns the till now

    // Slow answers, so the kill lands while a push is on its way.
    auto state = f.gateway;
    state->pushDelayMs = 60;
    QProcess worker;
    worker.start(QStringLiteral(TAVRIN_SYNC_DRAIN_WORKER), {f.dir.path(), QString::number(f.backend.port())});
    ASSERT_TRUE(worker.waitForStarted(10000));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return state->orders.size() >= 5; }, 20000));
    worker.kill();
    ASSERT_TRUE(worker.waitForFinished(10000));
    const qsizetype before = state->orders.size();
    ASSERT_LT(before, 12) << "the kill came before the drain ended";

    state->pushDelayMs = 0;
    f.openDatabase(); // the restart
    runTask(f.engine->resume());
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.count("outbox_ops"), 0);
    EXPECT_EQ(state->orders.size(), 12) << "every sale once, none twice";
    EXPECT_EQ(f.count("orders", "id < 0"), 0);
    EXPECT_EQ(f.count("orders"), 12);
    for (const auto& o : state->orders) {
        EXPECT_EQ(o.value("order_items").toArray().size(), 2) << o.value("reference_number").toString().toStdString();
        EXPECT_EQ(o.value("payments").toArray().size(), 2) << o.value("reference_number").toString().toStdString();
    }
}

namespace {

// The drain worker selling into `f`'s database as the till of `device`, started for `run`.
void startSeller(QProcess& worker, SyncFixture& f, int run, const QString& device)
{
    worker.start(QStringLiteral(TAVRIN_SYNC_DRAIN_WORKER),
                 {f.dir.path(), QString::number(f.backend.port()), QStringLiteral("sell"), QString::number(run), device});
}

// The worker says each sale it starts: true once it has started `sales`.
bool startedSales(QProcess& worker, QByteArray& said, int sales)
{
    return tavrin::testing::waitUntil([&] {
        said += worker.readAllStandardOutput();
        return said.count('\n') >= sales;
    }, 20000);
}

// After a restart: the id map holds every stored sale and no temporary id serves two sales.
void expectRestartable(SyncFixture& f, const std::string& when)
{
    f.openDatabase();
    EXPECT_EQ(f.count("orders", "id < 0 AND CAST(id AS TEXT) NOT IN (SELECT local_id FROM id_map WHERE entity_type = 'order')"), 0)
        << when << ": a stored sale the id map does not know";
    EXPECT_EQ(f.count("order_items", "order_id < 0 AND id > 0") + f.count("order_tenders", "order_id < 0 AND id > 0"), 0) << when;
    f.engine.reset();
    f.db.reset();
}

// The till restarts and drains until its outbox is empty.
void restartAndDrain(SyncFixture& f)
{
    f.time->setNow(QDateTime::currentDateTime().addSecs(5)); // the worker wrote its rows on the real clock
    f.openDatabase();
    runTask(f.engine->resume());
    for (int round = 0; round < 30 && f.count("outbox_ops") > 0; ++round) {
        f.time->advance(300000); // the back-off of rows a killed send left failed
        runTask(f.engine->triggerPush());
        tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); }, 10000);
    }
    for (const auto& op : f.outbox())
        ADD_FAILURE() << op.entityId.toStdString() << " " << op.status.toStdString() << " " << op.lastError.value_or("").toStdString();
}

} // namespace

// Kills at random moments of a till that sells every few milliseconds while it drains: inside a
// sale's write, between a push and its reconciliation, right after one. After each restart the
// id map holds every stored sale and no temporary id serves two sales; in the end every sale is
// on the backend once with the lines and payments it was sold with.
TEST(SyncCrash, KilledWhileSellingAndDrainingEverySaleArrivesWhole)
{
    SyncFixture f;
    f.engine.reset();
    f.db.reset();
    auto state = f.gateway;
    state->pushDelayMs = 5;
    // Line and payment ids start where a busy backend's would be, right among the till's own.
    state->nextLineId = 3;
    state->nextPaymentId = 2;
    for (int run = 0; run < 8; ++run) {
        QProcess worker;
        startSeller(worker, f, run, QStringLiteral("dev-1"));
        ASSERT_TRUE(worker.waitForStarted(10000));
        // The kill lands at a random moment once it has started six, however long the machine
        // took to start it.
        QByteArray said;
        ASSERT_TRUE(startedSales(worker, said, 6)) << "run " << run;
        tavrin::testing::waitUntil([] { return false; }, QRandomGenerator::global()->bounded(250));
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(10000));
        expectRestartable(f, "run " + std::to_string(run)); // looked at as the next start finds it
    }
    state->pushDelayMs = 0;
    restartAndDrain(f);
    ASSERT_EQ(f.count("outbox_ops"), 0);

    const auto& orders = state->orders;
    ASSERT_GE(orders.size(), 8 * 3) << "most of the sales each run started were stored";
    QSet<QString> uuids;
    for (const auto& o : orders)
        uuids.insert(o.value("uuid").toString());
    EXPECT_EQ(uuids.size(), orders.size()) << "every sale once";
    EXPECT_EQ(tavrin::testing::ordersNotWhole(orders), QStringList());
    EXPECT_EQ(f.count("orders"), orders.size());
    expectStoredAsSent(f, orders);
}

// Two tills bound to one store sell and drain at once against one backend, each killed at its own
// random moment and restarted, again and again; each restart goes on from the sales its file
// holds, so both take the same tab numbers. In the end every sale of either till is on the
// backend once and whole, and no two receipts carry one reference.
TEST(SyncCrash, TwoTillsOfOneStoreKilledWhileSellingEverySaleArrivesOnce)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    for (SyncFixture* f : {&a, &b}) {
        f->engine.reset();
        f->db.reset();
    }
    auto state = a.gateway;
    state->pushDelayMs = 5;
    for (int run = 0; run < 6; ++run) {
        QProcess workerA, workerB;
        startSeller(workerA, a, run, QStringLiteral("dev-1"));
        startSeller(workerB, b, run, QStringLiteral("dev-2"));
        ASSERT_TRUE(workerA.waitForStarted(10000));
        ASSERT_TRUE(workerB.waitForStarted(10000));
        QByteArray saidA, saidB;
        ASSERT_TRUE(startedSales(workerA, saidA, 6)) << "run " << run;
        ASSERT_TRUE(startedSales(workerB, saidB, 6)) << "run " << run;
        tavrin::testing::waitUntil([] { return false; }, QRandomGenerator::global()->bounded(150));
        workerA.kill();
        tavrin::testing::waitUntil([] { return false; }, QRandomGenerator::global()->bounded(150));
        workerB.kill();
        // Till A's end may have been taken in while B was still selling.
        ASSERT_TRUE(workerA.state() == QProcess::NotRunning || workerA.waitForFinished(10000));
        ASSERT_TRUE(workerB.waitForFinished(10000));
        expectRestartable(a, "till A, run " + std::to_string(run));
        expectRestartable(b, "till B, run " + std::to_string(run));
    }
    state->pushDelayMs = 0;
    restartAndDrain(a);
    restartAndDrain(b);
    ASSERT_EQ(a.count("outbox_ops") + b.count("outbox_ops"), 0) << "no sale of either till waits refused";

    const auto& orders = state->orders;
    ASSERT_GE(orders.size(), 2 * 6 * 3) << "most of the sales each run started were stored";
    EXPECT_EQ(a.count("orders") + b.count("orders"), orders.size());
    EXPECT_EQ(tavrin::testing::ordersNotWhole(orders), QStringList());
    expectStoredAsSent(a, orders);
    expectStoredAsSent(b, orders);

    const QStringList fromA = storedReferences(a);
    const QStringList fromB = storedReferences(b);
    QSet<QString> tabsA, tabsB;
    for (const QString& r : fromA)
        tabsA.insert(r.section(QLatin1Char('-'), -1));
    for (const QString& r : fromB)
        tabsB.insert(r.section(QLatin1Char('-'), -1));
    EXPECT_TRUE(tabsA.intersects(tabsB)) << "both tills took the same tab numbers";
    EXPECT_EQ(tavrin::testing::repeated(fromA + fromB), QStringList());
    QStringList sent;
    for (const auto& o : orders)
        sent << o.value("uuid").toString();
    EXPECT_EQ(tavrin::testing::repeated(sent), QStringList()) << "every sale once";
}

TEST(SyncCrash, KilledDuringABootstrapItResumesFromItsStoredCursor)
{
    SyncFixture f;
    for (int i = 1; i <= 3; ++i)
        f.gateway->categories.append(QJsonObject{{"id", i}, {"name", QJsonObject{{"en", QStringLiteral("C%1").arg(i)}}}});
    for (int i = 1; i <= 2500; ++i)
        f.gateway->items.append(QJsonObject{{"id", i}, {"name", QStringLiteral("I%1").arg(i)}});
    f.gateway->latestSyncId = 700;
    f.engine.reset();
    f.db.reset();

    auto state = f.gateway;
    state->pullDelayMs = 40;
    QProcess worker;
    worker.start(QStringLiteral(TAVRIN_SYNC_DRAIN_WORKER), {f.dir.path(), QString::number(f.backend.port()), QStringLiteral("bootstrap")});
    ASSERT_TRUE(worker.waitForStarted(10000));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return state->callsTo(QStringLiteral("/items")).size() >= 14; }, 20000));
    worker.kill();
    ASSERT_TRUE(worker.waitForFinished(10000));
    state->pullDelayMs = 0;

    f.openDatabase(); // the restart finds the bootstrap in progress
    EXPECT_EQ(*runTask(f.db->syncDao().getBootstrapPhase()), QStringLiteral("in_progress"));
    const auto progress = *runTask(f.db->syncDao().getDatasetProgress(QStringLiteral("items")));
    ASSERT_TRUE(progress);
    ASSERT_TRUE(progress->lastCursor);
    const qint64 stored = progress->downloadedRecords;
    // Rows and the progress row of their last page are committed together: exactly the pages the
    // progress row counts are in.
    EXPECT_GE(stored, 1000);
    EXPECT_EQ(f.count("items"), stored);
    state->calls.clear();
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    EXPECT_TRUE(state->callsTo(QStringLiteral("/categories")).isEmpty());
    const auto items = state->callsTo(QStringLiteral("/items"));
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().query.queryItemValue("cursor", QUrl::FullyDecoded), *progress->lastCursor);
    EXPECT_EQ(items.size(), (2500 - stored) / 100);
    EXPECT_EQ(f.count("items"), 2500);
    EXPECT_EQ(*runTask(f.db->syncDao().getLastCursor()), QStringLiteral("700"));
}
