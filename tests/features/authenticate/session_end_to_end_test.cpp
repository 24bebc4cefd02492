// Sign in, bind this computer as a store, restart, and find the session restored: the real
// session stack over the real REST client, a database file, a preference file and one secure
// store, against the fake backend on loopback.
#include "core/app_session/data/app_session_repository_impl.h"
#include "core/app_session/data/db_session_rows.h"
#include "core/app_session/data/session_network_links.h"
#include "core/components/database/database.h"
#include "core/networking/bearer_tokens.h"
#include "core/networking/rest_client_dio.h"
#include "core/storage/secure_store.h"
#include "features/admin/data/repositories/admin_repository_impl.h"
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"
#include "features/authenticate/data/repositories/auth_repository_impl.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/fake_backend/session_routes.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using tavrin::testing::waitUntil;

namespace {

// One run of the application: every object is built anew over the same files and keyring.
struct AppRun {
    std::shared_ptr<net::DioManager> dio;
    std::shared_ptr<net::RestClientDio> client;
    std::shared_ptr<db::AppDatabase> database;
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<AppSessionViewSource> networkView;
    std::shared_ptr<AppSessionPrefs> prefs;
    std::shared_ptr<SessionTokenLink> tokens;
    std::shared_ptr<AppSessionRepository> repository;
    std::shared_ptr<AuthBloc> auth;
    std::shared_ptr<AdminSessionBloc> admin;
    std::unique_ptr<LocationBindingBloc> binding;
    QtTimerFactory timers;

    AppRun(const net::NetworkConfig& config, const QString& dir, std::shared_ptr<SecureStore> secure)
    {
        auto preferenceStore = std::make_shared<SettingsPreferenceStore>(dir + QStringLiteral("/prefs.ini"));
        dio = std::make_shared<net::DioManager>(config, std::make_shared<QNetworkAccessManager>());
        net::SessionProvider provider = [this]() -> net::NetworkSession* { return networkView.get(); };
        client = std::make_shared<net::RestClientDio>(dio, std::make_shared<net::BaseUrlResolver>(config, provider), provider);
        const auto paths = tavrin::testing::sessionRoutePaths();
        auto rest = std::make_shared<RestClientSessionLink>(client, [paths](const QString& key) { return paths.value(key); });
        tokens = std::make_shared<BearerTokenLink>(std::make_shared<net::BearerTokens>(dio, secure, preferenceStore), dio);
        database = std::make_shared<db::AppDatabase>(
            dir, db::DatabaseServices{secure, std::make_shared<PreferencesDaoImpl>(preferenceStore), nullptr, nullptr});
        prefs = std::make_shared<AppSessionPrefs>(preferenceStore, secure);
        auto local = std::make_shared<AppSessionLocalDataSource>(std::make_shared<DbSessionRows>(database), prefs);
        repository = std::make_shared<AppSessionRepositoryImpl>(local, std::make_shared<AppSessionRemoteDataSourceImpl>(rest));
        session = std::make_shared<AppSessionBloc>(repository, tokens);
        networkView = std::make_shared<AppSessionViewSource>(session);
        auto authRemote = std::make_shared<AuthRemoteDataSourceImpl>(rest);
        auto s = session;
        auth = std::make_shared<AuthBloc>(std::make_shared<AuthRepositoryImpl>(authRemote, tokens, [s] { return s->snapshot(); }),
                                          std::make_shared<AuthCacheRepositoryImpl>(secure), session, tokens, prefs);
        admin = std::make_shared<AdminSessionBloc>(
            std::make_shared<AdminUseCase>(std::make_shared<AdminAccessRepositoryImpl>(authRemote, [s] { return s->snapshot(); })),
            session);
        auto repo = repository;
        binding = std::make_unique<LocationBindingBloc>(
            std::make_shared<LocationRepositoryImpl>(
                std::make_shared<LocationRemoteDataSource>(rest, tokens, [] { return QStringLiteral("1.0.0"); })),
            session, admin, tokens, [repo] { return repo->bootstrap(); }, timers);
    }

    ~AppRun()
    {
        binding.reset();
        admin->closeAdmin();
        auth->close();
        session->closeSession();
        // Let reads already on the database worker come back while their owners still live.
        (void)waitUntil([] { return false; }, 300);
    }
};

} // namespace

