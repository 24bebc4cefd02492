// A till offline for hours comes back: every sale reaches the backend exactly once under the
// backend's id, and the pull keeps the catalogue current.
#include "features/sync/application/push_engine.h"
#include "sold_sales.h"
#include "sync_test_support.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;
using Fault = SyncGatewayBackend::Fault;

TEST(SyncEndToEnd, OfflineTillComesBackAndEverySaleArrivesOnce)
{
    SyncFixture f(2000);
    const auto demo = tavrin::testing::demoSyncGateway();
    f.gateway->categories = demo->categories;
    f.gateway->items = demo->items;
    f.gateway->customers = demo->customers;
    f.gateway->changes = demo->changes;
    f.gateway->latestSyncId = demo->latestSyncId;
    ASSERT_TRUE(runTask(f.engine->reloadAll()));
    ASSERT_EQ(f.count("items"), 24);
    const quint16 port = f.backend.port();

    // Offline: the connection is refused for hours while the till sells.
    f.backend.close();
    PosOrderRepository repo(*f.db, f.engine.get());
    const auto customer = runTask(repo.createCustomer(std::nullopt, QStringLiteral("Huda"), QStringLiteral("Saleh"),
                                                      QStringLiteral("0559876543")));
    ASSERT_TRUE(customer);
    QList<qint64> sales;
    for (int i = 0; i < 6; ++i) {
        const auto id = runTask(repo.createOrder(saleOrder(QStringLiteral("20260115-S4-%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                                                           i == 2 ? std::optional<qint64>(customer->id) : std::nullopt),
                                                 saleLines(), saleTenders()));
        ASSERT_TRUE(id);
        sales << *id;
        for (int tick = 0; tick < 40; ++tick) // ten minutes between sales
            f.time->advance(15000);
        tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); });
    }
    EXPECT_EQ(f.count("outbox_ops"), 7) << "nothing is lost while offline";
    EXPECT_EQ(f.count("outbox_ops", "attempts > 0"), 6);
    EXPECT_EQ(f.count("outbox_ops", "attempts = 0 AND depends_on_type = 'customer'"), 1) << "the customer's sale waits untouched";
    EXPECT_TRUE(f.gateway->orders.isEmpty());

    // The catalogue moved on meanwhile; back online, the first sale's answer is lost after the
    // server committed it.
    QJsonObject changed = f.gateway->items.at(3).toObject();
    changed.insert(QStringLiteral("price"), 99.0);
    f.gateway->addChange(QStringLiteral("items"), changed);
    f.gateway->faults[QStringLiteral("/syncOrders")] = {Fault::closedAfterCommit};
    ASSERT_TRUE(f.backend.listen(port));

    for (int tick = 0; tick < 200 && f.count("outbox_ops") > 0; ++tick) {
        f.time->advance(15000);
        tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); }, 3000);
    }
    ASSERT_EQ(f.count("outbox_ops"), 0);
    f.time->advance(120000);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.count("items", "id = 104 AND price = 99.0") == 1; }));

    // Exactly once on the backend, each under its own uuid, the customer's sale with its id, and
    // each with the two lines and two payments it was sold with.
    ASSERT_EQ(f.gateway->orders.size(), 6);
    for (const auto& o : f.gateway->orders) {
        EXPECT_EQ(o.value("order_items").toArray().size(), 2);
        EXPECT_EQ(o.value("payments").toArray().size(), 2);
    }
    QSet<QString> uuids;
    for (const auto& o : f.gateway->orders)
        uuids.insert(o.value("uuid").toString());
    EXPECT_EQ(uuids.size(), 6);
    ASSERT_EQ(f.gateway->createdCustomers.size(), 1);
    const qint64 backendCustomer = f.gateway->createdCustomers.first().value("id").toInteger();

    // Locally every sale is re-keyed with its lines and tenders, and the id map holds each pair.
    EXPECT_EQ(f.count("orders", "id < 0"), 0);
    EXPECT_EQ(f.count("orders"), 6);
    for (qint64 local : sales) {
        const auto backend = f.backendId(QStringLiteral("order"), local);
        ASSERT_TRUE(backend) << local;
        EXPECT_EQ(f.count("orders", "id = " + *backend), 1);
        EXPECT_EQ(f.count("order_items", "order_id = " + *backend), 2);
        EXPECT_EQ(f.count("order_tenders", "order_id = " + *backend), 2);
    }
    EXPECT_EQ(f.backendId(QStringLiteral("customer"), customer->id), QString::number(backendCustomer));
    EXPECT_EQ(f.count("orders", "customer_id = " + QString::number(backendCustomer)), 1);
    EXPECT_EQ(f.count("customers", "id = " + QString::number(backendCustomer)), 1);
    EXPECT_EQ(f.count("customers", "id < 0"), 0);

    // The lost answer was asked again with the same key and created nothing twice.
    QHash<QByteArray, int> keys;
    for (const auto& c : f.gateway->callsTo(QStringLiteral("/syncOrders")))
        ++keys[c.idempotencyKey];
    EXPECT_EQ(keys.size(), 6);
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](int n) { return n >= 2; }));
}

