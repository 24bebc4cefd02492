#include "features/point_of_sale/domain/services/reference_number_generator.h"

#include "core/components/database/src/connection/executor.h"

namespace tavrin::pos {

ReferenceNumberGenerator::ReferenceNumberGenerator(Now trustedNow, LocationCode boundLocationCode)
    : m_now(std::move(trustedNow)), m_code(std::move(boundLocationCode))
{
}

QString ReferenceNumberGenerator::locationCode(const std::optional<QString>& code)
{
    if (!code)
        return QStringLiteral("POS");
    QString kept;
    for (QChar c : *code) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            kept += c;
    }
    return kept.toUpper();
}

QString ReferenceNumberGenerator::prefix() const
{
    const QString date = m_now().date().toString(QStringLiteral("yyyyMMdd"));
    return date + QLatin1Char('-') + locationCode(m_code()) + QLatin1Char('-');
}

QString ReferenceNumberGenerator::fromSequence(qint64 sequence) const
{
    return prefix() + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

QCoro::Task<db::DbResult<qint64>> ReferenceNumberGenerator::lastSequence(db::AppDatabase& database) const
{
    const QString p = prefix();
    const QString sql = QStringLiteral("SELECT MAX(CAST(SUBSTR(uuid, %1) AS INTEGER)) AS max_seq FROM orders WHERE uuid LIKE ?")
                            .arg(p.size() + 1);
    std::function<qint64(db::Executor&)> query = [sql, p](db::Executor& ex) -> qint64 {
        const auto rows = ex.select(sql, {db::SqlValue(p + QLatin1Char('%'))});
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
    co_return result;
}

} // namespace tavrin::pos
