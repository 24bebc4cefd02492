#pragma once

#include "core/components/database/database.h"
#include "core/failures/local_failure.h"
#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"
#include "features/sync/data/pos_order_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace tavrin::testing {

// Sales of a chosen shape for the sync tests: the sale of sequence n (its reference's last group)
// has 1 + n % 3 lines and 1 + n % 2 tenders, so what reached the backend can be checked against it.
inline db::OrdersCompanion soldOrder(const QString& reference)
{
    auto o = db::OrdersCompanion::insert(QString(), QStringLiteral("completed"));
    o.uuid = db::Value<QString>::absent();
    o.referenceNumber = reference;
    o.paymentMethod = QStringLiteral("mixed");
    o.totalPrice = 11.5;
    o.totalDue = 11.5;
    return o;
}
inline std::vector<db::OrderItemsCompanion> soldLines(int count)
{
    std::vector<db::OrderItemsCompanion> out;
    for (int i = 0; i < count; ++i) {
        db::OrderItemsCompanion l;
        l.itemId = qint64(101 + i);
        l.name = QStringLiteral("Line %1").arg(i + 1);
        l.price = 10.0;
        l.quantity = qint64(1);
        out.push_back(l);
    }
    return out;
}
inline std::vector<db::OrderTendersCompanion> soldTenders(int count)
{
    std::vector<db::OrderTendersCompanion> out;
    for (int i = 0; i < count; ++i) {
        db::OrderTendersCompanion t;
        t.method = i == 0 ? QStringLiteral("cash") : QStringLiteral("card");
        t.amount = 11.5 / count;
        t.status = QStringLiteral("approved");
        out.push_back(t);
    }
    return out;
}

// The lines and tenders a sale of this reference was sold with; none for a reference whose last
// group is not a sequence.
inline std::optional<std::pair<int, int>> soldShape(const QString& reference)
{
    bool ok = false;
    const qint64 n = reference.mid(reference.lastIndexOf(QLatin1Char('-')) + 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::make_pair(1 + int(n % 3), 1 + int(n % 2));
}

// A till's references made as the till makes them: the generator over its binding (location
// code, the backend's device id and the installation's own uuid) and the file it sells into, the
// tab counter seeded from the day's stored sequence when the selling screen opens, each sale the
// next tab's number or, when that is stored already, the next free one.
class TillReferences {
public:
    TillReferences(QString locationCode, QString deviceId, std::function<QDateTime()> now,
                   std::optional<QString> deviceUuid = std::nullopt)
        : m_generator(std::make_shared<pos::ReferenceNumberGenerator>(std::move(now), [locationCode, deviceId, deviceUuid] {
              return pos::TillIdentity{locationCode, deviceId, deviceUuid};
          }))
    {
    }
    TillReferences(const TillReferences&) = delete;
    TillReferences& operator=(const TillReferences&) = delete;

    // The selling screen opens over `database` (at start, and again after every restart).
    [[nodiscard]] bool open(db::AppDatabase& database)
    {
        m_stored = std::make_shared<pos::StoredReferenceSequence>(database, m_generator);
        const Result<qint64> last = QCoro::waitFor(m_stored->last());
        const auto code = QCoro::waitFor(database.run<qint64>([](db::Executor& ex) { return ex.fileCode(); }));
        if (!last || !code)
            return false;
        m_fileCode = *code;
        m_lastTab = std::max(m_lastTab, *last);
        return true;
    }
    // The next tab's reference, as the sale's finalisation takes it.
    [[nodiscard]] QCoro::Task<Result<pos::SaleReference>> take()
    {
        auto stored = m_stored;
        auto pending = stored->take(++m_lastTab);
        Result<pos::SaleReference> taken = co_await std::move(pending);
        if (taken)
            m_lastTab = std::max(m_lastTab, taken->sequence);
        co_return taken;
    }
    [[nodiscard]] QString prefix() const { return m_generator->prefix(m_fileCode); }

private:
    std::shared_ptr<pos::ReferenceNumberGenerator> m_generator;
    std::shared_ptr<pos::StoredReferenceSequence> m_stored;
    qint64 m_fileCode = 0;
    qint64 m_lastTab = 0;
};

// The till's next sale, of the shape its reference gives; a write refused because another sale
// took its reference meanwhile takes the next free one once, as the till's finalisation does.
inline QCoro::Task<Result<qint64>> sellNext(sync::PosOrderRepository& repo, TillReferences& till)
{
    Result<qint64> written = fail(Failure::local(QStringLiteral("not sold")));
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto taking = till.take();
        const Result<pos::SaleReference> reference = co_await std::move(taking);
        if (!reference)
            co_return fail(reference.error());
        const auto shape = soldShape(reference->text);
        auto writing = repo.createOrder(soldOrder(reference->text), soldLines(shape->first), soldTenders(shape->second));
        written = co_await std::move(writing);
        if (written || localFailureKind(written.error().exception.cause()) != LocalFailureKind::duplicate)
            break;
    }
    co_return written;
}

// Every order the backend holds has the lines and payments its sale had: the orders that do not.
inline QStringList ordersNotWhole(const QList<QJsonObject>& orders)
{
    QStringList bad;
    for (const auto& o : orders) {
        const QString ref = o.value(QLatin1String("reference_number")).toString();
        const auto shape = soldShape(ref);
        const int lines = int(o.value(QLatin1String("order_items")).toArray().size());
        const int payments = int(o.value(QLatin1String("payments")).toArray().size());
        if (!shape || shape->first != lines || shape->second != payments)
            bad << QStringLiteral("%1: %2 lines, %3 payments").arg(ref).arg(lines).arg(payments);
    }
    return bad;
}

// The references that stand more than once in `references`.
inline QStringList repeated(const QStringList& references)
{
    QHash<QString, int> seen;
    for (const auto& r : references)
        ++seen[r];
    QStringList out;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > 1)
            out << it.key();
    return out;
}

} // namespace tavrin::testing