namespace {

using tavrin::testing::soldLines;
using tavrin::testing::soldOrder;
using tavrin::testing::sellNext;
using tavrin::testing::soldShape;
using tavrin::testing::soldTenders;
using tavrin::testing::TillReferences;

QCoro::Task<Result<qint64>> sellAs(PosOrderRepository& repo, const QString& reference)
{
    const auto shape = soldShape(reference);
    return repo.createOrder(soldOrder(reference), soldLines(shape->first), soldTenders(shape->second));
}

void drainAll(SyncFixture& f)
{
    for (int tick = 0; tick < 100 && f.count("outbox_ops") > 0; ++tick) {
        f.time->advance(15000);
        tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); }, 5000);
    }
}


TEST(SyncEndToEnd, SellingWhileABacklogDrainsEverySaleArrivesWhole)
{
    SyncFixture f;
    TillReferences till(QStringLiteral("S4"), QStringLiteral("dev-1"), [&f] { return f.time->now(); });
    ASSERT_TRUE(till.open(*f.db));
    // The backend's line and payment ids are well under way, as a shared backend's are.
    f.gateway->nextLineId = 2;
    f.gateway->nextPaymentId = 3;
    const quint16 port = f.backend.port();
    f.backend.close();
    PosOrderRepository repo(*f.db, f.engine.get());
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(runTask(sellNext(repo, till)));
    tavrin::testing::waitUntil([&] { return !f.engine->pushEngine().isDraining(); });

    // Back online with slow answers: every new sale is sold while earlier ones are saved back.
    f.gateway->pushDelayMs = 15;
    ASSERT_TRUE(f.backend.listen(port));
    f.time->advance(600000);
    (void)f.engine->triggerPush();
    for (int i = 0; i < 15; ++i) {
        const qsizetype arrived = f.gateway->orders.size();
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.gateway->orders.size() > arrived; }, 10000)) << i;
        ASSERT_TRUE(runTask(sellNext(repo, till)));
    }
    EXPECT_TRUE(f.engine->pushEngine().isDraining() || f.count("outbox_ops") == 0);
    drainAll(f);
    ASSERT_EQ(f.count("outbox_ops"), 0);

    ASSERT_EQ(f.gateway->orders.size(), 35);
    QSet<QString> uuids;
    for (const auto& o : f.gateway->orders)
        uuids.insert(o.value("uuid").toString());
    EXPECT_EQ(uuids.size(), 35) << "every sale once";
    EXPECT_EQ(tavrin::testing::ordersNotWhole(f.gateway->orders), QStringList());
    EXPECT_EQ(f.count("orders"), 35);
    expectStoredAsSent(f, f.gateway->orders);
}

