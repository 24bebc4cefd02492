#pragma once

#include "core/failures/rest_client_exception.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/dio_manager.h"

#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tavrin::net {

// Options of one request; every field at its default unless a caller says otherwise.
struct RequestOptions {
    RequestBody body;
    QJsonObject queryParams;
    QHash<QByteArray, QByteArray> headers;
    bool isCentral = false;
    bool useLocationToken = false;
    bool useUserToken = false;
    bool usePAT = false;
    std::optional<QString> accessToken;
    std::optional<QString> tenantOverride;
    bool injectLocationId = true;
};

// What `get` takes; a GET never asks for the location or user token explicitly.
struct GetOptions {
    QJsonObject queryParams;
    std::optional<QString> accessToken;
    std::optional<QString> tenantOverride;
    bool usePAT = false;
    bool injectLocationId = true;
};

// The error wrapping: an engine failure becomes the caller's RestClientException.
[[nodiscard]] RestClientException wrapDioException(const EngineFailure& failure);
// The warning line of a network-type failure, or none when the kind is not logged.
[[nodiscard]] std::optional<QString> networkFailureLogLine(const EngineFailure& failure);

// The application's one REST client. Every request gets its host, the tenant and the bound
// location, and goes through the interceptor; every engine failure is thrown as a
// RestClientException.
class RestClientDio {
public:
    RestClientDio(std::shared_ptr<DioManager> dio, std::shared_ptr<BaseUrlResolver> resolver, SessionProvider session);

    // Throws RestClientException for transport and backend failures, StateError when a tenant
    // request knows no tenant.
    QCoro::Task<RestResponse> sendRequest(QString method, QString url, RequestOptions options);
    QCoro::Task<RestResponse> get(QString url, GetOptions options = {});
    QCoro::Task<RestResponse> post(QString url, RequestOptions options = {});
    QCoro::Task<RestResponse> put(QString url, QJsonObject body);

    [[nodiscard]] DioManager& dio() { return *m_dio; }

private:
    std::shared_ptr<DioManager> m_dio;
    std::shared_ptr<BaseUrlResolver> m_resolver;
    SessionProvider m_session;
};

} // namespace tavrin::net
