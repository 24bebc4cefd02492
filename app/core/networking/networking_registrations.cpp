#include "core/networking/networking_registrations.h"

#include "core/di/service_locator.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/rest_client_dio.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"

#include <QNetworkAccessManager>

namespace tavrin::net {

void registerNetworking(ServiceLocator& sl, NetworkConfig config, SessionProvider session)
{
    if (!sl.isRegistered<QNetworkAccessManager>())
        sl.registerLazySingleton<QNetworkAccessManager>([](ServiceLocator&) { return std::make_shared<QNetworkAccessManager>(); });
    sl.registerLazySingleton<DioManager>([config](ServiceLocator& s) {
        return std::make_shared<DioManager>(config, s.get<QNetworkAccessManager>());
    });
    sl.registerLazySingleton<BaseUrlResolver>(
        [config, session](ServiceLocator&) { return std::make_shared<BaseUrlResolver>(config, session); });
    sl.registerLazySingleton<RestClientDio>([session](ServiceLocator& s) {
        return std::make_shared<RestClientDio>(s.get<DioManager>(), s.get<BaseUrlResolver>(), session);
    });
    sl.registerLazySingleton<BearerTokens>([](ServiceLocator& s) {
        return std::make_shared<BearerTokens>(s.get<DioManager>(), s.get<SecureStore>(), s.get<PreferenceStore>());
    });
}

} // namespace tavrin::net
