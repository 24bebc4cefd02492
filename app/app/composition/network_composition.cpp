#include "app/composition/network_composition.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/config/env.h"
#include "core/di/service_locator.h"
#include "core/logging/log.h"
#include "core/networking/api_routes.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/bearer_tokens.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/networking/dio_manager.h"
#include "core/networking/rest_client_dio.h"
#include "core/time/clock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

namespace tavrin::composition {

namespace {

net::DeviceMode toNet(session::DeviceMode m)
{
    switch (m) {
    case session::DeviceMode::unClaimed:
        return net::DeviceMode::unClaimed;
    case session::DeviceMode::personal:
        return net::DeviceMode::personal;
    case session::DeviceMode::locationPersonal:
        return net::DeviceMode::locationPersonal;
    case session::DeviceMode::store:
        return net::DeviceMode::store;
    }
    return net::DeviceMode::unClaimed;
}

QString targetText(const HostMapEntry& e)
{
    const QString host = e.address.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + e.address.toString() + QLatin1Char(']')
        : e.address.toString();
    return host + QLatin1Char(':') + QString::number(e.port);
}

// The session container's network view, made once when first asked for.
net::SessionProvider sessionProvider(ServiceLocator& sl)
{
    auto holder = std::make_shared<std::unique_ptr<AppSessionNetworkSession>>();
    return [holder, &sl]() -> net::NetworkSession* {
        if (!*holder && sl.isRegistered<session::AppSessionBloc>())
            *holder = std::make_unique<AppSessionNetworkSession>(sl.get<session::AppSessionBloc>());
        return holder->get();
    };
}

} // namespace

net::NetworkConfig networkConfigFromEnv()
{
    net::NetworkConfig c;
    c.centralHost = Env::central_host();
    c.tenantHostSuffix = Env::tenant_host_suffex();
    c.wsUrl = Env::wsUrl();
    c.wsAppUrl = Env::wsAppUrl();
    c.presenceChannel = Env::presenceChannel();
    c.devicePresenceChannel = Env::devicePresenceChannel();
    c.userPresenceChannel = Env::userPresenceChannel();
    c.notificationChannel = Env::notificationChannel();
    for (const HostMapEntry& e : Env::hostMap()) {
        // A key stands for the host and every host below it.
        c.hostMap.add(e.host, targetText(e));
        c.hostMap.add(QStringLiteral("*.") + e.host, targetText(e));
    }
    return c;
}

AppSessionNetworkSession::AppSessionNetworkSession(std::shared_ptr<session::AppSessionBloc> bloc, QObject* parent)
    : net::NetworkSession(parent), m_bloc(std::move(bloc))
{
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &net::NetworkSession::stateChanged);
}

std::optional<net::NetworkSessionView> AppSessionNetworkSession::snapshot() const
{
    const auto& s = m_bloc->snapshot();
    if (!s)
        return std::nullopt;
    net::NetworkSessionView v;
    v.userId = s->user.id;
    if (s->activeTenant) {
        v.activeTenantId = s->activeTenant->id;
        v.activeTenantUserId = s->activeTenant->userId;
    }
    if (s->boundLocation)
        v.boundLocationId = s->boundLocation->id;
    v.deviceMode = toNet(s->deviceMode);
    return v;
}

void AppSessionNetworkSession::unbindDevice() { m_bloc->add(session::AppSessionEvent::UnbindDevice{}); }

BearerTokenLink::BearerTokenLink(std::shared_ptr<net::BearerTokens> tokens, std::shared_ptr<net::DioManager> dio)
    : m_tokens(std::move(tokens)), m_dio(std::move(dio))
{
}

// A secure-store failure leaves the memory copy set; the session goes on and the log tells.
QCoro::Task<> BearerTokenLink::setUserToken(std::optional<QString> token)
{
    if (const auto r = co_await m_tokens->setUserToken(std::move(token)); !r)
        qCWarning(lcApp).noquote() << "Could not store the user token:" << r.error();
}

