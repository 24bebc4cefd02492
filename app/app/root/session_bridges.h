#pragma once

#include "app/root/auth_session_effects.h"
#include "core/routing/router_session.h"

#include <memory>

namespace tavrin {

namespace authenticate {
class AuthBloc;
} // namespace authenticate

namespace admin {
class AdminSessionBloc;
} // namespace admin

namespace session {
class AppSessionBloc;
} // namespace session

// The router's view of the sign-in and session containers: their current states, the session
// view, the personal-mode choice it sends, and one refresh per new state of either (sign-in first).
class BlocRouterSession final : public RouterSession {
    Q_OBJECT
public:
    BlocRouterSession(std::shared_ptr<authenticate::AuthBloc> auth, std::shared_ptr<session::AppSessionBloc> appSession,
                      std::shared_ptr<SessionViewSource> view, QObject* parent = nullptr);

    [[nodiscard]] AuthStatus authStatus() const override;
    [[nodiscard]] RedirectSessionStatus sessionStatus() const override;
    [[nodiscard]] std::optional<SessionView> snapshot() const override;
    void choosePersonalMode() override;

private:
    std::shared_ptr<authenticate::AuthBloc> m_auth;
    std::shared_ptr<session::AppSessionBloc> m_session;
    std::shared_ptr<SessionViewSource> m_view;
};

// The 401 policy's session events, sent to the root's containers.
class BlocSessionActions final : public SessionActions {
public:
    BlocSessionActions(std::shared_ptr<authenticate::AuthBloc> auth, std::shared_ptr<admin::AdminSessionBloc> admin,
                       std::shared_ptr<session::AppSessionBloc> appSession);
    void logoutExpired() override;
    void endAdminSession() override;
    void downgradeToPersonalMode() override;
    void unbindDevice() override;

private:
    std::shared_ptr<authenticate::AuthBloc> m_auth;
    std::shared_ptr<admin::AdminSessionBloc> m_admin;
    std::shared_ptr<session::AppSessionBloc> m_session;
};

} // namespace tavrin
