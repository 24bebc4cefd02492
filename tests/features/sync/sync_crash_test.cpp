// A till killed in the middle of a drain: after the restart every sale reaches the backend once.
#include "sold_sales.h"
#include "sync_test_support.h"

#include <QRandomGenerator>
#include <QSet>

#include <QDir>
#include <QFile>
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

// The drain worker selling into `f`'s database as the till of `device` (and of the installation
// uuid `ownUuid` when given), started for `run`.
void startSeller(QProcess& worker, SyncFixture& f, int run, const QString& device, const QString& ownUuid = QString())
{
    QStringList args{f.dir.path(), QString::number(f.backend.port()), QStringLiteral("sell"), QString::number(run), device};
    if (!ownUuid.isEmpty())
        args << ownUuid;
    worker.start(QStringLiteral(TAVRIN_SYNC_DRAIN_WORKER), args);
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

namespace {

// A till the crash runs sell as: its backend device id and its installation's own uuid.
struct Seller {
    SyncFixture* till;
    QString device;
    QString ownUuid;
};

// `runs` rounds in which every till sells and drains at once, each killed at its own random
// moment and restarted; each restart goes on from the sales its file holds.
void killWhileSelling(const std::vector<Seller>& sellers, int runs)
{
    for (int run = 0; run < runs; ++run) {
        std::vector<std::unique_ptr<QProcess>> workers;
        for (const Seller& s : sellers) {
            workers.push_back(std::make_unique<QProcess>());
            startSeller(*workers.back(), *s.till, run, s.device, s.ownUuid);
            ASSERT_TRUE(workers.back()->waitForStarted(10000));
        }
        for (auto& w : workers) {
            QByteArray said;
            ASSERT_TRUE(startedSales(*w, said, 6)) << "run " << run;
        }
        for (auto& w : workers) {
            tavrin::testing::waitUntil([] { return false; }, QRandomGenerator::global()->bounded(150));
            w->kill();
        }
        // A till's end may have been taken in while another was still selling.
        for (auto& w : workers)
            ASSERT_TRUE(w->state() == QProcess::NotRunning || w->waitForFinished(10000));
        for (size_t i = 0; i < sellers.size(); ++i)
            expectRestartable(*sellers[i].till, "till " + std::to_string(i) + ", run " + std::to_string(run));
    }
}

// Every till drained, none refused, and every sale the tills stored is on the backend once and
// whole, most of those `runs` started among them; `elsewhere`: sales on the backend no till's
// file holds any more.
void expectEverySaleArrivedOnce(const std::vector<Seller>& sellers, int runs, qsizetype elsewhere = 0)
{
    auto state = sellers.front().till->gateway;
    state->pushDelayMs = 0;
    qint64 waiting = 0, stored = 0;
    for (const Seller& s : sellers)
        restartAndDrain(*s.till);
    for (const Seller& s : sellers) {
        waiting += s.till->count("outbox_ops");
        stored += s.till->count("orders");
        expectStoredAsSent(*s.till, state->orders);
    }
    ASSERT_EQ(waiting, 0) << "no sale of any till waits refused";
    EXPECT_EQ(state->refusedUuids, QStringList()) << "a sale refused as taken";
    const auto& orders = state->orders;
    ASSERT_GE(orders.size() - elsewhere, qsizetype(sellers.size()) * runs * 3) << "most of the sales each run started were stored";
    EXPECT_EQ(stored + elsewhere, orders.size());
    EXPECT_EQ(tavrin::testing::ordersNotWhole(orders), QStringList());
    QStringList sent;
    for (const auto& o : orders)
        sent << o.value("uuid").toString();
    EXPECT_EQ(tavrin::testing::repeated(sent), QStringList()) << "every sale once";
}

void closeTill(SyncFixture& f)
{
    f.engine.reset();
    f.db.reset();
}

} // namespace

// Two tills bound to one store sell and drain at once against one backend, each killed at its own
// random moment and restarted, again and again; each restart goes on from the sales its file
// holds, so both take the same tab numbers. In the end every sale of either till is on the
// backend once and whole, and no two receipts carry one reference.
TEST(SyncCrash, TwoTillsOfOneStoreKilledWhileSellingEverySaleArrivesOnce)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    closeTill(a);
    closeTill(b);
    a.gateway->pushDelayMs = 5;
    const std::vector<Seller> tills{{&a, QStringLiteral("dev-1"), {}}, {&b, QStringLiteral("dev-2"), {}}};
    killWhileSelling(tills, 6);
    expectEverySaleArrivedOnce(tills, 6);
    expectSameTabsApartReferences(a, b);
}

