/*
 * Runs administrator mode as a small state machine: a login request moves to authenticating, then
 * to active with a token or to failed with the error. Ending the mode and acknowledging a failure
 * both return to idle. The bloc also watches the app session and ends an active mode once the
 * snapshot is gone. The free functions at the end decide who needs the credentials modal and
 * prepare its input.
 */
#include "features/admin/view/state/admin_session_bloc.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::admin {

using authenticate::detectIdentifierType;
using session::escapedFailure;
using session::share;
namespace text = session::text;

QString AdminSessionEvent::LoginRequested::toString() const
{
    return QStringLiteral("AdminSessionEvent.loginRequested(creds: %1)").arg(text::of(creds));
}

QString AdminSessionState::toString() const
{
    switch (m_kind) {
    case Kind::idle:
        return QStringLiteral("AdminSessionState.idle()");
    case Kind::authenticating:
        return QStringLiteral("AdminSessionState.authenticating()");
    case Kind::active:
        return QStringLiteral("AdminSessionState.active()");
    case Kind::failed:
        return QStringLiteral("AdminSessionState.failed(failure: %1)").arg(text::of(m_failure));
    }
    return {};
}

AdminSessionBloc::AdminSessionBloc(std::shared_ptr<AdminUseCase> useCase, std::shared_ptr<SessionPort> session,
                                   QObject* parent)
    : Bloc(AdminSessionState::idle(), QStringLiteral("AdminSessionBloc"), parent), m_useCase(std::move(useCase)),
      m_session(std::move(session))
{
    on<AdminSessionEvent::LoginRequested>(
        [this](const AdminSessionEvent::LoginRequested& e, Emitter emit) -> QCoro::Task<> {
            const LoginParams creds = e.creds ? *e.creds : LoginParams{};
            // The credentials and the use case are held in the coroutine's own frame, so the
            // awaited call relies neither on the event reference nor on the bloc's member.
            auto useCase = m_useCase;
            emit(AdminSessionState::authenticating());
            auto result = co_await (*useCase)(creds);
            if (result)
                emit(AdminSessionState::active(result->token));
            else
                emit(AdminSessionState::failed(share(result.error())));
        });
    auto end = [](const auto&, Emitter emit) { emit(AdminSessionState::idle()); };
    on<AdminSessionEvent::EndRequested>(end);
    on<AdminSessionEvent::FailureAcknowledged>(end);

    // A sign-out or unbinding that clears the session ends administrator mode.
    m_appSessionSub = m_session->watchSession(this, [this] {
        if (!m_session->snapshot() && state().isActive())
            add(AdminSessionEvent::EndRequested{});
    });
}

std::optional<AdminSessionState> AdminSessionBloc::stateForError(const QString& error) const
{
    return AdminSessionState::failed(escapedFailure(error));
}

AdminSessionBloc::~AdminSessionBloc() { closeAdmin(); }

void AdminSessionBloc::closeAdmin()
{
    // The watch callback uses this bloc, so it is cut off before closing and cannot add an event
    // to a closing bloc.
    QObject::disconnect(m_appSessionSub);
    close();
}

// A null snapshot is allowed and leaves active administrator mode as the one way in.
AdminEntry adminEntryDecision(const AdminSessionState& admin, const AppSessionSnapshot* snapshot)
{
    if (admin.isActive() || (snapshot && AppSessionSnapshotExt(*snapshot).isAdminBySession()))
        return AdminEntry::openPanel;
    return AdminEntry::askCredentials;
}

LoginParams adminLoginParams(const QString& identifier, const QString& password)
{
    const QString id = identifier.trimmed();
    return {id, detectIdentifierType(id), password};
}

bool adminCanSubmit(const QString& identifier, const QString& password)
{
    return !identifier.isEmpty() && !password.isEmpty(); // as typed: blanks count
}

} // namespace tavrin::admin
