#include "features/sync/data/local_child_ids.h"

#include "core/components/database/database.h"

#include <functional>
#include <map>
#include <vector>

namespace tavrin::sync {

qint64 LocalChildIds::firstOfBlock(db::Executor& ex, const char* table, qint64 count)
{
    const auto rows = ex.select(QStringLiteral("SELECT MIN(COALESCE((SELECT MIN(id) FROM %1), 0), 0) AS low").arg(QLatin1String(table)));
    return db::readInteger(rows.front().value(QStringLiteral("low"))) - count;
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
