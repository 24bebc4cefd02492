#pragma once

#include "core/auth/auth_session_guard.h"

#include <functional>
#include <memory>

namespace tavrin {

class Navigator;

namespace authenticate {
class AuthBloc;
} // namespace authenticate

namespace admin {
class AdminSessionBloc;
} // namespace admin

namespace session {
class AppSessionBloc;
} // namespace session

// What the 401 policy does to the session: the events it sends to the sign-in, administrator
// and session containers.
class SessionActions {
public:
    virtual ~SessionActions() = default;
    // AuthEvent.logoutRequest with isTokenExpired true.
    virtual void logoutExpired() = 0;
    // AdminSessionEvent.endRequested.
    virtual void endAdminSession() = 0;
    // AppSessionEvent.downgradeToPersonalMode.
    virtual void downgradeToPersonalMode() = 0;
    // AppSessionEvent.unbindDevice.
    virtual void unbindDevice() = 0;
};

// The 401 policy's effects on the running application: the session events, the error flash
// over the root navigator's window and the reports to error tracking.
class RootAuthGuardEffects final : public auth::AuthGuardEffects {
public:
    using Flash = std::function<void(const QString& text)>;
    using Report = std::function<void(const QString& message, Level level, const QJsonObject& context)>;

    RootAuthGuardEffects(std::shared_ptr<SessionActions> actions, Flash flash, Report report);

    void logoutRequest(bool isTokenExpired) override;
    void endAdminSession() override;
    void downgradeToPersonalMode() override;
    void unbindDevice() override;
    void showErrorFlash(const QString& text) override;
    void report(const QString& message, Level level, const QJsonObject& context) override;

    // The flash of the component kit, in the error status, over the root navigator.
    [[nodiscard]] static Flash kitFlash();
    // An event of the process-wide error-tracking client with the message, level and contexts.
    [[nodiscard]] static Report errorTrackingReport();

private:
    std::shared_ptr<SessionActions> m_actions;
    Flash m_flash;
    Report m_report;
};

// What the policy reads of the application at the moment a 401 arrives: the root navigator
// and its route, the sign-in, administrator and session containers, the active language.
// Absent containers read as idle and without a snapshot.
[[nodiscard]] auth::GuardContext guardContextFor(const Navigator* root, const authenticate::AuthBloc* auth,
                                                 const admin::AdminSessionBloc* admin,
                                                 const session::AppSessionBloc* appSession);

} // namespace tavrin
