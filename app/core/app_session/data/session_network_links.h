#pragma once

#include "core/app_session/domain/session_token_link.h"
#include "core/networking/network_session.h"

#include <memory>

namespace tavrin::net {
class BearerTokens;
class DioManager;
} // namespace tavrin::net

namespace tavrin::session {

class AppSessionBloc;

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

// What networking reads of the session: the ids and device mode of the current snapshot, the
// state signal, and the unbind event.
class AppSessionNetworkView final : public net::NetworkSession {
public:
    explicit AppSessionNetworkView(std::shared_ptr<AppSessionBloc> session);
    [[nodiscard]] std::optional<net::NetworkSessionView> snapshot() const override;
    void unbindDevice() override;

private:
    std::shared_ptr<AppSessionBloc> m_session;
};

[[nodiscard]] net::DeviceMode toNetworkMode(DeviceMode mode);

} // namespace tavrin::session
