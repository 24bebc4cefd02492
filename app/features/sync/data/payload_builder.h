#pragma once

#include "features/sync/domain/sync_types.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

namespace tavrin::db {
class AppDatabase;
class Executor;
struct OrderTender;
} // namespace tavrin::db

namespace tavrin::sync {

// The body of one outbox row, read from the local rows at send time.
class PayloadBuilder {
public:
    explicit PayloadBuilder(db::AppDatabase& db) : m_db(db) {}

    // "order" and "customer" give their payload (none when the row is gone); other types none.
    QCoro::Task<Result<std::optional<QJsonObject>>> build(QString entityId, QString type);

    static std::optional<QJsonObject> orderPayload(db::Executor& ex, qint64 orderId);
    static std::optional<QJsonObject> customerPayload(db::Executor& ex, qint64 customerId);
    // Never a full card number: "0000" for cash or anything unreadable.
    static QString extractLastFourDigits(const QString& method, const std::optional<QString>& receiptData);

private:
    db::AppDatabase& m_db;
};

} // namespace tavrin::sync
