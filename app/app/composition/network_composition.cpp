#include "app/composition/network_composition.h"

#include "core/config/env.h"
#include "core/di/service_locator.h"
#include "core/networking/api_routes.h"
#include "core/networking/base_url_resolver.h"
#include "core/networking/bearer_tokens.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/networking/dio_manager.h"
#include "core/networking/network_session.h"
#include "core/networking/rest_client_dio.h"
#include "core/time/clock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

namespace tavrin::composition {

namespace {

QString targetText(const HostMapEntry& e)
{
    const QString host = e.address.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + e.address.toString() + QLatin1Char(']')
        : e.address.toString();
    return host + QLatin1Char(':') + QString::number(e.port);
}

// The session's network view (registered by the session area), resolved per request.
net::SessionProvider sessionProvider(ServiceLocator& sl)
{
    return [&sl]() -> net::NetworkSession* {
        return sl.isRegistered<net::NetworkSession>() ? sl.get<net::NetworkSession>().get() : nullptr;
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
    sl.registerLazySingleton<net::BearerTokens>([](ServiceLocator& s) {
        return std::make_shared<net::BearerTokens>(s.get<net::DioManager>(), s.get<SecureStore>(), s.get<PreferenceStore>());
    });
}

} // namespace tavrin::composition
