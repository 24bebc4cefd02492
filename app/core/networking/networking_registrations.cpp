#include "core/networking/networking_registrations.h"

#include "core/di/service_locator.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/document_fetcher.h"
#include "core/networking/reachability_monitor.h"
#include "core/networking/rest_client_dio.h"
#include "core/platform/shared_network_access.h"
#include "core/services/web_socket/web_socket_manager_provider.h"
#include "core/services/web_socket/web_socket_notification_service.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"

#include <QNetworkAccessManager>
#include <QWebSocket>

namespace tavrin::net {

void registerNetworking(ServiceLocator& sl, NetworkConfig config, QHash<ApiRoute, QString> routes, NetworkAccessFactory engine)
{
    ApiRoutes::install(routes);
    // The session's network view, read at each request; the session area registers it.
    SessionProvider session = [&sl]() -> NetworkSession* { return sl.get<NetworkSession>().get(); };
    sl.registerLazySingleton<QNetworkAccessManager>([engine](ServiceLocator&) {
        return engine ? engine() : sharedNetworkAccess();
    });
    sl.registerLazySingleton<DioManager>([config](ServiceLocator& s) {
        return std::make_shared<DioManager>(config, s.get<QNetworkAccessManager>(), AuthFailureStream::instance(),
                                            s.get<TimerFactory>());
    });
    sl.registerLazySingleton<BaseUrlResolver>(
        [config, session](ServiceLocator&) { return std::make_shared<BaseUrlResolver>(config, session); });
    sl.registerLazySingleton<RestClientDio>([session](ServiceLocator& s) {
        return std::make_shared<RestClientDio>(s.get<DioManager>(), s.get<BaseUrlResolver>(), session);
    });
    sl.registerLazySingleton<DioDelegate>(
        [](ServiceLocator& s) -> std::shared_ptr<DioDelegate> { return std::make_shared<DioDelegateImpl>(s.get<RestClientDio>()); });
    sl.registerLazySingleton<DocumentFetcher>([config](ServiceLocator& s) {
        return std::make_shared<DocumentFetcher>(config, s.get<QNetworkAccessManager>(), s.get<TimerFactory>());
    });
    sl.registerLazySingleton<BearerTokens>([](ServiceLocator& s) {
        return std::make_shared<BearerTokens>(s.get<DioManager>(), s.get<SecureStore>(), s.get<PreferenceStore>());
    });
    // One watch of the platform's network status for every area that reloads after an outage.
    sl.registerLazySingleton<ReachabilityMonitor>(
        [](ServiceLocator&) -> std::shared_ptr<ReachabilityMonitor> { return std::make_shared<QtReachabilityMonitor>(); });
}

void registerRealtime(ServiceLocator& sl, NetworkConfig config, WebSocketFactory sockets)
{
    using namespace realtime;
    sl.registerLazySingleton<RealtimeTargets>([](ServiceLocator&) { return std::make_shared<RealtimeTargets>(); });
    sl.registerLazySingleton<WebSocketNotificationService>([](ServiceLocator& s) {
        auto clock = s.get<Clock>();
        auto service = std::make_shared<WebSocketNotificationService>(s.get<RealtimeTargets>(), *clock);
        // The service refers to the clock; keep it alive as long as the service lives.
        return std::shared_ptr<WebSocketNotificationService>(service.get(), [service, clock](WebSocketNotificationService*) {});
    });
    sl.registerLazySingleton<WebSocketManagerProvider>([config, sockets](ServiceLocator& s) {
        auto session = s.get<NetworkSession>();
        auto router = s.get<WebSocketNotificationService>();
        auto secure = s.get<SecureStore>();
        auto http = s.get<QNetworkAccessManager>();
        auto timers = s.get<TimerFactory>();
        auto provider = std::make_shared<WebSocketManagerProvider>([=] {
            WebSocketManager::Deps deps;
            deps.config = config;
            deps.session = session.get();
            deps.secureStore = secure;
            deps.http = http;
            deps.sockets = sockets;
            deps.timers = timers;
            deps.router = [router](const QJsonObject& frame) { router->handleNotification(frame); };
            return deps;
        });
        // The manager reads the session until it is disposed: the session outlives it.
        return std::shared_ptr<WebSocketManagerProvider>(provider.get(), [provider, session](WebSocketManagerProvider*) mutable {
            provider.reset();
            session.reset();
        });
    });
}

} // namespace tavrin::net
