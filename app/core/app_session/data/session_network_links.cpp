#include "core/app_session/data/session_network_links.h"

#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/config/env.h"
#include "core/networking/api_routes.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/rest_client_dio.h"

namespace tavrin::session {

namespace {

// A request the client refuses before sending (no tenant known, for one) is a failure the
// screens can show, not a crash.
RestClientException refusedBeforeSending(const std::exception& e)
{
    return RestClientException::client(getFailure(FailureStrings::SERVER_ERROR), QString::fromUtf8(e.what()));
}

} // namespace

RestClientSessionLink::RoutePath RestClientSessionLink::defaultRoutePath()
{
    return [](const QString& key) -> QString {
        if (key == QLatin1String("SSOLogin"))
            return Env::SSOLogin();
        if (key == QLatin1String("sign_out"))
            return Env::sign_out();
        if (key == QLatin1String("verify_otp"))
            return Env::verify_otp();
        if (key == QLatin1String("create_password"))
            return Env::create_password();
        if (key == QLatin1String("request_password_reset"))
            return Env::request_password_reset();
        return net::ApiRoutes::value(key);
    };
}

RestClientSessionLink::RestClientSessionLink(std::shared_ptr<net::RestClientDio> client, RoutePath routePath)
    : m_client(std::move(client)), m_routePath(std::move(routePath))
{
}

QCoro::Task<QJsonValue> RestClientSessionLink::get(SessionRequest request)
{
    net::GetOptions o;
    o.queryParams = request.query;
    o.accessToken = request.patToken;
    o.usePAT = request.patToken.has_value();
    o.tenantOverride = request.tenantOverride;
    o.injectLocationId = request.injectLocationId;
    const QString path = request.url ? *request.url : m_routePath(request.routeKey);
    std::optional<RestClientException> refused;
    net::RestResponse response;
    try {
        response = co_await m_client->get(path, std::move(o));
    } catch (const net::StateError& e) {
        refused = refusedBeforeSending(e);
    }
    if (refused)
        throw *refused;
    co_return response.body;
}

QCoro::Task<QJsonValue> RestClientSessionLink::post(SessionRequest request)
{
    net::RequestOptions o;
    o.body = request.body;
    o.isCentral = request.isCentral;
    o.useUserToken = request.useUserToken;
    o.useLocationToken = request.useLocationToken;
    o.usePAT = request.patToken.has_value();
    o.accessToken = request.patToken;
    o.tenantOverride = request.tenantOverride;
    o.injectLocationId = request.injectLocationId;
    const QString path = request.url ? *request.url : m_routePath(request.routeKey);
    std::optional<RestClientException> refused;
    net::RestResponse response;
    try {
        response = co_await m_client->post(path, std::move(o));
    } catch (const net::StateError& e) {
        refused = refusedBeforeSending(e);
    }
    if (refused)
        throw *refused;
    co_return response.body;
}

BearerTokenLink::BearerTokenLink(std::shared_ptr<net::BearerTokens> tokens, std::shared_ptr<net::DioManager> dio)
    : m_tokens(std::move(tokens)), m_dio(std::move(dio))
{
}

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
    // A keyring that cannot be read leaves the client without tokens; the 401 policy then acts.
    (void)co_await m_tokens->hydrateTokensFromStorage();
}

void BearerTokenLink::setDeviceMode(DeviceMode mode) { m_dio->setDeviceMode(mode); }

AppSessionViewSource::AppSessionViewSource(std::shared_ptr<AppSessionBloc> session) : m_session(std::move(session))
{
    QObject::connect(m_session.get(), &BlocBase::stateChanged, this, &SessionViewSource::changed);
}

std::optional<SessionView> AppSessionViewSource::snapshot() const
{
    const SnapshotPtr s = m_session->snapshot();
    if (!s)
        return std::nullopt;
    return sessionViewOf(*s);
}

void AppSessionViewSource::unbindDevice() { m_session->add(AppSessionEvent::UnbindDevice{}); }

} // namespace tavrin::session
