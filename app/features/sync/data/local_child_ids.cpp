/*
 * Hands out negative ids for the rows of unsent sales, working downwards from the lowest id in
 * use. takeForSale goes through keptBlock, which continues below the connection's previous block
 * while the data version and commit counts match, and otherwise reads the tables. A separate pass
 * moves older unsent rows from positive ids to fresh negative blocks.
 */
#include "features/sync/data/local_child_ids.h"

#include "core/components/database/database.h"

#include <QHash>

#include <functional>
#include <map>
#include <vector>

namespace tavrin::sync {

qint64 LocalChildIds::firstOfBlock(db::Executor& ex, const char* table, qint64 count)
{
    // The inner query gives 0 for an empty table, and the two-argument MIN caps a positive lowest
    // id at 0. With lowest id -12 and count 3 the result is -15, for ids -15 to -13.
    const auto rows = ex.select(QStringLiteral("SELECT MIN(COALESCE((SELECT MIN(id) FROM %1), 0), 0) AS low").arg(QLatin1String(table)));
    return db::readInteger(rows.front().value(QStringLiteral("low"))) - count;
}

namespace {

// Where this connection's last block of each kind began, and what would show that another
// write came between.
struct KeptBlocks {
    struct Block {
        qint64 dataVersion = 0;
        std::vector<quint64> commits; // of each table, as the sale's own commit leaves them
        qint64 first = 0;
    };
    QHash<QString, Block> blocks;
};

qint64 keptBlock(db::Executor& ex, qint64 dataVersion, const QString& kind, const QStringList& tables, qint64 count,
                 const std::function<qint64()>& read)
{
    auto& blocks = ex.kept<KeptBlocks>().blocks;
    std::vector<quint64> commits;
    for (const QString& table : tables)
        commits.push_back(ex.commitsTo(table));
    const auto it = blocks.constFind(kind);
    // A kept block starting at -15 and a new count of 2 give -17, so ids -17 and -16 are used.
    const qint64 first = it != blocks.constEnd() && it->dataVersion == dataVersion && it->commits == commits
        ? it->first - count
        : read();
    // Dropped first, so that a nested transaction or an empty block leaves nothing kept and the
    // next call reads the table.
    blocks.remove(kind);
    // Only the outermost transaction knows its commit is the next one; an empty block writes
    // nothing, so its commit would not show.
    if (ex.transactionDepth() == 1 && count > 0) {
        // Counts this sale's coming commit in advance: a count of 7 is kept as 8. If the sale
        // rolls back, the count stays 7 and does not match.
        for (quint64& c : commits)
            ++c;
        blocks.insert(kind, {dataVersion, std::move(commits), first});
    }
    return first;
}

} // namespace

LocalChildIds::SaleIds LocalChildIds::takeForSale(db::Executor& ex, qint64 lines, qint64 tenders)
{
    static const QString orders = QStringLiteral("orders"), idMap = QStringLiteral("id_map"),
                         items = QStringLiteral("order_items"), payments = QStringLiteral("order_tenders");
    const qint64 version = ex.dataVersion();
    SaleIds ids;
    // Depends on both tables, since a temporary id may survive in the id map alone.
    ids.order = keptBlock(ex, version, orders, {orders, idMap}, 1,
                          [&] { return db::SyncDao::nextLocalId(ex, QStringLiteral("order")); });
    ids.firstLine = keptBlock(ex, version, items, {items}, lines, [&] { return firstOfBlock(ex, "order_items", lines); });
    ids.firstTender =
        keptBlock(ex, version, payments, {payments}, tenders, [&] { return firstOfBlock(ex, "order_tenders", tenders); });
    return ids;
}

int LocalChildIds::moveUnsentRowsBelowZero(db::Executor& ex)
{
    int moved = 0;
    for (const char* table : {"order_items", "order_tenders"}) {
        std::map<qint64, std::vector<qint64>, std::greater<>> byOrder; // newest sale last, as new ones get lower ids
        for (const auto& r : ex.select(QStringLiteral("SELECT id, order_id FROM %1 WHERE order_id < 0 AND id > 0 ORDER BY id")
                                           .arg(QLatin1String(table))))
            byOrder[db::readInteger(r.value(QStringLiteral("order_id")))].push_back(db::readInteger(r.value(QStringLiteral("id"))));
        for (const auto& [order, ids] : byOrder) {
            qint64 next = firstOfBlock(ex, table, qint64(ids.size()));
            for (qint64 id : ids)
                ex.execute(QStringLiteral("UPDATE %1 SET id = ? WHERE id = ?").arg(QLatin1String(table)), {next++, id});
            moved += int(ids.size());
        }
        if (!byOrder.empty())
            ex.markWritten(QLatin1String(table));
    }
    return moved;
}

} // namespace tavrin::sync
