/*
 * Registers the session, the sign-in, the admin access and the location binding, and links their
 * pages to the containers behind them. Nearly everything is a lazy recipe: asking for a container
 * builds its use cases, their repositories and the data sources below, each on first need.
 * AppSessionBloc is the shared centre, which the other containers receive and the repositories
 * read through a snapshot function. The sign-in and binding containers come from factories, so
 * pages reach the running ones through SharedScope and not by asking the locator for a new one.
 */
#include "app/composition/session_registrations.h"

#include "core/app_session/data/app_session_repository_impl.h"
#include "core/app_session/data/db_session_rows.h"
#include "core/app_session/data/session_network_links.h"
#include "core/app_session/view/session_pages.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/helpers/biometric_service.h"
#include "core/helpers/image_cache_managers.h"
#include "core/logging/zone.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/dio_delegate.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "features/admin/data/repositories/admin_repository_impl.h"
#include "features/admin/view/admin_pages.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"
#include "features/authenticate/data/repositories/auth_repository_impl.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/data/repositories/location_repository_impl.h"
#include "features/location/view/admin_sections/location_admin_sections.h"
#include "features/location/view/state/location_binding_bloc.h"

#include <QCoreApplication>

namespace tavrin::session {

using admin::AdminAccessRepository;
using admin::AdminAccessRepositoryImpl;
using admin::AdminSessionBloc;
using admin::AdminUseCase;
using authenticate::AuthBloc;
using authenticate::AuthCacheRepository;
using authenticate::AuthCacheRepositoryImpl;
using authenticate::AuthRemoteDataSource;
using authenticate::AuthRemoteDataSourceImpl;
using authenticate::AuthRepository;
using authenticate::AuthRepositoryImpl;
using authenticate::AuthUseCases;
using authenticate::CacheCredentialsUseCase;
using authenticate::ClearCredentialsUseCase;
using authenticate::HasCachedCredentialsUseCase;
using authenticate::LoadCredentialsUseCase;
using authenticate::LogInUseCase;
using authenticate::RequestOtpSendUsecase;
using authenticate::SetNewPasswordUseCase;
using authenticate::SignOutUseCase;
using authenticate::VerifyOtpUsecase;
using location::CheckDeviceNameUseCase;
using location::GetCurrentDeviceUsecase;
using location::GetDevicesUsecase;
using location::GetLocationListUseCase;
using location::LocationBindingBloc;
using location::LocationDataSource;
using location::LocationRemoteDataSource;
using location::LocationRepository;
using location::LocationRepositoryImpl;
using location::LocationUseCases;
using location::RenameDeviceUseCase;
using location::SetLocationUseCase;

namespace {

// The current snapshot, read when a rule needs it.
std::function<SnapshotPtr()> snapshotSource(ServiceLocator& sl)
{
    // The container is resolved when the function is called, not when it is made, so building a
    // repository that holds this function does not build the session container.
    return [locator = &sl] { return locator->get<AppSessionBloc>()->snapshot(); };
}

QCoro::Task<bool> biometricUnlockAvailable()
{
    // The service lives in the coroutine's frame, so it stays valid until the answer arrives.
    const BiometricService biometrics;
    co_return co_await biometrics.isAvailable();
}

// For use cases whose constructor takes just their repository. Neither type can be deduced, so
// both are named at the call, and Repository must be the type the repository is registered under,
// which here is the interface and not the implementation.
template <class UseCase, class Repository>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>([](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<Repository>()); });
}

