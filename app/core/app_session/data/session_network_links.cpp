/*
 * Connects the session code to the networking layer and to views. Token operations go to the token
 * holder, whose failures become StorageError; device mode and the user-token check go to the
 * network manager. The view source relays bloc changes and derives a view from the current
 * snapshot on request.
 */
#include "core/app_session/data/session_network_links.h"

#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/networking/bearer_tokens.h"

namespace tavrin::session {

BearerTokenLink::BearerTokenLink(std::shared_ptr<net::BearerTokens> tokens, std::shared_ptr<net::DioManager> dio)
    : m_tokens(std::move(tokens)), m_dio(std::move(dio))
{
}

// The task completes only once the token holder has answered, so a caller that awaits it learns of
// a failed store through the exception.
QCoro::Task<> BearerTokenLink::setUserToken(std::optional<QString> token)
{
    const auto r = co_await m_tokens->setUserToken(std::move(token));
    if (!r)
        throw StorageError(QStringLiteral("secure store: ") + r.error());
}

QCoro::Task<> BearerTokenLink::setLocationToken(std::optional<QString> token)
{
    const auto r = co_await m_tokens->setLocationToken(std::move(token));
    if (!r)
        throw StorageError(QStringLiteral("secure store: ") + r.error());
}

QCoro::Task<> BearerTokenLink::hydrateTokensFromStorage()
{
    const auto r = co_await m_tokens->hydrateTokensFromStorage();
    if (!r)
        throw StorageError(QStringLiteral("secure store: ") + r.error());
}

void BearerTokenLink::setDeviceMode(DeviceMode mode) { m_dio->setDeviceMode(mode); }

bool BearerTokenLink::holdsUserToken() const { return m_dio->hasUserToken(); }

AppSessionViewSource::AppSessionViewSource(std::shared_ptr<AppSessionBloc> session) : m_session(std::move(session))
{
    // Signal is connected to signal, so changed carries no state; listeners call snapshot to get
    // it.
    QObject::connect(m_session.get(), &BlocBase::stateChanged, this, &SessionViewSource::changed);
}

std::optional<SessionView> AppSessionViewSource::snapshot() const
{
    const SnapshotPtr s = m_session->snapshot();
    // The bloc may have no snapshot yet, which is reported as nullopt rather than as an empty
    // view.
    if (!s)
        return std::nullopt;
    return sessionViewOf(*s);
}

// Only hands the event to the bloc; the caller gets no result from this call.
void AppSessionViewSource::unbindDevice() { m_session->add(AppSessionEvent::UnbindDevice{}); }

} // namespace tavrin::session
