#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"

#include "core/components/database/src/connection/executor.h"

namespace tavrin::pos {

QCoro::Task<Result<qint64>> StoredReferenceSequence::last(db::AppDatabase& database, ReferencePrefixes prefixes)
{
    // Under the older prefix only an all-digit remainder counts: another till's "DEVICE-000123"
    // (a device code may start with digits) is not this till's sequence.
    const QString sql = QStringLiteral(
        "SELECT MAX(seq) AS max_seq FROM ("
        "SELECT CAST(SUBSTR(uuid, ?) AS INTEGER) AS seq FROM orders WHERE uuid LIKE ? "
        "UNION ALL "
        "SELECT CAST(SUBSTR(uuid, ?) AS INTEGER) AS seq FROM orders WHERE uuid LIKE ? "
        "AND SUBSTR(uuid, ?) <> '' AND SUBSTR(uuid, ?) NOT GLOB '*[^0-9]*')");
    const qint64 current = prefixes.current.size() + 1;
    const qint64 older = prefixes.older.size() + 1;
    std::vector<db::SqlValue> args{db::SqlValue(current), db::SqlValue(prefixes.current + QLatin1Char('%')),
                                   db::SqlValue(older),   db::SqlValue(prefixes.older + QLatin1Char('%')),
                                   db::SqlValue(older),   db::SqlValue(older)};
    std::function<qint64(db::Executor&)> query = [sql, args](db::Executor& ex) -> qint64 {
        const auto rows = ex.select(sql, args);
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
