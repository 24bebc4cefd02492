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
