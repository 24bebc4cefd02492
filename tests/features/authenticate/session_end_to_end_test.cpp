// Sign in, bind this computer as a store, restart, and find the session restored: the app as
// the injection container builds it, with the network and the stores replaced by a loopback
// backend, a database folder, a preference file and one secure store.
#include "app/composition/network_composition.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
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
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_app_seams.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/session_routes.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QWebSocket>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::admin;
using namespace tavrin::authenticate;
using namespace tavrin::location;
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
        auto seams = tavrin::testing::loopbackAppSeams(config, dir, std::move(secure));
        seams.webSockets = [this] {
            ++socketsMade;
            return std::make_unique<QWebSocket>();
        };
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
        // Reads already on the database worker come back while their owners still live.
        EXPECT_TRUE(tavrin::testing::databaseCameRound(*sl.get<db::AppDatabase>()));
    }
};

// One plain request to the backend, as `host`, with `token`; the status of its answer.
int statusOf(tavrin::testing::FakeBackend& backend, const QByteArray& method, const QString& pathAndQuery, const QString& host,
             const QString& token, const QJsonObject& body = {})
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(backend.port()).arg(pathAndQuery)));
    request.setRawHeader("Host", host.toUtf8());
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = nam.sendCustomRequest(request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson());
    const bool done = waitUntil([&] { return reply->isFinished(); }, 10000);
    const int status = done ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : -1;
    reply->deleteLater();
    return status;
}

QString signInToken(tavrin::testing::FakeBackend& backend, const QString& email, const QString& password)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/auth/login").arg(backend.port())));
    request.setRawHeader("Host", "central.test");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = nam.post(request, QJsonDocument(QJsonObject{{"email", email}, {"password", password}}).toJson());
    if (!waitUntil([&] { return reply->isFinished(); }, 10000))
        return {};
    const QString token = QJsonDocument::fromJson(reply->readAll()).object().value("token").toString();
    reply->deleteLater();
    return token;
}

} // namespace

