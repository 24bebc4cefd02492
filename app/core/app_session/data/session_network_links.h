#pragma once

#include "core/app_session/domain/session_rest_client.h"
#include "core/app_session/domain/session_token_link.h"
#include "core/networking/network_session.h"

#include <functional>
#include <memory>

namespace tavrin::net {
class RestClientDio;
class BearerTokens;
class DioManager;
} // namespace tavrin::net

namespace tavrin::session {

class AppSessionBloc;

// The session features' calls on the shared REST client. Route keys become paths through
// `routePath`; by default the sign-in routes come from the build-time configuration and the
// others from the API route table.
class RestClientSessionLink final : public SessionRestClient {
public:
    using RoutePath = std::function<QString(const QString& routeKey)>;
    explicit RestClientSessionLink(std::shared_ptr<net::RestClientDio> client, RoutePath routePath = defaultRoutePath());
    QCoro::Task<QJsonValue> get(SessionRequest request) override;
    QCoro::Task<QJsonValue> post(SessionRequest request) override;

    static RoutePath defaultRoutePath();

private:
    std::shared_ptr<net::RestClientDio> m_client;
    RoutePath m_routePath;
};

// The token holder of the REST client, as the session uses it.
class BearerTokenLink final : public SessionTokenLink {
public:
    BearerTokenLink(std::shared_ptr<net::BearerTokens> tokens, std::shared_ptr<net::DioManager> dio);
    QCoro::Task<> setUserToken(std::optional<QString> token) override;
    QCoro::Task<> setLocationToken(std::optional<QString> token) override;
    QCoro::Task<> hydrateTokensFromStorage() override;
    void setDeviceMode(DeviceMode mode) override;

private:
    std::shared_ptr<net::BearerTokens> m_tokens;
    std::shared_ptr<net::DioManager> m_dio;
};

// The one place the session's view is filled from the session container: what networking, the
// router and the kit read of the current snapshot, a signal per new state, and the unbind event.
class AppSessionViewSource final : public net::NetworkSession {
public:
    explicit AppSessionViewSource(std::shared_ptr<AppSessionBloc> session);
    [[nodiscard]] std::optional<SessionView> snapshot() const override;
    void unbindDevice() override;

private:
    std::shared_ptr<AppSessionBloc> m_session;
};

} // namespace tavrin::session
