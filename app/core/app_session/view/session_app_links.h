/*
 * Two adapters that let the router and the 401 policy work with the session containers without
 * including their headers. Both share ownership of the containers they are given and call them
 * without a null check, so each pointer must be set.
 */
#pragma once

#include "app/root/auth_session_effects.h"
#include "core/routing/router_session.h"

#include <memory>

namespace tavrin::session {

class AppSessionBloc;
class AuthBloc;
class AdminSessionBloc;

// The router's view of the sign-in and session containers.
class SessionRouterLink final : public RouterSession {
public:
    SessionRouterLink(std::shared_ptr<AuthBloc> auth, std::shared_ptr<AppSessionBloc> session);
    [[nodiscard]] RedirectAuthStatus authStatus() const override;
    [[nodiscard]] RedirectSessionStatus sessionStatus() const override;
    [[nodiscard]] std::optional<RedirectSnapshot> snapshot() const override;
    void choosePersonalMode() override;

private:
    std::shared_ptr<AuthBloc> m_auth;
    std::shared_ptr<AppSessionBloc> m_session;
};

// The events the 401 policy sends to the session containers.
class SessionActionsLink final : public SessionActions {
public:
    SessionActionsLink(std::shared_ptr<AuthBloc> auth, std::shared_ptr<AdminSessionBloc> admin,
                       std::shared_ptr<AppSessionBloc> session);
    // This and the three methods below return once their event is added; they report neither
    // completion nor failure.
    void logoutExpired() override;
    void endAdminSession() override;
    void downgradeToPersonalMode() override;
    void unbindDevice() override;

private:
    std::shared_ptr<AuthBloc> m_auth;
    std::shared_ptr<AdminSessionBloc> m_admin;
    std::shared_ptr<AppSessionBloc> m_session;
};

} // namespace tavrin::session
