#include "core/app_session/session_registrations.h"

#include "core/app_session/data/app_session_repository_impl.h"
#include "core/app_session/data/db_session_rows.h"
#include "core/app_session/data/session_network_links.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/helpers/image_cache_managers.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/rest_client_dio.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "features/admin/data/repositories/admin_repository_impl.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"
#include "features/authenticate/data/repositories/auth_repository_impl.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/state/location_binding_bloc.h"

#include <QCoreApplication>

namespace tavrin::session {

void registerSession(ServiceLocator& sl)
{
    sl.registerLazySingleton<SessionRows>(
        [](ServiceLocator& s) -> std::shared_ptr<SessionRows> { return std::make_shared<DbSessionRows>(s.get<db::AppDatabase>()); });
    if (!sl.isRegistered<AppSessionPrefs>())
        sl.registerLazySingleton<AppSessionPrefs>(
            [](ServiceLocator& s) { return std::make_shared<AppSessionPrefs>(s.get<PreferenceStore>(), s.get<SecureStore>()); });
    sl.registerLazySingleton<SessionRestClient>([](ServiceLocator& s) -> std::shared_ptr<SessionRestClient> {
        return std::make_shared<RestClientSessionLink>(s.get<net::RestClientDio>());
    });
    sl.registerLazySingleton<SessionTokenLink>([](ServiceLocator& s) -> std::shared_ptr<SessionTokenLink> {
        return std::make_shared<BearerTokenLink>(s.get<net::BearerTokens>(), s.get<net::DioManager>());
    });

    sl.registerLazySingleton<AppSessionLocalDataSource>(
        [](ServiceLocator& s) { return std::make_shared<AppSessionLocalDataSource>(s.get<SessionRows>(), s.get<AppSessionPrefs>()); });
    sl.registerLazySingleton<AppSessionRemoteDataSource>([](ServiceLocator& s) -> std::shared_ptr<AppSessionRemoteDataSource> {
        return std::make_shared<AppSessionRemoteDataSourceImpl>(s.get<SessionRestClient>());
    });
    sl.registerLazySingleton<AppSessionRepository>([](ServiceLocator& s) -> std::shared_ptr<AppSessionRepository> {
        return std::make_shared<AppSessionRepositoryImpl>(s.get<AppSessionLocalDataSource>(), s.get<AppSessionRemoteDataSource>());
    });
    sl.registerLazySingleton<AppSessionBloc>([](ServiceLocator& s) {
        // The warm-up runs on its own; its failures are the cache's business.
        AppSessionBloc::LogoWarmer warm = [](const QString& url) { TenantLogoCacheManager::instance().preWarm(url); };
        return std::make_shared<AppSessionBloc>(s.get<AppSessionRepository>(), s.get<SessionTokenLink>(), std::move(warm));
    });
    // One view of the session for networking, the router and the kit.
    sl.registerLazySingleton<AppSessionViewSource>(
        [](ServiceLocator& s) { return std::make_shared<AppSessionViewSource>(s.get<AppSessionBloc>()); });
    sl.registerLazySingleton<net::NetworkSession>(
        [](ServiceLocator& s) -> std::shared_ptr<net::NetworkSession> { return s.get<AppSessionViewSource>(); });
    sl.registerLazySingleton<SessionViewSource>(
        [](ServiceLocator& s) -> std::shared_ptr<SessionViewSource> { return s.get<AppSessionViewSource>(); });

    // Sign-in.
    sl.registerLazySingleton<AuthRemoteDataSource>([](ServiceLocator& s) -> std::shared_ptr<AuthRemoteDataSource> {
        return std::make_shared<AuthRemoteDataSourceImpl>(s.get<SessionRestClient>());
    });
    sl.registerLazySingleton<AuthRepository>([](ServiceLocator& s) -> std::shared_ptr<AuthRepository> {
        auto* locator = &s;
        return std::make_shared<AuthRepositoryImpl>(s.get<AuthRemoteDataSource>(), s.get<SessionTokenLink>(),
                                                    [locator] { return locator->get<AppSessionBloc>()->snapshot(); });
    });
    if (!sl.isRegistered<AuthCacheRepository>())
        sl.registerLazySingleton<AuthCacheRepository>([](ServiceLocator& s) -> std::shared_ptr<AuthCacheRepository> {
            return std::make_shared<AuthCacheRepositoryImpl>(s.get<SecureStore>());
        });
    sl.registerLazySingleton<LogInUseCase>([](ServiceLocator& s) { return std::make_shared<LogInUseCase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<RequestOtpSendUsecase>(
        [](ServiceLocator& s) { return std::make_shared<RequestOtpSendUsecase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<VerifyOtpUsecase>([](ServiceLocator& s) { return std::make_shared<VerifyOtpUsecase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<SetNewPasswordUseCase>(
        [](ServiceLocator& s) { return std::make_shared<SetNewPasswordUseCase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<SignOutUseCase>([](ServiceLocator& s) { return std::make_shared<SignOutUseCase>(s.get<AuthRepository>()); });
    sl.registerFactory<AuthBloc>([](ServiceLocator& s) {
        return std::make_shared<AuthBloc>(s.get<AuthRepository>(), s.get<AuthCacheRepository>(), s.get<AppSessionBloc>(),
                                          s.get<SessionTokenLink>(), s.get<AppSessionPrefs>());
    });

    // Administrator access.
    sl.registerLazySingleton<AdminAccessRepository>([](ServiceLocator& s) -> std::shared_ptr<AdminAccessRepository> {
        auto* locator = &s;
        return std::make_shared<AdminAccessRepositoryImpl>(s.get<AuthRemoteDataSource>(),
                                                           [locator] { return locator->get<AppSessionBloc>()->snapshot(); });
    });
    sl.registerLazySingleton<AdminUseCase>([](ServiceLocator& s) { return std::make_shared<AdminUseCase>(s.get<AdminAccessRepository>()); });
    sl.registerLazySingleton<AdminSessionBloc>(
        [](ServiceLocator& s) { return std::make_shared<AdminSessionBloc>(s.get<AdminUseCase>(), s.get<AppSessionBloc>()); });

    // Location binding.
    sl.registerLazySingleton<LocationDataSource>([](ServiceLocator& s) -> std::shared_ptr<LocationDataSource> {
        return std::make_shared<LocationRemoteDataSource>(s.get<SessionRestClient>(), s.get<SessionTokenLink>(),
                                                          [] { return QCoreApplication::applicationVersion(); });
    });
    sl.registerLazySingleton<LocationRepository>([](ServiceLocator& s) -> std::shared_ptr<LocationRepository> {
        return std::make_shared<LocationRepositoryImpl>(s.get<LocationDataSource>());
    });
    sl.registerFactory<LocationBindingBloc>([](ServiceLocator& s) {
        auto timers = s.get<TimerFactory>();
        auto repository = s.get<AppSessionRepository>();
        auto bloc = std::make_shared<LocationBindingBloc>(
            s.get<LocationRepository>(), s.get<AppSessionBloc>(), s.get<AdminSessionBloc>(), s.get<SessionTokenLink>(),
            [repository]() { return repository->bootstrap(); }, *timers);
        // The container refers to the timer factory; keep it alive as long as the container.
        return std::shared_ptr<LocationBindingBloc>(bloc.get(), [bloc, timers](LocationBindingBloc*) {});
    });
}

} // namespace tavrin::session
