// Stopping the engine while a drain, a pull or a download is out: sign-out lets the work reach a
// safe point, quitting abandons it; either way no row is lost and no sale reaches the backend twice.
#include "features/sync/application/bootstrap_engine.h"
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;
using tavrin::testing::waitUntil;

namespace {

void quit(SyncFixture& f)
{
    f.engine.reset();
    f.db.reset();
}

void catalogue(SyncFixture& f, int items)
{
    f.gateway->categories.append(QJsonObject{{"id", 1}, {"name", QJsonObject{{"en", "Drinks"}}}});
    for (int i = 1; i <= items; ++i)
        f.gateway->items.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Item %1").arg(i)}, {"category_ids", QJsonArray{1}}});
    f.gateway->customers.append(QJsonObject{{"id", 1}, {"global_id", "G1"}, {"full_name", "Huda"}, {"phone_number", "0551"}});
}

} // namespace

TEST(SyncShutdown, QuitWhileASaleIsOutLosesNothingAndSendsItOnce)
{
    SyncFixture f;
    for (int i = 1; i <= 3; ++i)
        writeSale(f, QStringLiteral("R-%1").arg(i));
    f.gateway->pushDelayMs = 300; // the server has the sale; its answer is on its way
    auto drain = f.engine->triggerPush();
    ASSERT_TRUE(waitUntil([&] { return !f.gateway->callsTo(QStringLiteral("/syncOrders")).isEmpty(); }));
    ASSERT_EQ(f.gateway->orders.size(), 1);

    quit(f);
    // The answer arrives after the engine and the database are gone: the drain ends there.
    ASSERT_TRUE(waitUntil([&] { return drain.isReady(); }));

    f.gateway->pushDelayMs = 0;
    f.openDatabase();
    EXPECT_EQ(f.count("outbox_ops"), 3) << "nothing was lost or re-keyed after the quit";
    EXPECT_EQ(f.count("outbox_ops", "status = 'sending'"), 1);
    runTask(f.engine->resume());
    EXPECT_EQ(f.count("outbox_ops", "status = 'sending'"), 0);
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.gateway->orders.size(), 3) << "the sale that was out is sent again under its key and not created twice";
    EXPECT_EQ(f.count("outbox_ops"), 0);
    EXPECT_EQ(f.count("orders", "id < 0"), 0);
    EXPECT_EQ(f.count("order_items"), 6);
}

TEST(SyncShutdown, SignOutFinishesTheRowOutAndLeavesTheRestPending)
{
    SyncFixture f;
    for (int i = 1; i <= 3; ++i)
        writeSale(f, QStringLiteral("R-%1").arg(i));
    f.exec(QStringLiteral("INSERT INTO outbox_ops (type, entity_id, operation, payload_json, idempotency_key, status) "
                          "VALUES ('order', '-99', 'create', '{}', 'k-stale', 'sending')")); // left by a crash
    f.engine->start();
    f.gateway->pushDelayMs = 200;
    auto drain = f.engine->triggerPush();
    ASSERT_TRUE(waitUntil([&] { return !f.gateway->callsTo(QStringLiteral("/syncOrders")).isEmpty(); }));

    auto down = f.engine->shutdown();
    EXPECT_TRUE(f.engine->isShuttingDown());
    runTask(f.engine->triggerPush()); // a sale written meanwhile asks for a push: none starts
    runTask(std::move(down));
    EXPECT_TRUE(drain.isReady());
    EXPECT_FALSE(f.engine->isBusy());
    EXPECT_FALSE(f.engine->pushEngine().isPeriodicDrainRunning());
    EXPECT_FALSE(f.engine->isPullTimerRunning());
    EXPECT_EQ(f.gateway->callsTo(QStringLiteral("/syncOrders")).size(), 1) << "the drain stopped after the row it was sending";
    EXPECT_EQ(f.count("orders", "id > 0"), 1) << "that row was answered and re-keyed";
    EXPECT_EQ(f.count("outbox_ops", "status = 'pending'"), 3);
    EXPECT_EQ(f.count("outbox_ops", "status = 'sending'"), 0);

    f.gateway->pushDelayMs = 0;
    runTask(f.engine->triggerPush());
    EXPECT_EQ(f.gateway->orders.size(), 3) << "after the shutdown the engine drains again";
}

TEST(SyncShutdown, StoppingDuringADownloadKeepsItsProgressAndTheNextRunResumes)
{
    SyncFixture f;
    catalogue(f, 350);
    f.gateway->pullDelayMs = 50;
    auto reload = f.engine->reloadAll();
    ASSERT_TRUE(waitUntil([&] { return f.gateway->callsTo(QStringLiteral("/items")).size() == 2; }));
    runTask(f.engine->shutdown());
    EXPECT_TRUE(reload.isReady());
    EXPECT_FALSE(f.engine->isBusy());
    EXPECT_FALSE(f.engine->pushEngine().isPeriodicDrainRunning()) << "a stopped engine starts no schedule";
    // The first page had arrived (the second was asked for after it): it is written with its
    // progress row; a page still on its way is dropped and fetched again.
    const auto items = f.count("items");
    const auto progress = *runTask(f.db->syncDao().getDatasetProgress(QStringLiteral("items")));
    ASSERT_TRUE(progress);
    EXPECT_GE(items, 100);
    EXPECT_EQ(items, progress->downloadedRecords) << "the rows stored are the ones the progress row counts";
    EXPECT_EQ(*runTask(f.db->syncDao().getBootstrapPhase()), QStringLiteral("in_progress"));

    // Quit while the next run's download is out, then start again.
    // Each page that arrived had asked for the next one: the last of those asks is still on its way.
    const auto asked = items / 100 + 1;
    ASSERT_TRUE(waitUntil([&] { return f.gateway->callsTo(QStringLiteral("/items")).size() == asked; }));
    auto again = f.engine->reloadAll();
    ASSERT_TRUE(waitUntil([&] { return f.gateway->callsTo(QStringLiteral("/items")).size() > asked; }));
    quit(f);
    ASSERT_TRUE(waitUntil([&] { return again.isReady(); }));
    f.gateway->pullDelayMs = 0;
    f.openDatabase();
    EXPECT_EQ(f.count("items"), items) << "the abandoned page is not stored";
    f.gateway->calls.clear();
    runTask(f.engine->resume());
    EXPECT_EQ(f.count("items"), 350);
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/categories")).isEmpty());
    ASSERT_FALSE(f.gateway->callsTo(QStringLiteral("/items")).isEmpty());
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/items")).first().query.hasQueryItem(QStringLiteral("cursor")))
        << "the download resumes from its stored cursor";
    EXPECT_EQ(*runTask(f.db->syncDao().getBootstrapPhase()), QStringLiteral("completed"));
}
