/*
 * Turns sync calls into gateway requests and reduces the answers to a JSON object or array. The
 * logical path and its parameters travel as the query text inside the request body, so buildQuery
 * never shapes the HTTP address itself. Reads go through pull, while pushOperation sends on its
 * own because it also chooses the token and adds a header. A remote failure is handed on as it
 * came. An answer of the wrong shape is judged per method: an error for a push or a bootstrap
 * page, an empty page for the feed, an empty list for the customer search.
 */
#include "features/sync/data/sync_remote_data_source.h"

#include "core/networking/dio_delegate.h"
#include "core/networking/gateway_envelope.h"

#include <QJsonDocument>
#include <QUrl>

namespace tavrin::sync {

namespace {

// Gives one line of JSON, so the names "items" and "pos" become ["items","pos"]; the brackets and
// quotes are percent-encoded later, by buildQuery.
QString compactList(const QStringList& list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

QJsonObject emptyFeedPage()
{
    QJsonObject lists;
    for (const char* key : {"items", "customers", "pos"})
        lists.insert(QLatin1String(key), QJsonArray());
    // The page has the outer keys of a feed answer: has_more false announces no further page, and
    // the null last_sync_id carries no new position.
    QJsonObject page;
    page.insert(QStringLiteral("data"), lists);
    page.insert(QStringLiteral("has_more"), false);
    page.insert(QStringLiteral("last_sync_id"), QJsonValue());
    return page;
}

} // namespace

// The path must not hold a "?" yet, since one is added whenever there are parameters. Encoding
// keeps separators inside a value apart from the real ones: search = "a&b" on "/customers" gives
// "/customers?search=a%26b".
QString SyncRemoteDataSource::buildQuery(const QString& path, const QList<std::pair<QString, QString>>& params)
{
    if (params.isEmpty())
        return path;
    QStringList parts;
    for (const auto& [key, value] : params)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    return path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

QCoro::Task<Result<QJsonObject>> SyncRemoteDataSource::pushOperation(std::optional<QString> accessToken,
                                                                         QString idempotencyKey, QJsonObject data,
                                                                         QString query)
{
    net::RequestOptions options;
    options.body = net::gatewayEnvelope(net::GatewayMethod::post, query, data);
    // The key comes from the caller and is sent unchanged, so a repeat of the same operation has
    // to pass the same key to be recognisable as one.
    options.headers.insert(QByteArrayLiteral("Idempotency-Key"), idempotencyKey.toUtf8());
    // Exactly one kind of token is requested. Presence decides, not content: an empty text still
    // selects the personal token.
    if (accessToken) {
        options.usePAT = true;
        options.accessToken = accessToken;
    } else {
        options.useLocationToken = true;
    }
    const auto answer = co_await m_api->postRequest<QJsonValue>(net::ApiRoute::posSyncPush, std::move(options));
    if (!answer)
        co_return fail(answer.error());
    if (!answer->isObject())
        co_return syncError(QStringLiteral("The push answer is not a JSON object"));
    co_return answer->toObject();
}

// The "get" stands in the envelope, and the location token is used for every read. The JSON comes
// back unchecked, so each caller tests its shape.
QCoro::Task<Result<QJsonValue>> SyncRemoteDataSource::pull(QString query)
{
    net::RequestOptions options;
    options.body = net::gatewayEnvelope(net::GatewayMethod::get, query);
    options.useLocationToken = true;
    co_return co_await m_api->postRequest<QJsonValue>(net::ApiRoute::posSyncPull, std::move(options));
}

QCoro::Task<Result<QJsonObject>> SyncRemoteDataSource::fetchChanges(std::optional<QString> lastSyncId)
{
    QList<std::pair<QString, QString>> params;
    params.append(std::make_pair(QStringLiteral("limit"), QStringLiteral("1000")));
    // Without an id the parameter is left out rather than sent empty.
    if (lastSyncId)
        params.append(std::make_pair(QStringLiteral("last_sync_id"), *lastSyncId));
    const auto body = co_await pull(buildQuery(QStringLiteral("/sync"), params));
    if (!body)
        co_return fail(body.error());
    if (!body->isObject())
        co_return emptyFeedPage();
    co_return body->toObject();
}

QCoro::Task<Result<QJsonObject>> SyncRemoteDataSource::fetchBootstrapBatch(std::optional<QString> cursor, int pageSize,
                                                                               QString path,
                                                                               std::optional<QStringList> syncTables)
{
    QList<std::pair<QString, QString>> params;
    params.append(std::make_pair(QStringLiteral("per_page"), QString::number(pageSize)));
    if (cursor)
        params.append(std::make_pair(QStringLiteral("cursor"), *cursor));
    // An absent list sends no parameter, but a present empty list is sent as "[]".
    if (syncTables)
        params.append(std::make_pair(QStringLiteral("sync-tables"), compactList(*syncTables)));
    const auto body = co_await pull(buildQuery(path, params));
    if (!body)
        co_return fail(body.error());
    if (!body->isObject())
        co_return syncError(QStringLiteral("The bootstrap page is not a JSON object"));
    co_return body->toObject();
}

QCoro::Task<Result<QJsonArray>> SyncRemoteDataSource::searchCustomers(QString text)
{
    QList<std::pair<QString, QString>> params;
    params.append(std::make_pair(QStringLiteral("search"), text));
    // One page is requested and no cursor is followed, so matches beyond that page are not
    // fetched.
    params.append(std::make_pair(QStringLiteral("per_page"), QStringLiteral("100")));
    const auto body = co_await pull(buildQuery(QStringLiteral("/customers"), params));
    if (!body)
        co_return fail(body.error());
    // Two shapes are accepted: the list directly under "data", or under "data" and then
    // "customers". A missing key or another kind falls through to an empty list, so a caller can't
    // tell it from no match.
    const QJsonValue data = body->toObject().value(QLatin1String("data"));
    if (data.isArray())
        co_return data.toArray();
    if (data.isObject())
        co_return data.toObject().value(QLatin1String("customers")).toArray();
    co_return QJsonArray();
}

} // namespace tavrin::sync
