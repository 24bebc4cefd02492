/*
 * Turns notification operations into requests on the shared DioDelegate, each carrying the user
 * token set by userCall. A method fills in RequestOptions, creates the task as a named local and
 * awaits it. Answering a notification, marking one as read and marking all as read share the
 * markAsRead route; they differ in the address and body placed in the options.
 */
#include "features/notifications/data/datasources/notification_data_source.h"

#include "core/networking/dio_delegate.h"

#include "core/utils/json_reader.h"

#include <QJsonArray>

namespace tavrin::notifications {

using net::ApiRoute;

// "list?page=2" with "?size=10" gives "list?page=2&size=10", while "list" gives "list?size=10". An
// empty query still leaves the separator at the end.
QString nextPageAddress(const QString& nextPageUrl, const QString& query)
{
    const QString q = query.startsWith(QLatin1Char('?')) ? query.mid(1) : query;
    return nextPageUrl + (nextPageUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + q;
}

namespace {

// Recurses until it reaches plain values, extending the key on the way. {"a":{"b":1}} becomes
// a[b]=1, and tags with ["x","y"] becomes tags=x and tags=y. An index counts all elements, so
// items with ["x",{"id":5}] gives items=x and items[1][id]=5. An empty object or array adds no
// field.
void addFields(net::MultipartBody& form, const QString& key, const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject map = value.toObject();
        for (auto it = map.begin(); it != map.end(); ++it)
            addFields(form, key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    } else if (value.isArray()) {
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonValue element = list.at(i);
            const bool nested = element.isObject() || element.isArray();
            addFields(form, nested ? key + QLatin1Char('[') + QString::number(i) + QLatin1Char(']') : key, element);
        }
    } else {
        form.fields.append({key, json::anyText(value)});
    }
}

net::Decoder<NotificationResponseEntity> pageDecoder()
{
    return [](const QJsonValue& v) { return notificationResponseFromMap(v); };
}

} // namespace

// Notifications are the signed-in user's own: at a shared till the location's token would not
// tell its users apart.
net::RequestOptions userCall()
{
    net::RequestOptions o;
    o.useUserToken = true;
    return o;
}

net::MultipartBody multipartOf(const SendNotificationResponseParams& params)
{
    net::MultipartBody form;
    for (auto it = params.body.begin(); it != params.body.end(); ++it)
        addFields(form, it.key(), it.value());
    // Several parts under one key become separate entries that repeat the key.
    for (const auto& [key, parts] : params.files)
        for (const NotificationFilePart& part : parts)
            form.files.append(net::MultipartFile{key, part.fileName, part.contentType, part.data});
    return form;
}

QCoro::Task<Result<NotificationResponseEntity>> NotificationDataSourceImpl::getNotifications(NotificationPageParams params)
{
    net::RequestOptions o = userCall();
    // A further page is a GET with the query in its address and no body; a first page is a POST
    // with the pagination as JSON. The method chosen below has to follow this same condition.
    if (params.nextPageUrl)
        o.url = nextPageAddress(*params.nextPageUrl, params.pagination.query);
    else
        o.body = params.pagination.toJson();
    // Named before co_await: g++ 12 mishandles a temporary std::function inside the expression.
    const net::HttpMethod method = params.nextPageUrl ? net::HttpMethod::get : net::HttpMethod::post;
    auto task = m_api->send<NotificationResponseEntity>(method, ApiRoute::getNotifications, std::move(o), pageDecoder());
    co_return co_await std::move(task);
}

QCoro::Task<Result<UserFileRespModel>> NotificationDataSourceImpl::getUserFile(QString notificationId)
{
    net::RequestOptions o = userCall();
    o.body = QJsonObject{{QStringLiteral("notification_id"), notificationId}};
    auto task = m_api->postRequest<UserFileRespModel>(ApiRoute::get_uploaded_files_urls, std::move(o));
    co_return co_await std::move(task);
}

QCoro::Task<Result<ApiResponse>> NotificationDataSourceImpl::sendResponse(SendNotificationResponseParams params)
{
    net::RequestOptions o = userCall();
    // Only an answer goes to the address given in params; marking as read leaves the address unset
    // and relies on the route.
    if (!params.toMarkAsRead)
        o.url = params.url;
    // JSON keeps the nesting and value types of the body, whereas the multipart form flattens it
    // to text fields, so the form is used only when there are files to carry.
    if (params.hasFiles())
        o.body = multipartOf(params);
    else
        o.body = params.body;
    auto task = m_api->postRequest<ApiResponse>(ApiRoute::markAsRead, std::move(o));
    co_return co_await std::move(task);
}

QCoro::Task<Result<ApiResponse>> NotificationDataSourceImpl::markAllAsRead()
{
    // No route names a mark-all endpoint: the tenant's base address, as the backend expects.
    net::RequestOptions o = userCall();
    o.url = QString();
    auto task = m_api->postRequest<ApiResponse>(ApiRoute::markAsRead, std::move(o));
    co_return co_await std::move(task);
}

} // namespace tavrin::notifications