// Both tills sell `inTurn` sales each in turn (each sent before the other sells), then `atOnce`
// each while both drain against slow answers; then both drain.
void sellInTurnThenAtOnce(SyncFixture& a, PosOrderRepository& tillA, TillReferences& refsA, SyncFixture& b,
                          PosOrderRepository& tillB, TillReferences& refsB, int inTurn = 6, int atOnce = 12)
{
    for (int i = 0; i < inTurn; ++i) {
        ASSERT_TRUE(runTask(sellNext(tillA, refsA)));
        drainAll(a);
        ASSERT_TRUE(runTask(sellNext(tillB, refsB)));
        drainAll(b);
    }
    a.gateway->pushDelayMs = 10;
    for (int i = 0; i < atOnce; ++i) {
        ASSERT_TRUE(runTask(sellNext(tillA, refsA)));
        ASSERT_TRUE(runTask(sellNext(tillB, refsB)));
    }
    drainAll(a);
    drainAll(b);
    a.gateway->pushDelayMs = 0;
}

// Every sale of these tills reached the backend once and whole under its own uuid, and none was
// refused: no outbox row waits, the backend refused no uuid, and it holds `sales` orders, all but
// `elsewhere` of them in the tills' files.
void expectEverySaleArrivedOnce(const std::vector<SyncFixture*>& tills, qsizetype sales, qsizetype elsewhere = 0)
{
    const auto& gateway = *tills.front()->gateway;
    EXPECT_EQ(gateway.refusedUuids, QStringList()) << "a sale refused as taken";
    qint64 stored = 0;
    for (SyncFixture* f : tills) {
        for (const auto& op : f->outbox())
            ADD_FAILURE() << "a sale waits: " << op.entityId.toStdString() << " " << op.lastError.value_or("").toStdString();
        stored += f->count("orders");
        expectStoredAsSent(*f, gateway.orders);
    }
    ASSERT_EQ(gateway.orders.size(), sales);
    EXPECT_EQ(stored + elsewhere, sales);
    EXPECT_EQ(tavrin::testing::ordersNotWhole(gateway.orders), QStringList());
    QStringList sent;
    for (const auto& o : gateway.orders)
        sent << o.value("uuid").toString();
    EXPECT_EQ(tavrin::testing::repeated(sent), QStringList()) << "every sale once";
}

} // namespace

// Two tills bound to one store sell against one backend, in turn and then at once, each taking
// the same tab numbers: every sale reaches the backend once and whole, and no two receipts carry
// one reference. Till A's file is an older build's, with today's references of the older form,
// which its tab counter goes on above.
TEST(SyncEndToEnd, TwoTillsOfOneStoreEverySaleArrivesOnceUnderItsOwnReference)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    b.rest->dio->setLocationToken(QStringLiteral("LOC-TOKEN-B"));
    PosOrderRepository tillA(*a.db, a.engine.get());
    PosOrderRepository tillB(*b.db, b.engine.get());
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(runTask(sellAs(tillA, QStringLiteral("20260115-S4-%1").arg(n, 6, 10, QLatin1Char('0')))));
    ASSERT_TRUE(runTask(sellAs(tillA, QStringLiteral("20260115-S4-DEV1-000005"))));
    drainAll(a);
    TillReferences refsA(QStringLiteral("s-4"), QStringLiteral("dev-1"), [&a] { return a.time->now(); });
    TillReferences refsB(QStringLiteral("s-4"), QStringLiteral("dev-2"), [&b] { return b.time->now(); });
    ASSERT_TRUE(refsA.open(*a.db));
    ASSERT_TRUE(refsB.open(*b.db));
    EXPECT_TRUE(refsA.prefix().startsWith(QStringLiteral("20260115-S4-0E4FPR-"))) << refsA.prefix().toStdString();

    sellInTurnThenAtOnce(a, tillA, refsA, b, tillB, refsB);
    expectEverySaleArrivedOnce({&a, &b}, 4 + 2 * 18);

    const auto& orders = a.gateway->orders;
    QSet<qint64> lineIds, paymentIds;
    for (const auto& o : orders) {
        for (const QJsonValue& l : o.value("order_items").toArray())
            lineIds.insert(l.toObject().value("id").toInteger());
        for (const QJsonValue& p : o.value("payments").toArray())
            paymentIds.insert(p.toObject().value("id").toInteger());
    }
    EXPECT_EQ(lineIds.size(), a.gateway->nextLineId - 1) << "line ids come from one sequence shared by both tills";
    EXPECT_EQ(paymentIds.size(), a.gateway->nextPaymentId - 1);
    EXPECT_EQ(a.count("orders"), 4 + 18);
    EXPECT_EQ(b.count("orders"), 18);

    // The older builds' references count for the day: till A goes on above them.
    const QStringList fromA = storedReferences(a);
    EXPECT_FALSE(fromA.contains(refsA.prefix() + QStringLiteral("000005")));
    EXPECT_TRUE(fromA.contains(refsA.prefix() + QStringLiteral("000006")));
    EXPECT_TRUE(storedReferences(b).contains(refsB.prefix() + QStringLiteral("000010")));
    expectSameTabsApartReferences(a, b);
}

