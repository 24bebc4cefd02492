#pragma once

#include "core/failures/failure.h"
#include "features/sync/domain/sync_types.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavrin::net {
class DioDelegate;
}

namespace tavrin::sync {

// The sync gateway: every request is a POST of {"method", "query"[, "data"]} to the push or the
// pull endpoint. Keeps no state, never retries, interprets no error.
class SyncRemoteDataSource {
public:
    explicit SyncRemoteDataSource(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}

    // A push with the given personal access token; none (no till session open) sends the location token.
    QCoro::Task<Result<QJsonObject>> pushOperation(std::optional<QString> accessToken, QString idempotencyKey,
                                                       QJsonObject data, QString query);
    // One page of the change feed; a body that is not an object reads as an empty last page.
    QCoro::Task<Result<QJsonObject>> fetchChanges(std::optional<QString> lastSyncId);
    QCoro::Task<Result<QJsonObject>> fetchBootstrapBatch(std::optional<QString> cursor, int pageSize, QString path,
                                                             std::optional<QStringList> syncTables);
    QCoro::Task<Result<QJsonArray>> searchCustomers(QString text);

    // The path, "?" and the parameters in order, each key and value percent-encoded (RFC 3986).
    static QString buildQuery(const QString& path, const QList<std::pair<QString, QString>>& params);

private:
    QCoro::Task<Result<QJsonValue>> pull(QString query);

    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::sync