TEST(SessionEndToEnd, SignInBindAsStoreRestartAndRestore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    auto state = tavrin::testing::demoSessionBackend();
    tavrin::testing::installSessionRoutes(backend, state);

    net::NetworkConfig config;
    config.centralHost = QStringLiteral("https://central.test/");
    config.tenantHostSuffix = QStringLiteral("tenant.test");
    const QString target = QStringLiteral("127.0.0.1:%1").arg(backend.port());
    config.hostMap.add(QStringLiteral("central.test"), target);
    config.hostMap.add(QStringLiteral("*.tenant.test"), target);
    auto keyring = std::make_shared<InMemorySecureStore>();

    {
        AppRun app(config, dir.path(), keyring);
        ASSERT_TRUE(waitUntil([&] { return app.session->state().status() == AppSessionStatus::idle; }, 10000));
        EXPECT_EQ(app.session->snapshot(), nullptr);
        app.auth->add(AuthEvent::Started{});
        ASSERT_TRUE(waitUntil([&] { return app.auth->state().accessState.status == AuthStatus::guest; }));

        // Sign in with the phone number, as the form would send it.
        app.auth->add(AuthEvent::LoginRequest::of(
            {QStringLiteral("+966500000001"), detectIdentifierType(QStringLiteral("+966500000001")), QStringLiteral("demo1234")}));
        ASSERT_TRUE(waitUntil([&] {
            const auto s = app.session->snapshot();
            return app.auth->state().accessState.status == AuthStatus::authenticated && s && s->activeTenant;
        }, 10000)) << app.auth->state().toString().toStdString();
        EXPECT_EQ(app.session->snapshot()->user.id, 1);
        EXPECT_TRUE(backend.requestsTo(QStringLiteral("/api/auth/login")).first().json().contains("phone_number"));

        // Bind this computer to the demo store as a shared store device.
        const TenantEntity demo = *app.session->snapshot()->activeTenant;
        app.binding->add(LocationBindingEvent::TenantSelected{demo});
        app.binding->add(LocationBindingEvent::UserTypeSelected{false});
        app.binding->add(LocationBindingEvent::LocationsRequested{true});
        ASSERT_TRUE(waitUntil([&] { return app.binding->state().locations.list.isLoaded(); }, 10000));
        const auto locations = app.binding->state().locations.list.itemsOrEmpty();
        ASSERT_EQ(locations.size(), 1u);
        app.binding->add(LocationBindingEvent::LocationSelected{locations.front()});
        app.binding->add(LocationBindingEvent::DeviceNameCheckRequested{QStringLiteral("Front Till")});
        ASSERT_TRUE(waitUntil([&] { return app.binding->state().nameCheck == NameCheckStatus::available(); }, 10000));
        app.binding->add(LocationBindingEvent::Submitted{QStringLiteral("Front Till"), std::nullopt});
        ASSERT_TRUE(waitUntil([&] {
            const auto k = app.binding->state().status.kind();
            return k == BindStatus::Kind::success || k == BindStatus::Kind::failure;
        }, 12000));
        ASSERT_EQ(app.binding->state().status.kind(), BindStatus::Kind::success) << app.binding->state().status.toString().toStdString();
        EXPECT_FALSE(app.binding->state().status.requiresLogout());
        ASSERT_TRUE(waitUntil([&] { return !app.session->permissionsSyncing().value(); }));
        EXPECT_EQ(app.session->snapshot()->deviceMode, DeviceMode::store);
        // The binding was tenant-scoped: it went to the tenant host with the tenant's id.
        const auto bindRequests = backend.requestsTo(QStringLiteral("/api/locations/set"));
        ASSERT_EQ(bindRequests.size(), 1);
        EXPECT_EQ(bindRequests.first().json().value("tenant").toString(), QStringLiteral("demo"));
    }
    // The keyring holds the tokens, never the preference file.
    QFile prefsFile(dir.path() + QStringLiteral("/prefs.ini"));
    ASSERT_TRUE(prefsFile.open(QIODevice::ReadOnly));
    const QByteArray prefsText = prefsFile.readAll();
    EXPECT_FALSE(prefsText.contains("loc-1-"));
    EXPECT_FALSE(prefsText.contains("user-1-"));
    EXPECT_FALSE(prefsText.contains("demo1234"));

    backend.clearRequests();
    AppRun restarted(config, dir.path(), keyring);
    ASSERT_TRUE(waitUntil([&] { return restarted.session->snapshot() != nullptr; }, 10000));
    const auto s = restarted.session->snapshot();
    EXPECT_EQ(s->deviceMode, DeviceMode::store);
    ASSERT_TRUE(s->activeTenant);
    EXPECT_EQ(s->activeTenant->id, QStringLiteral("demo"));
    ASSERT_TRUE(s->boundLocation);
    EXPECT_EQ(s->boundLocation->id, 1);
    EXPECT_EQ(s->boundLocation->locationUserId, 9001);
    EXPECT_EQ(s->deviceName, QStringLiteral("Front Till"));
    EXPECT_TRUE(s->locationToken && s->locationToken->startsWith(QStringLiteral("loc-1-")));
    EXPECT_EQ(s->user.id, 9001); // a store binding signs the location's own account in
    EXPECT_TRUE(restarted.dio->hasLocationToken());
    restarted.auth->add(AuthEvent::Started{});
    ASSERT_TRUE(waitUntil([&] { return restarted.auth->state().accessState.status == AuthStatus::authenticated; }));

    // The restored session refreshes its permissions with the location token of the store.
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo(QStringLiteral("/api/v2/user/permissions")).isEmpty(); }, 10000));
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/api/v2/user/permissions")).first().bearer().startsWith(QStringLiteral("loc-1-")));
    ASSERT_TRUE(waitUntil([&] {
        const auto now = restarted.session->snapshot();
        return now && now->activeTenant && AppSessionSnapshotExt(*now).canAccessPos();
    }, 10000));
}
