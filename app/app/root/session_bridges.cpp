/*
 * Connects the router and the 401 handling to the sign-in, session and administrator blocs.
 * Questions are answered from the blocs' current state with nothing cached here, while requests
 * are sent to them as events. The router is told to look again whenever the sign-in state or the
 * session view changes.
 */
#include "app/root/session_bridges.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"

namespace tavrin {

using session::AppSessionStatus;

BlocRouterSession::BlocRouterSession(std::shared_ptr<authenticate::AuthBloc> auth,
                                     std::shared_ptr<session::AppSessionBloc> appSession,
                                     std::shared_ptr<SessionViewSource> view, QObject* parent)
    : RouterSession(parent), m_auth(std::move(auth)), m_session(std::move(appSession)), m_view(std::move(view))
{
    // On the session side the refresh comes from the view source, not from the session bloc's own
    // signal.
    connect(m_auth.get(), &BlocBase::stateChanged, this, &RouterSession::changed);
    connect(m_view.get(), &SessionViewSource::changed, this, &RouterSession::changed);
}

AuthStatus BlocRouterSession::authStatus() const
{
    return m_auth->state().accessState.status;
}

RedirectSessionStatus BlocRouterSession::sessionStatus() const
{
    // There is no default case, so a compiler can warn about a newly added status. A value outside
    // the enum counts as bootstrapping.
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

std::optional<SessionView> BlocRouterSession::snapshot() const { return m_view->snapshot(); }

void BlocRouterSession::choosePersonalMode()
{
    const auto& s = m_session->state().snapshot();
    // Without a snapshot or an active tenant there is nothing to choose for, and no event is sent.
    if (!s || !s->activeTenant)
        return;
    // Handled after the redirect that asked for it, never inside its evaluation.
    QMetaObject::invokeMethod(
        this,
        [session = m_session, tenant = *s->activeTenant] {
            // Session and tenant are copies, so the event names the tenant that was active at the
            // request, even if that changes before the queue runs. The call is dropped if this
            // object is destroyed first.
            session->add(session::AppSessionEvent::ChoosePersonalMode{tenant, false});
        },
        Qt::QueuedConnection);
}

BlocSessionActions::BlocSessionActions(std::shared_ptr<authenticate::AuthBloc> auth,
                                       std::shared_ptr<admin::AdminSessionBloc> admin,
                                       std::shared_ptr<session::AppSessionBloc> appSession)
    : m_auth(std::move(auth)), m_admin(std::move(admin)), m_session(std::move(appSession))
{
}

void BlocSessionActions::logoutExpired() { m_auth->add(authenticate::AuthEvent::LogoutRequest{true}); }
void BlocSessionActions::endAdminSession()
{
    // The administrator bloc may be null, and then there is nothing to end. The other two are used
    // unchecked and must be given.
    if (m_admin)
        m_admin->add(admin::AdminSessionEvent::EndRequested{});
}
void BlocSessionActions::downgradeToPersonalMode()
{
    m_session->add(session::AppSessionEvent::DowngradeToPersonalMode{});
}
void BlocSessionActions::unbindDevice() { m_session->add(session::AppSessionEvent::UnbindDevice{}); }

} // namespace tavrin