// The till's file is found damaged in the middle of the day: it is set aside and a new one
// started, whose tab numbers begin at 1 again. The backend holds the first file's sales under
// those numbers; the new file's sales still arrive, none refused.
TEST(SyncEndToEnd, NewDatabaseTheSameDayEverySaleArrivesOnce)
{
    SyncFixture f;
    auto sellSix = [&f] {
        PosOrderRepository repo(*f.db, f.engine.get());
        TillReferences till(QStringLiteral("S4"), QStringLiteral("dev-1"), [&f] { return f.time->now(); });
        ASSERT_TRUE(till.open(*f.db)); // the till starts on the file
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(runTask(sellNext(repo, till)));
        drainAll(f);
    };
    sellSix();
    const QStringList first = storedReferences(f);
    ASSERT_EQ(f.gateway->orders.size(), 6);

    f.engine.reset();
    f.db.reset();
    QFile file(QDir(f.dir.path()).filePath(db::AppDatabase::fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("what a failing disk left behind\n").repeated(100));
    file.close();
    QFile::remove(file.fileName() + QStringLiteral("-wal"));
    f.openDatabase();
    ASSERT_EQ(runTask(f.db->openNotice())->kind, db::OpenNotice::Kind::DamagedFileSetAside);
    EXPECT_EQ(f.count("orders"), 0);

    sellSix();
    const QStringList second = storedReferences(f);
    expectEverySaleArrivedOnce({&f}, 12, 6); // the first file's six were sent before it was set aside
    ASSERT_EQ(second.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(second[i].section('-', -1), first[i].section('-', -1)) << "the new file counts from 1 again";
        EXPECT_NE(second[i], first[i]);
    }
}

// A second computer is given the same registration as the first: both sell under the backend's
// one device id, from files of their own.
TEST(SyncEndToEnd, SecondComputerOnOneRegistrationEverySaleArrivesOnce)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    PosOrderRepository tillA(*a.db, a.engine.get());
    PosOrderRepository tillB(*b.db, b.engine.get());
    TillReferences refsA(QStringLiteral("S4"), QStringLiteral("dev-1"), [&a] { return a.time->now(); },
                         QStringLiteral("6f0c7a52-1b0e-4c57-9a1e-0d4b8f1e2a31"));
    TillReferences refsB(QStringLiteral("S4"), QStringLiteral("dev-1"), [&b] { return b.time->now(); },
                         QStringLiteral("0b8d1f44-9c2a-4e0b-8f5d-6a7c3e9d1b20"));
    ASSERT_TRUE(refsA.open(*a.db));
    ASSERT_TRUE(refsB.open(*b.db));
    sellInTurnThenAtOnce(a, tillA, refsA, b, tillB, refsB);
    expectEverySaleArrivedOnce({&a, &b}, 2 * 18);
    expectSameTabsApartReferences(a, b);
}

// Two tills whose backend ids differ only in case and punctuation, which older builds cleaned to
// one device code.
TEST(SyncEndToEnd, DeviceCodesOfIdsThatCleanAlikeKeepEverySaleApart)
{
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    PosOrderRepository tillA(*a.db, a.engine.get());
    PosOrderRepository tillB(*b.db, b.engine.get());
    TillReferences refsA(QStringLiteral("S4"), QStringLiteral("Till-1"), [&a] { return a.time->now(); });
    TillReferences refsB(QStringLiteral("S4"), QStringLiteral("till1"), [&b] { return b.time->now(); });
    ASSERT_TRUE(refsA.open(*a.db));
    ASSERT_TRUE(refsB.open(*b.db));
    EXPECT_NE(refsA.prefix().section('-', 2, 2), refsB.prefix().section('-', 2, 2)) << "device codes of their own";
    sellInTurnThenAtOnce(a, tillA, refsA, b, tillB, refsB);
    expectEverySaleArrivedOnce({&a, &b}, 2 * 18);
    expectSameTabsApartReferences(a, b);
}

