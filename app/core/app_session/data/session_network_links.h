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
    [[nodiscard]] bool holdsUserToken() const override;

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
