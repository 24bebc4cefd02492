/*
 * Adapts the sign-in, admin and session containers to two narrow interfaces, one for the router
 * and one for the 401 policy. Queries go one way: each reads the container's current state and
 * maps it to the router's own redirect types, with nothing cached here. Commands go the other way:
 * each becomes an event added to a container, and its outcome shows up later as a state change.
 */
#include "core/app_session/view/session_app_links.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"

namespace tavrin::session {

SessionRouterLink::SessionRouterLink(std::shared_ptr<AuthBloc> auth, std::shared_ptr<AppSessionBloc> session)
    : m_auth(std::move(auth)), m_session(std::move(session))
{
    // The sign-in container first, then the session, as the router listens to them.
    QObject::connect(m_auth.get(), &BlocBase::stateChanged, this, &RouterSession::changed);
    QObject::connect(m_session.get(), &BlocBase::stateChanged, this, &RouterSession::changed);
}

RedirectAuthStatus SessionRouterLink::authStatus() const
{
    switch (m_auth->state().accessState.status) {
    case AuthStatus::unknown:
        return RedirectAuthStatus::unknown;
    case AuthStatus::authenticated:
        return RedirectAuthStatus::authenticated;
    case AuthStatus::guest:
        return RedirectAuthStatus::guest;
    case AuthStatus::admin:
        return RedirectAuthStatus::admin;
    }
    // Reached only by a value outside the enumerators; it counts as not yet decided.
    return RedirectAuthStatus::unknown;
}

RedirectSessionStatus SessionRouterLink::sessionStatus() const
{
    switch (m_session->state().status()) {
    case AppSessionStatus::bootstrapping:
        return RedirectSessionStatus::bootstrapping;
    case AppSessionStatus::processing:
        return RedirectSessionStatus::processing;
    case AppSessionStatus::idle:
        return RedirectSessionStatus::idle;
    case AppSessionStatus::error:
        return RedirectSessionStatus::error;
    }
    return RedirectSessionStatus::bootstrapping;
}

std::optional<RedirectSnapshot> SessionRouterLink::snapshot() const
{
    const SnapshotPtr s = m_session->snapshot();
    if (!s)
        return std::nullopt;
    RedirectSnapshot r;
    // Bound means any mode but unClaimed, so a computer in personal mode counts as bound too, not
    // just one tied to a location.
    r.bound = s->deviceMode != DeviceMode::unClaimed;
    r.hasCompletedInitialSetup = s->hasCompletedInitialSetup;
    r.shouldShowModeChoiceAfterDeactivation = s->shouldShowModeChoiceAfterDeactivation;
    r.canChangeDeviceLocation = AppSessionSnapshotExt(*s).canChangeDeviceLocation();
    r.hasActiveTenant = s->activeTenant.has_value();
    return r;
}

// Does nothing without a snapshot or an active tenant, since the event has to carry a tenant. The
// tenant is copied into the event, so a later snapshot change does not affect it.
void SessionRouterLink::choosePersonalMode()
{
    const SnapshotPtr s = m_session->snapshot();
    if (s && s->activeTenant)
        m_session->add(AppSessionEvent::ChoosePersonalMode{*s->activeTenant, false});
}

SessionActionsLink::SessionActionsLink(std::shared_ptr<AuthBloc> auth, std::shared_ptr<AdminSessionBloc> admin,
                                       std::shared_ptr<AppSessionBloc> session)
    : m_auth(std::move(auth)), m_admin(std::move(admin)), m_session(std::move(session))
{
}

void SessionActionsLink::logoutExpired() { m_auth->add(AuthEvent::LogoutRequest{true}); }
void SessionActionsLink::endAdminSession() { m_admin->add(AdminSessionEvent::EndRequested{}); }
void SessionActionsLink::downgradeToPersonalMode() { m_session->add(AppSessionEvent::DowngradeToPersonalMode{}); }
void SessionActionsLink::unbindDevice() { m_session->add(AppSessionEvent::UnbindDevice{}); }

} // namespace tavrin::session