// The second till's disk is a clone of the first's: the same installation uuid and the same data
// file (its code too), and backend ids with no Latin letter or digit.
TEST(SyncEndToEnd, ClonedDiskWithArabicIdsEverySaleArrivesOnce)
{
    const QString sharedUuid = QStringLiteral("5d2e9c10-7a3b-4f61-b8e2-19c04d6a7f55");
    SyncFixture a;
    SyncFixture b(30000, a.gateway);
    {
        PosOrderRepository tillA(*a.db, a.engine.get());
        TillReferences refsA(QStringLiteral("S4"), QStringLiteral("جهاز الكاشير"), [&a] { return a.time->now(); }, sharedUuid);
        ASSERT_TRUE(refsA.open(*a.db));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(runTask(sellNext(tillA, refsA)));
        drainAll(a);
    }
    // The clone: till A's file as it stands, copied into till B's place.
    a.engine.reset();
    a.db.reset();
    b.engine.reset();
    b.db.reset();
    const QString name = db::AppDatabase::fileName;
    QFile::remove(QDir(b.dir.path()).filePath(name));
    ASSERT_TRUE(QFile::copy(QDir(a.dir.path()).filePath(name), QDir(b.dir.path()).filePath(name)));
    a.openDatabase();
    b.openDatabase();
    const auto fileCode = [](SyncFixture& f) { return f.run<qint64>([](db::Executor& ex) { return ex.fileCode(); }); };
    ASSERT_EQ(fileCode(a), fileCode(b)) << "one file on two computers";

    PosOrderRepository tillA(*a.db, a.engine.get());
    PosOrderRepository tillB(*b.db, b.engine.get());
    TillReferences refsA(QStringLiteral("S4"), QStringLiteral("جهاز الكاشير"), [&a] { return a.time->now(); }, sharedUuid);
    TillReferences refsB(QStringLiteral("S4"), QStringLiteral("جهاز المدخل"), [&b] { return b.time->now(); }, sharedUuid);
    ASSERT_TRUE(refsA.open(*a.db));
    ASSERT_TRUE(refsB.open(*b.db));
    sellInTurnThenAtOnce(a, tillA, refsA, b, tillB, refsB);
    // Till B's copy holds till A's first three sales as sent ones of its own.
    EXPECT_EQ(a.gateway->refusedUuids, QStringList());
    EXPECT_EQ(a.gateway->orders.size(), 3 + 2 * 18);
    for (SyncFixture* f : {&a, &b})
        for (const auto& op : f->outbox())
            ADD_FAILURE() << "a sale waits: " << op.lastError.value_or("").toStdString();
    QStringList sent;
    for (const auto& o : a.gateway->orders)
        sent << o.value("uuid").toString();
    EXPECT_EQ(tavrin::testing::repeated(sent), QStringList()) << "every sale once";
    EXPECT_EQ(tavrin::testing::ordersNotWhole(a.gateway->orders), QStringList());
    expectStoredAsSent(a, a.gateway->orders);
    expectStoredAsSent(b, a.gateway->orders);
    // Both counted from 1 after the clone, under device codes of their own.
    QSet<QString> tabsA, tabsB;
    for (const QString& r : storedReferences(a))
        if (r.startsWith(refsA.prefix()))
            tabsA.insert(r.section(QLatin1Char('-'), -1));
    for (const QString& r : storedReferences(b))
        if (r.startsWith(refsB.prefix()))
            tabsB.insert(r.section(QLatin1Char('-'), -1));
    EXPECT_TRUE(tabsA.intersects(tabsB));
    EXPECT_EQ(tabsB.size(), 18);
}