QCoro::Task<> BearerTokenLink::setLocationToken(std::optional<QString> token)
{
    if (const auto r = co_await m_tokens->setLocationToken(std::move(token)); !r)
        qCWarning(lcApp).noquote() << "Could not store the location token:" << r.error();
}

QCoro::Task<> BearerTokenLink::hydrateTokensFromStorage()
{
    if (const auto r = co_await m_tokens->hydrateTokensFromStorage(); !r)
        qCWarning(lcApp).noquote() << "Could not restore the bearer tokens:" << r.error();
}

void BearerTokenLink::setDeviceMode(session::DeviceMode mode) { m_dio->setDeviceMode(toNet(mode)); }

QString SessionRestClientAdapter::pathOf(const session::SessionRequest& r)
{
    if (r.url)
        return *r.url;
    const QString route = net::ApiRoutes::value(r.routeKey);
    return route.isEmpty() ? Env::value(r.routeKey.toLatin1().constData()) : route;
}

net::RequestOptions SessionRestClientAdapter::optionsOf(const session::SessionRequest& r)
{
    net::RequestOptions o;
    if (!r.body.isEmpty())
        o.body = r.body;
    o.queryParams = r.query;
    o.isCentral = r.isCentral;
    o.useUserToken = r.useUserToken;
    o.useLocationToken = r.useLocationToken;
    o.usePAT = r.patToken.has_value();
    o.accessToken = r.patToken;
    o.tenantOverride = r.tenantOverride;
    o.injectLocationId = r.injectLocationId;
    return o;
}

QCoro::Task<QJsonValue> SessionRestClientAdapter::get(session::SessionRequest request)
{
    const auto response = co_await m_rest->sendRequest(QStringLiteral("GET"), pathOf(request), optionsOf(request));
    co_return response.body;
}

QCoro::Task<QJsonValue> SessionRestClientAdapter::post(session::SessionRequest request)
{
    const auto response = co_await m_rest->sendRequest(QStringLiteral("POST"), pathOf(request), optionsOf(request));
    co_return response.body;
}

const char* apiRoutesJson(); // generated from the route file

QHash<QString, QString> configuredApiRoutes()
{
    QHash<QString, QString> routes;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray(apiRoutesJson())).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.value().isString())
            routes.insert(it.key(), it.value().toString());
    return routes;
}

void registerNetworking(ServiceLocator& sl)
{
    net::ApiRoutes::install(configuredApiRoutes());
    auto session = sessionProvider(sl);
    // The seam where tests and the loopback backend put their own engine.
    sl.registerLazySingleton<QNetworkAccessManager>([](ServiceLocator&) { return std::make_shared<QNetworkAccessManager>(); });
    sl.registerLazySingleton<net::DioManager>([](ServiceLocator& s) {
        return std::make_shared<net::DioManager>(networkConfigFromEnv(), s.get<QNetworkAccessManager>(),
                                                 net::AuthFailureStream::instance(), s.get<TimerFactory>());
    });
    sl.registerLazySingleton<net::BaseUrlResolver>(
        [session](ServiceLocator&) { return std::make_shared<net::BaseUrlResolver>(networkConfigFromEnv(), session); });
    sl.registerLazySingleton<net::RestClientDio>([session](ServiceLocator& s) {
        return std::make_shared<net::RestClientDio>(s.get<net::DioManager>(), s.get<net::BaseUrlResolver>(), session);
    });
    sl.registerLazySingleton<session::SessionRestClient>([](ServiceLocator& s) -> std::shared_ptr<session::SessionRestClient> {
        return std::make_shared<SessionRestClientAdapter>(s.get<net::RestClientDio>());
    });
    sl.registerLazySingleton<net::BearerTokens>([](ServiceLocator& s) {
        return std::make_shared<net::BearerTokens>(s.get<net::DioManager>(), s.get<SecureStore>(), s.get<PreferenceStore>());
    });
    sl.registerLazySingleton<session::SessionTokenLink>([](ServiceLocator& s) -> std::shared_ptr<session::SessionTokenLink> {
        return std::make_shared<BearerTokenLink>(s.get<net::BearerTokens>(), s.get<net::DioManager>());
    });
}

} // namespace tavrin::composition
