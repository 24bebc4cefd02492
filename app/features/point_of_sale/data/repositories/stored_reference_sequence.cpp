/*
 * Derives sale references from the orders already stored, each being a prefix followed by a
 * zero-padded sequence. Both last() and take() first read the file code, since the prefix depends
 * on it, and then query the orders through onWorker. last() looks under the current and older
 * prefixes, while take() checks and numbers under the current one only. No counter is kept in
 * memory.
 */
#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"

#include "core/components/database/src/connection/executor.h"

namespace tavrin::pos {

namespace {

// g++ 12 mishandles temporaries inside a co_await expression: every task is named first.
template <class T>
QCoro::Task<Result<T>> onWorker(db::AppDatabase& database, std::function<T(db::Executor&)> work)
{
    auto task = database.run<T>(std::move(work));
    db::DbResult<T> result = co_await std::move(task);
    if (!result)
        co_return fail(Failure::local(result.error().message));
    co_return *result;
}

// MAX over no matching rows still yields one row, holding NULL; this turns it into 0.
qint64 integerOrZero(const db::SqlValue& v)
{
    if (const auto* i = std::get_if<qint64>(&v))
        return *i;
    return 0;
}

// The highest sequence under `prefix`: the text after it as SQLite's integer cast reads it.
qint64 highestUnder(db::Executor& ex, const QString& prefix)
{
    // SUBSTR counts from 1, hence size + 1: under "AB-" the text starts at 4, and "AB-000123"
    // gives 123. The cast makes MAX compare numbers, not text.
    const auto rows = ex.select(QStringLiteral("SELECT MAX(CAST(SUBSTR(uuid, ?) AS INTEGER)) AS max_seq FROM orders WHERE uuid LIKE ?"),
                                {db::SqlValue(qint64(prefix.size() + 1)), db::SqlValue(prefix + QLatin1Char('%'))});
    return rows.empty() ? 0 : integerOrZero(rows.front().value(QStringLiteral("max_seq")));
}

bool stored(db::Executor& ex, const QString& uuid)
{
    return !ex.select(QStringLiteral("SELECT 1 AS n FROM orders WHERE uuid = ? LIMIT 1"), {db::SqlValue(uuid)}).empty();
}

// Six digits is a minimum, not a limit: 42 becomes "000042" and 1234567 stays whole.
QString padded(qint64 sequence) { return QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0')); }

} // namespace

StoredReferenceSequence::StoredReferenceSequence(db::AppDatabase& database,
                                                 std::shared_ptr<const ReferenceNumberGenerator> generator)
    : m_database(database), m_generator(std::move(generator))
{
}

// A code of 0 means none has been assigned, and it is turned into a failure so that no reference
// is built on it.
QCoro::Task<Result<qint64>> StoredReferenceSequence::fileCode()
{
    auto task = onWorker<qint64>(m_database, [](db::Executor& ex) { return ex.fileCode(); });
    const Result<qint64> code = co_await std::move(task);
    if (code && *code == 0)
        co_return fail(Failure::local(QStringLiteral("The data file has no code of its own yet")));
    co_return code;
}

// Takes the maximum over one subquery per prefix. The query text and arguments are complete before
// the task is made, but the database is held by reference and must outlive it.
QCoro::Task<Result<qint64>> StoredReferenceSequence::lastUnder(db::AppDatabase& database, ReferencePrefixes prefixes)
{
    // Under an older prefix only an all-digit remainder counts: another till's "DEVICE-000123"
    // (a device code may start with digits) is not this till's sequence.
    QString sql = QStringLiteral("SELECT MAX(seq) AS max_seq FROM (SELECT CAST(SUBSTR(uuid, ?) AS INTEGER) AS seq FROM orders "
                                 "WHERE uuid LIKE ?");
    std::vector<db::SqlValue> args{db::SqlValue(qint64(prefixes.current.size() + 1)),
                                   db::SqlValue(prefixes.current + QLatin1Char('%'))};
    for (const QString& older : prefixes.older) {
        // The cast alone would read "7A-000123" as 7; the GLOB test drops it. An empty remainder
        // passes GLOB, so it is excluded separately.
        sql += QStringLiteral(" UNION ALL SELECT CAST(SUBSTR(uuid, ?) AS INTEGER) AS seq FROM orders WHERE uuid LIKE ? "
                              "AND SUBSTR(uuid, ?) <> '' AND SUBSTR(uuid, ?) NOT GLOB '*[^0-9]*'");
        const qint64 from = older.size() + 1;
        // Four values per older prefix, in the order of the placeholders above: start, pattern,
        // start, start.
        args.insert(args.end(), {db::SqlValue(from), db::SqlValue(older + QLatin1Char('%')), db::SqlValue(from), db::SqlValue(from)});
    }
    sql += QLatin1Char(')');
    return onWorker<qint64>(database, [sql, args](db::Executor& ex) -> qint64 {
        const auto rows = ex.select(sql, args);
        return rows.empty() ? 0 : integerOrZero(rows.front().value(QStringLiteral("max_seq")));
    });
}

QCoro::Task<Result<qint64>> StoredReferenceSequence::last()
{
    auto codeTask = fileCode();
    const Result<qint64> code = co_await std::move(codeTask);
    if (!code)
        co_return fail(code.error());
    auto task = lastUnder(m_database, m_generator->prefixes(*code));
    co_return co_await std::move(task);
}

// Keeps the tab's own number when it is free. The check and the choice run in one piece of
// database work. Nothing is written, so the number counts as used only once an order with that
// reference is stored.
QCoro::Task<Result<SaleReference>> StoredReferenceSequence::take(qint64 tabNumber)
{
    auto codeTask = fileCode();
    const Result<qint64> code = co_await std::move(codeTask);
    if (!code)
        co_return fail(code.error());
    const QString prefix = m_generator->prefix(*code);
    // With tab 5 already stored and 9 the highest, the next candidate is max(5, 9) + 1 = 10.
    auto task = onWorker<qint64>(m_database, [prefix, tabNumber](db::Executor& ex) -> qint64 {
        if (!stored(ex, prefix + padded(tabNumber)))
            return tabNumber;
        // Above every number of the prefix, so the tabs after this one stay clear of it too.
        qint64 next = std::max(tabNumber, highestUnder(ex, prefix)) + 1;
        // Tests the exact padded text before accepting a number, stepping on while that reference
        // exists.
        while (stored(ex, prefix + padded(next)))
            ++next;
        return next;
    });
    const Result<qint64> sequence = co_await std::move(task);
    if (!sequence)
        co_return fail(sequence.error());
    // The text and the number are returned together, since the number may differ from the tab's.
    co_return SaleReference{prefix + padded(*sequence), *sequence};
}

} // namespace tavrin::pos
