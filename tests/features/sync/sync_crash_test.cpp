// A till killed in the middle of a drain: after the restart every sale reaches the backend once.
#include "sync_test_support.h"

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