TEST(SessionEndToEnd, TenantRoutesCheckTheTokenAndTheHost)
{
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    auto state = tavrin::testing::demoSessionBackend();
    state->tenantHostSuffix = QStringLiteral("stores.test");
    state->accounts.append({QStringLiteral("other@tavrin.test"), QString(), QStringLiteral("other1234"),
                            QJsonObject{{"id", 2}, {"name", "Other User"}, {"email", "other@tavrin.test"}},
                            QJsonArray{tavrin::testing::demoTenantNamed(QStringLiteral("other"), QStringLiteral("Other Co"))}});
    tavrin::testing::installSessionRoutes(backend, state);
    const QString demoUser = signInToken(backend, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    const QString otherUser = signInToken(backend, QStringLiteral("other@tavrin.test"), QStringLiteral("other1234"));
    ASSERT_FALSE(demoUser.isEmpty());
    ASSERT_FALSE(otherUser.isEmpty());

    struct Case {
        const char* what;
        QString host;
        QString token;
        int status;
    };
    const std::vector<Case> cases = {
        {"the tenant's user on its host", QStringLiteral("demo.stores.test"), demoUser, 200},
        {"a user of another tenant", QStringLiteral("demo.stores.test"), otherUser, 401},
        {"an unknown token", QStringLiteral("demo.stores.test"), QStringLiteral("user-1-999"), 401},
        {"no token", QStringLiteral("demo.stores.test"), QString(), 401},
        {"the central host", QStringLiteral("central.test"), demoUser, 404},
        {"another tenant's host", QStringLiteral("other.stores.test"), demoUser, 401},
    };
    const QJsonObject bind{{"id", 1}, {"tenant", "demo"}, {"device_name", "Till"}, {"version", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statusOf(backend, "GET", QStringLiteral("/api/locations?page=1"), c.host, c.token), c.status);
        EXPECT_EQ(statusOf(backend, "GET", QStringLiteral("/api/locations/devices?location_id=1&page=1"), c.host, c.token), c.status);
        EXPECT_EQ(statusOf(backend, "GET", QStringLiteral("/api/locations/check-device-name?location_id=1&device_name=T"), c.host,
                           c.token),
                  c.status);
        EXPECT_EQ(statusOf(backend, "POST", QStringLiteral("/api/locations/set"), c.host, c.token, bind), c.status);
    }
}

TEST(SessionEndToEnd, ALocationBoundComputerRefusesAUserOfAnotherTenantAfterASignOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    auto state = tavrin::testing::demoSessionBackend();
    state->tenantHostSuffix = QStringLiteral("stores.test");
    state->accounts.append({QStringLiteral("other@tavrin.test"), QString(), QStringLiteral("other1234"),
                            QJsonObject{{"id", 2}, {"name", "Other User"}, {"email", "other@tavrin.test"}},
                            QJsonArray{tavrin::testing::demoTenantNamed(QStringLiteral("other"), QStringLiteral("Other Co"))}});
    tavrin::testing::installSessionRoutes(backend, state);
    auto keyring = std::make_shared<InMemorySecureStore>();
    AppRun app(tavrin::testing::loopbackNetwork(backend.port()), dir.path(), keyring);
    ASSERT_TRUE(waitUntil([&] { return app.session->state().status() == AppSessionStatus::idle; }, 10000));
    app.auth->add(AuthEvent::Started{});
    auto signIn = [&](const char* email, const char* password) {
        app.auth->add(AuthEvent::LoginRequest::of({QString::fromLatin1(email), IdentifierType::email, QString::fromLatin1(password)}));
        return waitUntil([&] {
            const auto k = app.auth->state().accessState.flow.kind();
            return k == AuthFlow::Kind::loaded || k == AuthFlow::Kind::failure;
        }, 10000);
    };
    ASSERT_TRUE(signIn("demo@tavrin.test", "demo1234"));
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot() && app.session->snapshot()->activeTenant; }, 10000));

    // Bind this computer to the demo store for personal sign-ins, then sign out as the binding asks.
    app.binding->add(LocationBindingEvent::TenantSelected{*app.session->snapshot()->activeTenant});
    app.binding->add(LocationBindingEvent::UserTypeSelected{true});
    app.binding->add(LocationBindingEvent::LocationsRequested{true});
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().locations.list.isLoaded(); }, 10000));
    ASSERT_EQ(app.binding->state().locations.list.itemsOrEmpty().size(), 1);
    app.binding->add(LocationBindingEvent::LocationSelected{app.binding->state().locations.list.itemsOrEmpty().front()});
    app.binding->add(LocationBindingEvent::Submitted{QStringLiteral("Desk 1"), std::nullopt});
    ASSERT_TRUE(waitUntil([&] {
        const auto k = app.binding->state().status.kind();
        return k == BindStatus::Kind::success || k == BindStatus::Kind::failure;
    }, 12000));
    ASSERT_EQ(app.binding->state().status.kind(), BindStatus::Kind::success) << app.binding->state().status.toString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot() && app.session->snapshot()->deviceMode == DeviceMode::locationPersonal; }));
    app.auth->add(AuthEvent::LogoutRequest{false});
    ASSERT_TRUE(waitUntil([&] { return app.auth->state().accessState.status == AuthStatus::guest && !app.session->snapshot(); }, 10000));

    // A user of another tenant is refused, and nothing of them is kept or used.
    backend.clearRequests();
    ASSERT_TRUE(signIn("other@tavrin.test", "other1234"));
    ASSERT_EQ(app.auth->state().accessState.flow.kind(), AuthFlow::Kind::failure);
    EXPECT_EQ(app.auth->state().accessState.status, AuthStatus::guest);
    EXPECT_EQ(app.auth->state().accessState.flow.failure()->exception.message().en, QStringLiteral("Don't have Demo Retail tenant"));
    EXPECT_EQ(app.auth->state().accessState.flow.failure()->exception.message().ar, QStringLiteral("لايوجد لديك هذه الشركة"));
    ASSERT_TRUE(tavrin::testing::appCameRound(*app.sl.get<db::AppDatabase>(), *app.dio, backend));
    EXPECT_EQ(app.session->snapshot(), nullptr);
    EXPECT_FALSE(app.dio->hasUserToken());
    ASSERT_EQ(backend.requestsTo(tavrin::testing::kRoundTripMarkerPath).size(), 1);
    for (const auto& r : backend.requests()) {
        if (r.path != tavrin::testing::kRoundTripMarkerPath) {
            EXPECT_EQ(r.path, QStringLiteral("/api/auth/login")) << "no request after the refusal";
        }
    }

    // The tenant's own user still signs in, on the bound tenant.
    ASSERT_TRUE(signIn("demo@tavrin.test", "demo1234"));
    ASSERT_EQ(app.auth->state().accessState.status, AuthStatus::authenticated);
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot() != nullptr; }, 10000));
    EXPECT_EQ(app.session->snapshot()->deviceMode, DeviceMode::locationPersonal);
    EXPECT_EQ(app.session->snapshot()->activeTenant->id, QStringLiteral("demo"));
    EXPECT_EQ(app.session->snapshot()->boundLocation->id, 1);
}

TEST(SessionEndToEnd, SignInBindAsStoreRestartAndRestore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    auto state = tavrin::testing::demoSessionBackend();
    state->tenantHostSuffix = QStringLiteral("stores.test");
    tavrin::testing::installSessionRoutes(backend, state);

    // The realtime side: the backend authorises channels, a Pusher-protocol server takes them.
    tavrin::testing::FakePusherServer pusher(tavrin::testing::kLoopbackRealtimeKey, tavrin::testing::kLoopbackRealtimeSecret);
    ASSERT_TRUE(pusher.listen());
    backend.enableChannelAuth({tavrin::testing::kLoopbackRealtimeKey, tavrin::testing::kLoopbackRealtimeSecret,
                               QStringLiteral("/api/broadcasting/auth"), {}});

    net::NetworkConfig config = tavrin::testing::loopbackNetwork(backend.port());
    tavrin::testing::mapLoopbackRealtime(config, pusher.port());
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
    // No biometric unlock here, so the password is kept nowhere.
    for (const auto& value : keyring->contents())
        EXPECT_FALSE(value.contains(QStringLiteral("demo1234")));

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
