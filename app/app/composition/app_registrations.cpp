#include "app/composition/app_registrations.h"
#include "core/app_session/session_registrations.h"

#include "app/composition/network_composition.h"
#include "app/root/app_root_view.h"
#include "app_setup/boot_steps.h"
#include "app_setup/composition_root.h"
#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/error_tracking/sentry_client.h"
#include "core/helpers/os_platform_helper.h"
#include "core/storage/preference_store.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "features/admin/data/repositories/admin_repository_impl.h"
#include "features/authenticate/application/auth_usecases.h"
#include "features/authenticate/data/datasources/auth_remote_data_source.h"
#include "features/authenticate/data/repositories/auth_repository_impl.h"
#include "features/location/data/datasources/location_remote_data_source.h"
#include "features/location/data/repositories/location_repository_impl.h"
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace tavrin::composition {

namespace {

// The session's current snapshot, none while the application has no session container.
std::function<session::SnapshotPtr()> snapshotSource(ServiceLocator& sl)
{
    return [&sl]() -> session::SnapshotPtr {
        return sl.isRegistered<session::AppSessionBloc>() ? sl.get<session::AppSessionBloc>()->snapshot() : nullptr;
    };
}

template <class Dao>
void registerDao(ServiceLocator& sl)
{
    sl.registerLazySingleton<Dao>([](ServiceLocator& s) {
        auto db = s.get<db::AppDatabase>();
        auto dao = std::make_shared<Dao>(*db);
        return std::shared_ptr<Dao>(dao.get(), [dao, db](Dao*) {});
    });
}

} // namespace

void registerFeatures(ServiceLocator& sl)
{
    using namespace session;
    // 24, 25 to 30: sign-in, administrator access and location binding.
    sl.registerLazySingleton<LogInUseCase>(
        [](ServiceLocator& s) { return std::make_shared<LogInUseCase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<AdminUseCase>(
        [](ServiceLocator& s) { return std::make_shared<AdminUseCase>(s.get<AdminAccessRepository>()); });
    sl.registerLazySingleton<GetLocationListUseCase>(
        [](ServiceLocator& s) { return std::make_shared<GetLocationListUseCase>(s.get<LocationRepository>()); });
    sl.registerLazySingleton<SetLocationUseCase>(
        [](ServiceLocator& s) { return std::make_shared<SetLocationUseCase>(s.get<LocationRepository>()); });
    sl.registerLazySingleton<CheckDeviceNameUseCase>(
        [](ServiceLocator& s) { return std::make_shared<CheckDeviceNameUseCase>(s.get<LocationRepository>()); });
    sl.registerLazySingleton<RenameDeviceUseCase>(
        [](ServiceLocator& s) { return std::make_shared<RenameDeviceUseCase>(s.get<LocationRepository>()); });
    sl.registerLazySingleton<GetDevicesUsecase>(
        [](ServiceLocator& s) { return std::make_shared<GetDevicesUsecase>(s.get<LocationRepository>()); });
    // 32, 41 to 43: one-time codes, new password, sign-out.
    sl.registerLazySingleton<RequestOtpSendUsecase>(
        [](ServiceLocator& s) { return std::make_shared<RequestOtpSendUsecase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<SetNewPasswordUseCase>(
        [](ServiceLocator& s) { return std::make_shared<SetNewPasswordUseCase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<VerifyOtpUsecase>(
        [](ServiceLocator& s) { return std::make_shared<VerifyOtpUsecase>(s.get<AuthRepository>()); });
    sl.registerLazySingleton<SignOutUseCase>(
        [](ServiceLocator& s) { return std::make_shared<SignOutUseCase>(s.get<AuthRepository>()); });
    // 44 to 47: cached sign-in credentials.
    sl.registerLazySingleton<CacheCredentialsUseCase>(
        [](ServiceLocator& s) { return std::make_shared<CacheCredentialsUseCase>(s.get<AuthCacheRepository>()); });
    sl.registerLazySingleton<LoadCredentialsUseCase>(
        [](ServiceLocator& s) { return std::make_shared<LoadCredentialsUseCase>(s.get<AuthCacheRepository>()); });
    sl.registerLazySingleton<ClearCredentialsUseCase>(
        [](ServiceLocator& s) { return std::make_shared<ClearCredentialsUseCase>(s.get<AuthCacheRepository>()); });
    sl.registerLazySingleton<HasCachedCredentialsUseCase>(
        [](ServiceLocator& s) { return std::make_shared<HasCachedCredentialsUseCase>(s.get<AuthCacheRepository>()); });
    // 98: over the platform's secure store.
    sl.registerLazySingleton<AuthCacheRepository>([](ServiceLocator& s) -> std::shared_ptr<AuthCacheRepository> {
        return std::make_shared<AuthCacheRepositoryImpl>(s.get<SecureStore>());
    });
    // 97, 99, 100: the session features' repositories.
    sl.registerLazySingleton<AuthRepository>([](ServiceLocator& s) -> std::shared_ptr<AuthRepository> {
        return std::make_shared<AuthRepositoryImpl>(s.get<AuthRemoteDataSource>(), s.get<SessionTokenLink>(),
                                                    snapshotSource(s));
    });
    sl.registerLazySingleton<AdminAccessRepository>([](ServiceLocator& s) -> std::shared_ptr<AdminAccessRepository> {
        return std::make_shared<AdminAccessRepositoryImpl>(s.get<AuthRemoteDataSource>(), snapshotSource(s));
    });
    sl.registerLazySingleton<LocationRepository>([](ServiceLocator& s) -> std::shared_ptr<LocationRepository> {
        return std::make_shared<LocationRepositoryImpl>(s.get<LocationDataSource>());
    });
    // 115, 116: their remote data sources.
    sl.registerLazySingleton<AuthRemoteDataSource>([](ServiceLocator& s) -> std::shared_ptr<AuthRemoteDataSource> {
        return std::make_shared<AuthRemoteDataSourceImpl>(s.get<SessionRestClient>());
    });
    sl.registerLazySingleton<LocationDataSource>([](ServiceLocator& s) -> std::shared_ptr<LocationDataSource> {
        return std::make_shared<LocationRemoteDataSource>(s.get<SessionRestClient>(), s.get<SessionTokenLink>(),
                                                          [] { return QCoreApplication::applicationVersion(); });
    });
    // 139: the REST client with its interceptor; 153 goes with it.
    registerNetworking(sl);
}

void registerCoreData(ServiceLocator& sl)
{
    // 143: the file opens with the first statement, never here.
    sl.registerLazySingleton<db::AppDatabase>([](ServiceLocator& s) {
        db::DatabaseServices services;
        services.secureStore = s.get<SecureStore>();
        services.preferences = s.get<PreferencesDao>();
        services.clock = s.get<Clock>();
        services.reporter = std::make_shared<db::ErrorTrackingMigrationReporter>(sentryClient());
        // Earlier builds kept the file in the application data folder itself.
        return std::make_shared<db::AppDatabase>(
            db::DatabaseLocation{&OSPlatformHelper::getApplicationDataPath,
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)},
            std::move(services));
    });
    // 145 to 151.
    registerDao<db::CatalogDao>(sl);
    registerDao<db::OrdersDao>(sl);
    registerDao<db::SessionDao>(sl);
    registerDao<db::SyncDao>(sl);
    registerDao<db::TenantDao>(sl);
    registerDao<db::UserDao>(sl);
    registerDao<db::LocationDao>(sl);
    // 152.
    sl.registerLazySingleton<session::AppSessionPrefs>([](ServiceLocator& s) {
        return std::make_shared<session::AppSessionPrefs>(s.get<PreferenceStore>(), s.get<SecureStore>());
    });    // 2 to 4 and 144: the session, sign-in, binding and administrator containers with their
    // repositories and data sources.
    session::registerSession(sl);
}

void startSessionServices(ServiceLocator& sl)
{
    // The session container is the locator's one instance, for the composition and the root; it
    // is built when the composition asks for it, so filling the locator reads no stored data.
    setAppSessionProvider([](ServiceLocator& s) -> std::shared_ptr<BlocBase> {
        return s.isRegistered<session::AppSessionBloc>() ? s.get<session::AppSessionBloc>() : nullptr;
    });
    bootSeams().buildRootView = [locator = &sl](const CompositionResult& result) -> QWidget* {
        RootDependencies deps;
        deps.settings = result.dependencies.settingsBloc;
        deps.appSession = std::dynamic_pointer_cast<session::AppSessionBloc>(result.dependencies.appSessionBloc);
        auto* root = new AppRootView(*locator, std::move(deps));
        root->start();
        return root;
    };
}

} // namespace tavrin::composition