// Builds the session from the bottom up: stored rows and preferences, the token link, the local
// and remote sources, the repository, and then the container with its views.
void registerAppSession(ServiceLocator& sl)
{
    // The explicit return type turns the implementation's pointer into one to the interface, the
    // type the locator files it under. The same form is used below wherever an implementation
    // stands behind an interface.
    sl.registerLazySingleton<SessionRows>(
        [](ServiceLocator& s) -> std::shared_ptr<SessionRows> { return std::make_shared<DbSessionRows>(s.get<db::AppDatabase>()); });
    sl.registerLazySingleton<AppSessionPrefs>(
        [](ServiceLocator& s) { return std::make_shared<AppSessionPrefs>(s.get<PreferenceStore>(), s.get<SecureStore>()); });
    // One link is shared by the session, the sign-in and the location binding, so all three work
    // on the same bearer tokens.
    sl.registerLazySingleton<SessionTokenLink>([](ServiceLocator& s) -> std::shared_ptr<SessionTokenLink> {
        return std::make_shared<BearerTokenLink>(s.get<net::BearerTokens>(), s.get<net::DioManager>());
    });
    sl.registerLazySingleton<AppSessionLocalDataSource>(
        [](ServiceLocator& s) { return std::make_shared<AppSessionLocalDataSource>(s.get<SessionRows>(), s.get<AppSessionPrefs>()); });
    sl.registerLazySingleton<AppSessionRemoteDataSource>([](ServiceLocator& s) -> std::shared_ptr<AppSessionRemoteDataSource> {
        return std::make_shared<AppSessionRemoteDataSourceImpl>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<AppSessionRepository>([](ServiceLocator& s) -> std::shared_ptr<AppSessionRepository> {
        return std::make_shared<AppSessionRepositoryImpl>(s.get<AppSessionLocalDataSource>(), s.get<AppSessionRemoteDataSource>());
    });
    sl.registerLazySingleton<AppSessionBloc>([](ServiceLocator& s) {
        // The warm-up runs on its own; its failures are the cache's business.
        AppSessionBloc::LogoWarmer warm = [](const QString& url) { runDetached(TenantLogoCacheManager::instance().preWarm(url)); };
        return std::make_shared<AppSessionBloc>(s.get<AppSessionRepository>(), s.get<SessionTokenLink>(), std::move(warm));
    });
    // One view of the session for networking, the router and the kit.
    sl.registerLazySingleton<AppSessionViewSource>(
        [](ServiceLocator& s) { return std::make_shared<AppSessionViewSource>(s.get<AppSessionBloc>()); });
    // Returns the existing view source under a second type instead of making another;
    // SessionViewSource below does the same, so networking and the screens see one object.
    sl.registerLazySingleton<net::NetworkSession>(
        [](ServiceLocator& s) -> std::shared_ptr<net::NetworkSession> { return s.get<AppSessionViewSource>(); });
    sl.registerLazySingleton<SessionViewSource>(
        [](ServiceLocator& s) -> std::shared_ptr<SessionViewSource> { return s.get<AppSessionViewSource>(); });
}

// Sign-in rests on two repositories: one talks to the server and the other keeps credentials in
// the secure store.
void registerSignIn(ServiceLocator& sl)
{
    sl.registerLazySingleton<AuthRemoteDataSource>([](ServiceLocator& s) -> std::shared_ptr<AuthRemoteDataSource> {
        return std::make_shared<AuthRemoteDataSourceImpl>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<AuthRepository>([](ServiceLocator& s) -> std::shared_ptr<AuthRepository> {
        // The session repository is resolved here and held by the function, so it lives as long as
        // the sign-in repository. The binding itself is read at each call, so a later change of
        // location is seen.
        AuthRepositoryImpl::BindingSource stored = [repository = s.get<AppSessionRepository>()] { return repository->storedBinding(); };
        return std::make_shared<AuthRepositoryImpl>(s.get<AuthRemoteDataSource>(), s.get<SessionTokenLink>(), snapshotSource(s),
                                                    std::move(stored));
    });
    sl.registerLazySingleton<AuthCacheRepository>([](ServiceLocator& s) -> std::shared_ptr<AuthCacheRepository> {
        return std::make_shared<AuthCacheRepositoryImpl>(s.get<SecureStore>());
    });
    // The second type decides where a use case works: the first five go to the server's
    // repository, the last four to the credential cache.
    registerUseCase<LogInUseCase, AuthRepository>(sl);
    registerUseCase<RequestOtpSendUsecase, AuthRepository>(sl);
    registerUseCase<VerifyOtpUsecase, AuthRepository>(sl);
    registerUseCase<SetNewPasswordUseCase, AuthRepository>(sl);
    registerUseCase<SignOutUseCase, AuthRepository>(sl);
    registerUseCase<HasCachedCredentialsUseCase, AuthCacheRepository>(sl);
    registerUseCase<LoadCredentialsUseCase, AuthCacheRepository>(sl);
    registerUseCase<CacheCredentialsUseCase, AuthCacheRepository>(sl);
    registerUseCase<ClearCredentialsUseCase, AuthCacheRepository>(sl);
    // A factory, because the container belongs to a root and not to the process. Code that needs
    // the running one uses rootSignIn; asking the locator again would give a container with its
    // own state, and events sent to it would not reach the screens.
    sl.registerFactory<AuthBloc>([](ServiceLocator& s) {
        // The values are matched by position, so a use case added to AuthUseCases needs its place
        // in this list too.
        AuthUseCases useCases{s.get<LogInUseCase>(),          s.get<RequestOtpSendUsecase>(),   s.get<VerifyOtpUsecase>(),
                              s.get<SetNewPasswordUseCase>(), s.get<SignOutUseCase>(),          s.get<HasCachedCredentialsUseCase>(),
                              s.get<LoadCredentialsUseCase>(), s.get<CacheCredentialsUseCase>(), s.get<ClearCredentialsUseCase>()};
        return std::make_shared<AuthBloc>(std::move(useCases), s.get<AppSessionBloc>(), s.get<SessionTokenLink>(),
                                          s.get<AppSessionPrefs>(), &biometricUnlockAvailable);
    });
}

void registerAdminAccess(ServiceLocator& sl)
{
    sl.registerLazySingleton<AdminAccessRepository>([](ServiceLocator& s) -> std::shared_ptr<AdminAccessRepository> {
        // Admin sign-in shares the remote data source with the normal sign-in but goes around
        // AuthRepository. It is given no token link here, so the admin's token stays apart from
        // the session's and is read from AdminSessionBloc.
        return std::make_shared<AdminAccessRepositoryImpl>(signInThrough(s.get<AuthRemoteDataSource>()), snapshotSource(s));
    });
    registerUseCase<AdminUseCase, AdminAccessRepository>(sl);
    // This has to be one instance: the location binding reads the admin token from its state, and
    // a second container would not hold the token the admin signed in with.
    sl.registerLazySingleton<AdminSessionBloc>(
        [](ServiceLocator& s) { return std::make_shared<AdminSessionBloc>(s.get<AdminUseCase>(), s.get<AppSessionBloc>()); });
}

void registerLocationBinding(ServiceLocator& sl)
{
    sl.registerLazySingleton<LocationDataSource>([](ServiceLocator& s) -> std::shared_ptr<LocationDataSource> {
        // The version is asked for at each call, so the application's version may be set after
        // this source is built.
        return std::make_shared<LocationRemoteDataSource>(s.get<net::DioDelegate>(), s.get<SessionTokenLink>(),
                                                          [] { return QCoreApplication::applicationVersion(); });
    });
    sl.registerLazySingleton<LocationRepository>([](ServiceLocator& s) -> std::shared_ptr<LocationRepository> {
        return std::make_shared<LocationRepositoryImpl>(s.get<LocationDataSource>());
    });
    registerUseCase<GetLocationListUseCase, LocationRepository>(sl);
    registerUseCase<GetDevicesUsecase, LocationRepository>(sl);
    registerUseCase<GetCurrentDeviceUsecase, LocationRepository>(sl);
    registerUseCase<SetLocationUseCase, LocationRepository>(sl);
    registerUseCase<CheckDeviceNameUseCase, LocationRepository>(sl);
    registerUseCase<RenameDeviceUseCase, LocationRepository>(sl);
    sl.registerFactory<LocationBindingBloc>([](ServiceLocator& s) {
        // The pointer returned at the end has a deleter with an empty body. The container is freed
        // through the shared pointer that the deleter captures, beside this one to the timers.
        auto timers = s.get<TimerFactory>();
        auto repository = s.get<AppSessionRepository>();
        LocationUseCases useCases{s.get<GetLocationListUseCase>(), s.get<GetDevicesUsecase>(), s.get<SetLocationUseCase>(),
                                  s.get<CheckDeviceNameUseCase>(), s.get<RenameDeviceUseCase>()};
        // Captured by shared pointer in the token function below, which reads the state at each
        // call, so the binding uses the admin token of that moment and not the one present at
        // construction.
        auto admin = s.get<AdminSessionBloc>();
        auto bloc = std::make_shared<LocationBindingBloc>(
            std::move(useCases), s.get<AppSessionBloc>(), [admin] { return admin->state().token(); }, s.get<SessionTokenLink>(),
            [repository]() -> QCoro::Task<SnapshotPtr> {
                // A store that cannot be read confirms nothing.
                const Result<StoredSession> read = co_await repository->bootstrap();
                co_return read ? read->snapshot : nullptr;
            }, *timers);
        // The container refers to the timer factory; keep it alive as long as the container.
        return std::shared_ptr<LocationBindingBloc>(bloc.get(), [bloc, timers](LocationBindingBloc*) {});
    });
}

// The root's sign-in container, as the scope it shares with its pages holds it.
std::shared_ptr<AuthBloc> rootSignIn(ServiceLocator& sl) { return sl.get<SharedScope>()->read<AuthBloc>(); }

// What the session's and the admin panel's pages take from the sign-in and the binding.
void registerPageCollaborators(ServiceLocator& sl)
{
    // A plain pointer, because these functions are stored in the locator itself; it must still be
    // alive when a page calls them.
    ServiceLocator* locator = &sl;
    // The object is made at once, but the sign-in container is looked up only when a page calls
    // the function. The scope therefore needs to hold it by then, not while the locator is being
    // filled.
    sl.registerSingleton<SessionPagesCollaborators>(std::make_shared<SessionPagesCollaborators>(SessionPagesCollaborators{
        [locator] { rootSignIn(*locator)->add(authenticate::AuthEvent::Started{}); }}));
    // The working sections come from the binding feature; "Reset app" signs out.
    admin::AdminSectionContent sections = [locator](admin::AdminSection s, admin::CrumbSink crumbs, QWidget* parent) -> QWidget* {
        // Both sections take the binding container from the shared scope, so a change made in one
        // is seen by the other.
        auto bloc = locator->get<SharedScope>()->read<LocationBindingBloc>();
        // Held weakly, so an open section does not keep the sign-in container alive; once that
        // container is gone, the reset does nothing.
        auto resetApp = [weak = std::weak_ptr<AuthBloc>(rootSignIn(*locator))] {
            if (auto auth = weak.lock())
                auth->add(authenticate::AuthEvent::LogoutRequest{true});
        };
        if (s == admin::AdminSection::locationBinding)
            return new location::LocationBindingSection(bloc, resetApp, std::move(crumbs), parent);
        if (s == admin::AdminSection::deviceNaming)
            return new location::DeviceNamingSection(bloc, std::move(crumbs), parent);
        // A section other than the two above gets no widget, so the panel has to accept null.
        return nullptr;
    };
    sl.registerSingleton<admin::AdminPanelCollaborators>(
        std::make_shared<admin::AdminPanelCollaborators>(admin::AdminPanelCollaborators{std::move(sections)}));
}

} // namespace

// The order of these calls is free, since each one only stores recipes or functions that resolve
// later. What they draw on from outside, such as the database, the stores, the networking objects,
// the timer factory and the shared scope, must be registered before the first container is asked
// for.
void registerSession(ServiceLocator& sl)
{
    registerAppSession(sl);
    registerSignIn(sl);
    registerAdminAccess(sl);
    registerLocationBinding(sl);
    registerPageCollaborators(sl);
}

} // namespace tavrin::session
