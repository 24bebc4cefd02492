#include "core/networking/networking_registrations.h"

#include "core/di/service_locator.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/rest_client_dio.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"

#include <QNetworkAccessManager>

namespace tavrin::net {

void registerNetworking(ServiceLocator& sl, NetworkConfig config, QHash<ApiRoute, QString> routes, NetworkAccessFactory engine)
{
    ApiRoutes::install(routes);
    // The session's network view, read at each request; the session area registers it.
    SessionProvider session = [&sl]() -> NetworkSession* { return sl.get<NetworkSession>().get(); };
    sl.registerLazySingleton<QNetworkAccessManager>([engine](ServiceLocator&) {
        return engine ? engine() : std::make_shared<QNetworkAccessManager>();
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
    sl.registerLazySingleton<BearerTokens>([](ServiceLocator& s) {
        return std::make_shared<BearerTokens>(s.get<DioManager>(), s.get<SecureStore>(), s.get<PreferenceStore>());
    });
}

} // namespace tavrin::net
