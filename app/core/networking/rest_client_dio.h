#pragma once

#include "core/failures/failure.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/dio_manager.h"

#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tavrin::net {

// The one request type of the application: where it goes, which token it carries, what it
// sends. Every field is at its default unless a caller says otherwise.
struct RequestOptions {
    RequestBody body;
    QJsonObject queryParams;
    QHash<QByteArray, QByteArray> headers;
    bool isCentral = false;        // central host; neither "tenant" nor "location_id" added
    bool useLocationToken = false;
    bool useUserToken = false;
    bool usePAT = false;           // sends accessToken as the personal access token
    std::optional<QString> accessToken;
    std::optional<QString> tenantOverride;
    bool injectLocationId = true;
    std::optional<QString> url;    // a server-given address (a next page) instead of the route's path

    // A personal access token when one is given.
    [[nodiscard]] RequestOptions withPat(const std::optional<QString>& token) const;
};

// The error wrapping: an engine failure becomes the caller's RestClientException.
[[nodiscard]] RestClientException wrapDioException(const EngineFailure& failure);
// The warning line of a network-type failure, or none when the kind is not logged.
[[nodiscard]] std::optional<QString> networkFailureLogLine(const EngineFailure& failure);

// The application's one REST client. Every request gets its host, the tenant and the bound
// location, and goes through the interceptor; every engine failure becomes the Failure of its
// RestClientException (Failure::ofRemoteCall). Nothing is thrown to the caller.
class RestClientDio {
public:
    RestClientDio(std::shared_ptr<DioManager> dio, std::shared_ptr<BaseUrlResolver> resolver, SessionProvider session);

    // `url` is a path on the resolved host or a full URL on one of the backend's hosts. A tenant
    // request that knows no tenant fails as a client failure before anything is sent.
    QCoro::Task<Result<RestResponse>> sendRequest(QString method, QString url, RequestOptions options);

    [[nodiscard]] DioManager& dio() { return *m_dio; }

private:
    std::shared_ptr<DioManager> m_dio;
    std::shared_ptr<BaseUrlResolver> m_resolver;
    SessionProvider m_session;
};

} // namespace tavrin::net
