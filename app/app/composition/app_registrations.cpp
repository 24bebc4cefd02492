#include "app/composition/app_registrations.h"

#include "app/composition/network_composition.h"
#include "app/root/app_root_view.h"
#include "app_setup/boot_steps.h"
#include "app_setup/composition_root.h"
#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/storage/preference_store.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "features/authenticate/application/auth_usecases.h"
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"

#include <QStandardPaths>

namespace tavrin::composition {

namespace {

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
    // 139: the REST client with its interceptor; 153 goes with it.
    registerNetworking(sl);
}

void registerCoreData(ServiceLocator& sl)
{
    // 143: the file opens with the first statement, never here.
    sl.registerLazySingleton<db::AppDatabase>([](ServiceLocator& s) {
        db::DatabaseServices services{s.get<SecureStore>(), s.get<PreferencesDao>(), nullptr};
        return std::make_shared<db::AppDatabase>(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), std::move(services));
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
    });
}

void startSessionServices(ServiceLocator& sl)
{
    // The session container is the locator's one instance, for the composition and the root.
    if (sl.isRegistered<session::AppSessionBloc>())
        (void)sl.get<session::AppSessionBloc>();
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
