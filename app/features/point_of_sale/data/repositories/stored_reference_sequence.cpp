#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"

#include "core/components/database/src/connection/executor.h"

namespace tavrin::pos {

QCoro::Task<Result<qint64>> StoredReferenceSequence::last(db::AppDatabase& database, QString prefix)
{
    const QString sql = QStringLiteral("SELECT MAX(CAST(SUBSTR(uuid, %1) AS INTEGER)) AS max_seq FROM orders WHERE uuid LIKE ?")
                            .arg(prefix.size() + 1);
    std::function<qint64(db::Executor&)> query = [sql, prefix](db::Executor& ex) -> qint64 {
        const auto rows = ex.select(sql, {db::SqlValue(prefix + QLatin1Char('%'))});
        if (rows.empty())
            return 0;
        const db::SqlValue v = rows.front().value(QStringLiteral("max_seq"));
        if (const auto* i = std::get_if<qint64>(&v))
            return *i;
        return 0;
    };
    // Named before co_await: g++ 12 mishandles temporaries inside the co_await expression.
    auto task = database.run<qint64>(std::move(query));
    db::DbResult<qint64> result = co_await std::move(task);
    if (!result)
        co_return fail(Failure::local(result.error().message));
    co_return *result;
}

} // namespace tavrin::pos
