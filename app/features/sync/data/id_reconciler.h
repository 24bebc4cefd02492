#pragma once

#include "features/sync/domain/sync_types.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

namespace tavrin::db {
class AppDatabase;
}

namespace tavrin::sync {

// Re-keys a sale or customer made on the till to the backend's id: the server's copy replaces
// the local rows, the id map gets the pair and the outbox row goes, in one transaction.
class IdReconciler {
public:
    explicit IdReconciler(db::AppDatabase& db) : m_db(db) {}

    QCoro::Task<Result<qint64>> reconcileOrder(qint64 localId, qint64 outboxId, QJsonObject response);
    QCoro::Task<Result<qint64>> reconcileCustomer(qint64 localId, qint64 outboxId, QJsonObject response);

    static Result<qint64> extractId(const QJsonObject& response, const QString& entityType);
    // Absent or null: none; a number; a numeric text; anything else none. A non-numeric text fails.
    static Result<std::optional<double>> toDouble(const QJsonValue& v, const QString& key);

private:
    db::AppDatabase& m_db;
};

} // namespace tavrin::sync
