#pragma once

#include "core/networking/rest_client_dio.h"

#include <QJsonObject>
#include <functional>
#include <stdexcept>

namespace tavrin::net {

// A response the caller's model could not be made from. Not a transport failure:
// repositories report it as a wrong-response-type failure.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const QString& message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};

template <class T>
using FromMap = std::function<std::optional<T>(const QJsonObject&, QString* error)>;

struct PostRequestOptions {
    std::optional<QString> accessToken;
    std::optional<QJsonObject> body;
    bool injectLocationId = true;
    bool isCentral = false;
    std::optional<QString> tenantOverride;
    bool useLocationToken = false;
    bool usePAT = false;
    bool useUserToken = false;
};

namespace detail {
template <class T>
T decodeMap(const RestResponse& response, const FromMap<T>& fromMap)
{
    if (!response.body.isObject())
        throw DecodeError(QStringLiteral("expected a JSON object from %1").arg(response.url.path()));
    QString error;
    auto model = fromMap(response.body.toObject(), &error);
    if (!model)
        throw DecodeError(error.isEmpty() ? QStringLiteral("undecodable response") : error);
    return std::move(*model);
}
} // namespace detail

// Typed requests of the remote data sources: the response body must be a JSON object, and
// the caller's decoder makes the model of it.
namespace DioDelegate {

template <class T>
QCoro::Task<T> postRequest(RestClientDio& client, QString path, FromMap<T> fromMap, PostRequestOptions o = {})
{
    RequestOptions ro;
    ro.body = o.body.value_or(QJsonObject());
    ro.accessToken = o.accessToken;
    ro.injectLocationId = o.injectLocationId;
    ro.isCentral = o.isCentral;
    ro.tenantOverride = o.tenantOverride;
    ro.useLocationToken = o.useLocationToken;
    ro.usePAT = o.usePAT;
    ro.useUserToken = o.useUserToken;
    const RestResponse r = co_await client.post(std::move(path), std::move(ro));
    co_return detail::decodeMap<T>(r, fromMap);
}

template <class T>
QCoro::Task<T> getRequest(RestClientDio& client, QString path, FromMap<T> fromMap, GetOptions o = {})
{
    const RestResponse r = co_await client.get(std::move(path), std::move(o));
    co_return detail::decodeMap<T>(r, fromMap);
}

} // namespace DioDelegate

template <class T>
QCoro::Task<T> putRequest(RestClientDio& client, QString url, QJsonObject body, FromMap<T> fromMap)
{
    const RestResponse r = co_await client.put(std::move(url), std::move(body));
    co_return detail::decodeMap<T>(r, fromMap);
}

} // namespace tavrin::net
