#pragma once

#include "core/networking/network_config.h"
#include "core/app_session/domain/session_rest_client.h"
#include "core/app_session/domain/session_token_link.h"
#include "core/networking/rest_client_dio.h"
#include "core/networking/network_session.h"

#include <memory>

namespace tavrin {

class ServiceLocator;

namespace net {
class BearerTokens;
class DioManager;
} // namespace net

namespace session {
class AppSessionBloc;
}

namespace composition {

// The networking layer's configuration from the build-time values; the host map keeps only
// loopback targets.
[[nodiscard]] net::NetworkConfig networkConfigFromEnv();

// The session as networking reads it, over the app-session container.
class AppSessionNetworkSession final : public net::NetworkSession {
    Q_OBJECT
public:
    explicit AppSessionNetworkSession(std::shared_ptr<session::AppSessionBloc> bloc, QObject* parent = nullptr);
    [[nodiscard]] std::optional<net::NetworkSessionView> snapshot() const override;
    void unbindDevice() override;

private:
    std::shared_ptr<session::AppSessionBloc> m_bloc;
};

// The session's hold on the bearer tokens: memory and secure store through the REST client's
// token holder, and the device mode the interceptor chooses tokens by.
class BearerTokenLink final : public session::SessionTokenLink {
public:
    BearerTokenLink(std::shared_ptr<net::BearerTokens> tokens, std::shared_ptr<net::DioManager> dio);
    QCoro::Task<> setUserToken(std::optional<QString> token) override;
    QCoro::Task<> setLocationToken(std::optional<QString> token) override;
    QCoro::Task<> hydrateTokensFromStorage() override;
    void setDeviceMode(session::DeviceMode mode) override;

private:
    std::shared_ptr<net::BearerTokens> m_tokens;
    std::shared_ptr<net::DioManager> m_dio;
};

// The session features' calls on the shared REST client: a route key names its path in the
// API route table, else in the build-time configuration.
class SessionRestClientAdapter final : public session::SessionRestClient {
public:
    explicit SessionRestClientAdapter(std::shared_ptr<net::RestClientDio> rest) : m_rest(std::move(rest)) {}
    QCoro::Task<QJsonValue> get(session::SessionRequest request) override;
    QCoro::Task<QJsonValue> post(session::SessionRequest request) override;

    [[nodiscard]] static QString pathOf(const session::SessionRequest& request);
    [[nodiscard]] static net::RequestOptions optionsOf(const session::SessionRequest& request);

private:
    std::shared_ptr<net::RestClientDio> m_rest;
};

// The REST client's rows: its network engine, the interceptor, the base-URL resolver (153)
// and the client (139), and the bearer tokens the session sets. Requests read the session from the locator's session container when
// the application has one.
void registerNetworking(ServiceLocator& sl);

// The REST route paths by key from the build-time route file; registerNetworking installs them.
[[nodiscard]] QHash<QString, QString> configuredApiRoutes();

} // namespace composition
} // namespace tavrin
