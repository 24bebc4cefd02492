/*
 * Starts a separate writer process that stores sales in a loop, kills it at a random moment and
 * examines the SQLite file left behind, thirty times on the same file. The writer has ended before
 * the checker opens the file, so the two do not overlap. After each kill the file must pass
 * SQLite's integrity check, hold whole sales only and have more orders than the round before.
 */
#include "database_test_support.h"

#include <SQLiteCpp/Database.h>

#include <QProcess>
#include <QThread>
#include <QRandomGenerator>

namespace tavrin::db::testing {
namespace {

struct FileCheck {
    QString integrity;
    qint64 orders = 0;
    qint64 brokenSales = 0; // orders without exactly 3 lines, 2 tenders and 1 outbox row
    qint64 orphans = 0;     // lines, tenders or outbox rows without their order
};

FileCheck checkFile(const QString& path)
{
    // Opened for writing because SQLite may have to roll back or recover what the killed process
    // left beside the file, which can need write access.
    Executor ex(std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE));
    auto scalar = [&](const char* sql) { return readInteger(ex.select(QString::fromLatin1(sql)).front().first()); };
    FileCheck c;
    c.integrity = readText(ex.select(QStringLiteral("PRAGMA integrity_check")).front().first());
    c.orders = scalar("SELECT COUNT(*) FROM orders");
    // Counted in memory: the tables have no index on order_id, and the file grows every round.
    QHash<qint64, int> lines, tenders, outbox;
    for (const auto& r : ex.select(QStringLiteral("SELECT order_id AS k, COUNT(*) AS n FROM order_items GROUP BY order_id")))
        lines.insert(readInteger(r.value(QStringLiteral("k"))), int(readInteger(r.value(QStringLiteral("n")))));
    for (const auto& r : ex.select(QStringLiteral("SELECT order_id AS k, COUNT(*) AS n FROM order_tenders GROUP BY order_id")))
        tenders.insert(readInteger(r.value(QStringLiteral("k"))), int(readInteger(r.value(QStringLiteral("n")))));
    // entity_id is text, so it is cast to let the counts be looked up by the integer order id.
    for (const auto& r : ex.select(QStringLiteral("SELECT CAST(entity_id AS INTEGER) AS k, COUNT(*) AS n FROM outbox_ops GROUP BY entity_id")))
        outbox.insert(readInteger(r.value(QStringLiteral("k"))), int(readInteger(r.value(QStringLiteral("n")))));
    QSet<qint64> orderIds;
    for (const auto& r : ex.select(QStringLiteral("SELECT id FROM orders")))
        orderIds.insert(readInteger(r.value(QStringLiteral("id"))));
    // value() gives 0 for an id without rows, so an order that lost all its lines counts as broken
    // too.
    for (qint64 id : orderIds)
        if (lines.value(id) != 3 || tenders.value(id) != 2 || outbox.value(id) != 1)
            ++c.brokenSales;
    // Counts missing order ids per table, not rows: three lines of one absent order add 1.
    for (const auto* counts : {&lines, &tenders, &outbox})
        for (auto it = counts->begin(); it != counts->end(); ++it)
            if (!orderIds.contains(it.key()))
                ++c.orphans;
    return c;
}

TEST(CrashSafety, SalesKilledMidWriteAreWholeOrAbsent)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("db.sqlite"));
    qint64 previousOrders = 0;
    int grew = 0;
    for (int round = 0; round < 30; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(TAVRIN_CRASH_WRITER), {dir.path()});
        ASSERT_TRUE(writer.waitForStarted(5000));
        // The writer speaks only after its first successful write, so the kill cannot come before
        // this round has stored a sale; the growth check below relies on that.
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << writer.readAllStandardError().toStdString();
        ASSERT_EQ(writer.readLine().trimmed(), QByteArray("ready"));
        QThread::msleep(QRandomGenerator::global()->bounded(5, 120));
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(5000));
        // A writer that gave up on a failed write exits normally with code 1, and this tells that
        // apart from the kill.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "round " << round;

        const FileCheck c = checkFile(path);
        ASSERT_EQ(c.integrity, QStringLiteral("ok")) << "round " << round;
        ASSERT_EQ(c.brokenSales, 0) << "round " << round;
        ASSERT_EQ(c.orphans, 0) << "round " << round;
        ASSERT_GE(c.orders, previousOrders + 1) << "round " << round; // every round committed at least one sale
        grew += c.orders > previousOrders;
        previousOrders = c.orders;
    }
    EXPECT_EQ(grew, 30);
    // No card number reached the file.
    Executor ex(std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READONLY));
    EXPECT_TRUE(ex.select(QStringLiteral("SELECT 1 FROM order_tenders WHERE receipt_data LIKE '%4111111111%' LIMIT 1")).empty());
}

} // namespace
} // namespace tavrin::db::testing
