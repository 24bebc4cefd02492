// Sign in, bind this computer as a store, restart, and find the session restored: the app as
// the injection container builds it, with the network and the stores replaced by a loopback
// backend, a database folder, a preference file and one secure store.
#include "app/composition/network_composition.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/api_routes.h"
#include "core/networking/dio_manager.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "core/services/web_socket/web_socket_manager_provider.h"
#include "injection_container.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/session_routes.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QWebSocket>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using tavrin::testing::waitUntil;

namespace {

// One run of the application: the locator is filled anew over the same files and keyring.
struct AppRun {
    ServiceLocator sl;
    std::shared_ptr<net::DioManager> dio;
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<AuthBloc> auth;
    std::shared_ptr<AdminSessionBloc> admin;
    std::shared_ptr<LocationBindingBloc> binding;

    int socketsMade = 0;

    AppRun(const net::NetworkConfig& config, const QString& dir, std::shared_ptr<SecureStore> secure)
    {
        injection_container::Seams seams;
        seams.webSockets = [this] {
            ++socketsMade;
            return std::make_unique<QWebSocket>();
        };
        seams.networkAccess = [] { return std::make_shared<QNetworkAccessManager>(); };
        seams.networkConfig = config;
        seams.preferences = [dir] { return std::make_shared<SettingsPreferenceStore>(dir + QStringLiteral("/prefs.ini")); };
        seams.secureStore = [secure] { return secure; };
        seams.databaseDir = dir;
        injection_container::init(sl, seams);
        dio = sl.get<net::DioManager>();
        session = sl.get<AppSessionBloc>();
        auth = sl.get<AuthBloc>();
        admin = sl.get<AdminSessionBloc>();
        binding = sl.get<LocationBindingBloc>();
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

    // The realtime side: the backend authorises channels, a Pusher-protocol server takes them.
    tavrin::testing::FakePusherServer pusher(QStringLiteral("e2e-key"), QStringLiteral("e2e-secret"));
    ASSERT_TRUE(pusher.listen());
    backend.enableChannelAuth({QStringLiteral("e2e-key"), QStringLiteral("e2e-secret"), QStringLiteral("/api/broadcasting/auth"), {}});

    net::NetworkConfig config;
    config.centralHost = QStringLiteral("https://central.test/");
    config.tenantHostSuffix = QStringLiteral("stores.test");
    const QString target = QStringLiteral("127.0.0.1:%1").arg(backend.port());
    config.hostMap.add(QStringLiteral("central.test"), target);
    config.hostMap.add(QStringLiteral("*.stores.test"), target);
    config.hostMap.add(QStringLiteral("ws.stores.test"), QStringLiteral("127.0.0.1:%1").arg(pusher.port()));
    config.wsUrl = QStringLiteral("wss://ws.stores.test/app/e2e-key?protocol=7&client=tavrin&version=1.0");
    config.wsAppUrl = QStringLiteral("https://tenant.stores.test"); // "tenant" is the placeholder
    config.presenceChannel = QStringLiteral("presence-tenant");
    config.devicePresenceChannel = QStringLiteral("presence-device.tenantId");
    config.userPresenceChannel = QStringLiteral("presence-users.tenant");
    config.notificationChannel = QStringLiteral("private-tenant.notifications.userId");
    auto keyring = std::make_shared<InMemorySecureStore>();
    // The backend serves the session routes where the build's route table sends them.
    for (const auto& [key, path] : tavrin::testing::sessionRoutePaths().asKeyValueRange())
        ASSERT_EQ(composition::configuredApiRoutes().value(*net::routeNamed(key)), path) << key.toStdString();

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
        ASSERT_EQ(locations.size(), 1);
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
        ASSERT_TRUE(waitUntil([&] { return !app.session->state().permissionsSyncing(); }));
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

    // The restored store till connects to the realtime server and subscribes its channels with
    // the location token, through the socket the seam made.
    EXPECT_EQ(pusher.connectionCount(), 0) << "nothing connects before the manager is read";
    realtime::WebSocketManager& manager = restarted.sl.get<realtime::WebSocketManagerProvider>()->read();
    EXPECT_EQ(&restarted.sl.get<realtime::WebSocketManagerProvider>()->read(), &manager);
    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().size() >= 3; }, 10000)) << pusher.subscribed().join(", ").toStdString();
    EXPECT_TRUE(manager.isConnected());
    EXPECT_EQ(restarted.socketsMade, 1);
    QStringList channels = pusher.subscribed();
    channels.sort();
    EXPECT_EQ(channels, (QStringList{"presence-demo", "presence-device.demo", "private-demo.notifications.9001"}));
    for (const auto& r : backend.requestsTo(QStringLiteral("/api/broadcasting/auth"))) {
        EXPECT_EQ(r.header("host"), "demo.stores.test");
        EXPECT_TRUE(r.bearer().startsWith(QStringLiteral("loc-1-")));
    }
}
