#include "features/sync/data/sync_remote_data_source.h"

#include "core/networking/dio_delegate.h"

#include <QJsonDocument>
#include <QUrl>

namespace tavrin::sync {

QString SyncRemoteDataSource::buildQuery(const QString& path, const QList<std::pair<QString, QString>>& params)
{
    if (params.isEmpty())
        return path;
    QStringList parts;
    for (const auto& [key, value] : params)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    return path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

QCoro::Task<SyncResult<QJsonObject>> SyncRemoteDataSource::pushOperation(std::optional<QString> accessToken,
                                                                         QString idempotencyKey, QJsonObject data,
                                                                         QString query)
{
    net::RequestOptions options;
    options.body = QJsonObject{{QStringLiteral("method"), QStringLiteral("post")},
                               {QStringLiteral("query"), query},
                               {QStringLiteral("data"), data}};
    options.headers.insert(QByteArrayLiteral("Idempotency-Key"), idempotencyKey.toUtf8());
    if (accessToken) {
        options.usePAT = true;
        options.accessToken = accessToken;
    } else {
        options.useLocationToken = true;
    }
    const auto answer = co_await m_api->postRequest<QJsonValue>(net::ApiRoute::posSyncPush, std::move(options));
    if (!answer)
        co_return syncError(answer.error().toString());
    if (!answer->isObject())
        co_return syncError(QStringLiteral("The push answer is not a JSON object"));
    co_return answer->toObject();
}

QCoro::Task<SyncResult<QJsonValue>> SyncRemoteDataSource::pull(QString query)
{
    net::RequestOptions options;
    options.body = QJsonObject{{QStringLiteral("method"), QStringLiteral("get")}, {QStringLiteral("query"), query}};
    options.useLocationToken = true;
    const auto answer = co_await m_api->postRequest<QJsonValue>(net::ApiRoute::posSyncPull, std::move(options));
    if (!answer)
        co_return syncError(answer.error().toString());
    co_return *answer;
}

QCoro::Task<SyncResult<QJsonObject>> SyncRemoteDataSource::fetchChanges(std::optional<QString> lastSyncId)
{
    QList<std::pair<QString, QString>> params;
    params.append({QStringLiteral("limit"), QStringLiteral("1000")});
    if (lastSyncId)
        params.append({QStringLiteral("last_sync_id"), *lastSyncId});
    const auto body = co_await pull(buildQuery(QStringLiteral("/sync"), params));
    if (!body)
        co_return syncError(body.error());
    if (!body->isObject())
        co_return QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("items"), QJsonArray()},
                                                                   {QStringLiteral("customers"), QJsonArray()},
                                                                   {QStringLiteral("pos"), QJsonArray()}}},
                              {QStringLiteral("has_more"), false},
                              {QStringLiteral("last_sync_id"), QJsonValue()}};
    co_return body->toObject();
}

QCoro::Task<SyncResult<QJsonObject>> SyncRemoteDataSource::fetchBootstrapBatch(std::optional<QString> cursor, int pageSize,
                                                                               QString path,
                                                                               std::optional<QStringList> syncTables)
{
    QList<std::pair<QString, QString>> params;
    params.append({QStringLiteral("per_page"), QString::number(pageSize)});
    if (cursor)
        params.append({QStringLiteral("cursor"), *cursor});
    if (syncTables)
        params.append({QStringLiteral("sync-tables"),
                       QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(*syncTables)).toJson(QJsonDocument::Compact))});
    const auto body = co_await pull(buildQuery(path, params));
    if (!body)
        co_return syncError(body.error());
    if (!body->isObject())
        co_return syncError(QStringLiteral("The bootstrap page is not a JSON object"));
    co_return body->toObject();
}

QCoro::Task<SyncResult<QJsonArray>> SyncRemoteDataSource::searchCustomers(QString text)
{
    QList<std::pair<QString, QString>> params;
    params.append({QStringLiteral("search"), text});
    params.append({QStringLiteral("per_page"), QStringLiteral("100")});
    const auto body = co_await pull(buildQuery(QStringLiteral("/customers"), params));
    if (!body)
        co_return syncError(body.error());
    const QJsonValue data = body->toObject().value(QLatin1String("data"));
    if (data.isArray())
        co_return data.toArray();
    if (data.isObject())
        co_return data.toObject().value(QLatin1String("customers")).toArray();
    co_return QJsonArray();
}

} // namespace tavrin::sync