// Killed again and again while it sells, the till's file is then found damaged: it is set aside
// and a new one started the same day, whose tab numbers begin at 1 again, killed as often. The
// first file's sales were sent before it was set aside; the new file's all arrive, none refused.
TEST(SyncCrash, NewDatabaseTheSameDayKilledWhileSellingEverySaleArrivesOnce)
{
    SyncFixture f;
    closeTill(f);
    f.gateway->pushDelayMs = 5;
    const std::vector<Seller> till{{&f, QStringLiteral("dev-1"), {}}};
    killWhileSelling(till, 3);
    restartAndDrain(f);
    ASSERT_EQ(f.count("outbox_ops"), 0);
    const qsizetype first = f.gateway->orders.size();
    ASSERT_GT(first, 0);
    closeTill(f);

    const QString path = QDir(f.dir.path()).filePath(db::AppDatabase::fileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("what a failing disk left behind\n").repeated(100));
    file.close();
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    f.openDatabase();
    ASSERT_EQ(runTask(f.db->openNotice())->kind, db::OpenNotice::Kind::DamagedFileSetAside);
    closeTill(f);

    f.gateway->pushDelayMs = 5;
    killWhileSelling(till, 3);
    expectEverySaleArrivedOnce(till, 3, first);
    const QStringList second = storedReferences(f);
    EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const QString& r) { return r.endsWith(QLatin1String("-000001")); }))
        << "the new file counted from 1 again";
}

// A second computer given the first one's registration: both sell under one backend device id,
// each from its own file, killed at their own moments.
TEST(SyncCrash, SecondComputerOnOneRegistrationKilledWhileSellingEverySaleArrivesOnce)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    closeTill(a);
    closeTill(b);
    a.gateway->pushDelayMs = 5;
    const std::vector<Seller> tills{{&a, QStringLiteral("dev-1"), QStringLiteral("6f0c7a52-1b0e-4c57-9a1e-0d4b8f1e2a31")},
                                    {&b, QStringLiteral("dev-1"), QStringLiteral("0b8d1f44-9c2a-4e0b-8f5d-6a7c3e9d1b20")}};
    killWhileSelling(tills, 4);
    expectEverySaleArrivedOnce(tills, 4);
    expectSameTabsApartReferences(a, b);
}

// Backend ids that differ only in case and punctuation, which older builds cleaned to one code.
TEST(SyncCrash, DeviceCodesOfIdsThatCleanAlikeKilledWhileSellingEverySaleArrivesOnce)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    closeTill(a);
    closeTill(b);
    a.gateway->pushDelayMs = 5;
    const std::vector<Seller> tills{{&a, QStringLiteral("Till-1"), {}}, {&b, QStringLiteral("till1"), {}}};
    killWhileSelling(tills, 4);
    expectEverySaleArrivedOnce(tills, 4);
    expectSameTabsApartReferences(a, b);
}

// Two installations from one cloned disk: one installation uuid, one data file (its code too),
// backend ids with no Latin letter or digit.
TEST(SyncCrash, ClonedDiskWithArabicIdsKilledWhileSellingEverySaleArrivesOnce)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    EXPECT_EQ(a.count("orders"), 0); // the first statement makes the file
    closeTill(a);
    closeTill(b);
    const QString name = db::AppDatabase::fileName;
    QFile::remove(QDir(b.dir.path()).filePath(name));
    ASSERT_TRUE(QFile::copy(QDir(a.dir.path()).filePath(name), QDir(b.dir.path()).filePath(name)));
    a.gateway->pushDelayMs = 5;
    const QString shared = QStringLiteral("5d2e9c10-7a3b-4f61-b8e2-19c04d6a7f55");
    const std::vector<Seller> tills{{&a, QStringLiteral("جهاز الكاشير"), shared}, {&b, QStringLiteral("جهاز المدخل"), shared}};
    killWhileSelling(tills, 4);
    a.openDatabase();
    b.openDatabase();
    EXPECT_EQ(a.run<qint64>([](db::Executor& ex) { return ex.fileCode(); }),
              b.run<qint64>([](db::Executor& ex) { return ex.fileCode(); }))
        << "one file on two computers";
    closeTill(a);
    closeTill(b);
    expectEverySaleArrivedOnce(tills, 4);
    expectSameTabsApartReferences(a, b);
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
