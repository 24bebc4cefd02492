// The sync engine as the running app builds it: a computer signed in and bound to a store pulls
// the catalogue with its item pictures, refreshes an updated item's picture, and applies a stock
// change that arrives on the realtime channel, all against the loopback backend.
#include "app/composition/network_composition.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/helpers/image_cache_managers.h"
#include "core/services/web_socket/web_socket_manager.h"
#include "core/services/web_socket/web_socket_manager_provider.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/sync_registrations.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_app_seams.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_backend/session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::authenticate;
using namespace tavrin::location;
using tavrin::testing::runTask;
using tavrin::testing::waitUntil;

namespace {

// What the item picture cache holds for `itemId` now, or empty.
QByteArray cachedPicture(qint64 itemId)
{
    const auto file = runTask(ItemImageCacheManager::instance().store().getFileFromCache(ItemImageCacheManager::cacheKey(itemId)));
    if (!file)
        return {};
    QFile f(*file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setPicture(QJsonArray& items, qint64 id, const QString& url)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject o = items.at(i).toObject();
        if (o.value("id").toInteger() == id) {
            o.insert(QStringLiteral("image_view_url"), url);
            items.replace(i, o);
        }
    }
}

} // namespace

TEST(SyncAppEndToEnd, AStoreTillRefreshesPicturesAndTakesRealtimeStockChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    auto sessionState = tavrin::testing::demoSessionBackend();
    sessionState->tenantHostSuffix = QStringLiteral("stores.test");
    tavrin::testing::installSessionRoutes(backend, sessionState);

    // The gateway's catalogue, two items with pictures the backend serves (each picture's bytes
    // are its own path).
    auto gateway = tavrin::testing::demoSyncGateway();
    gateway->changes.clear();
    const QString pictures = QStringLiteral("http://127.0.0.1:%1/img/").arg(backend.port());
    setPicture(gateway->items, 102, pictures + QStringLiteral("102-a.png"));
    setPicture(gateway->items, 103, pictures + QStringLiteral("103-a.png"));
    tavrin::testing::installSyncGatewayRoutes(backend, gateway);
    backend.routePrefix("GET", QStringLiteral("/img/"), [](const tavrin::testing::RecordedRequest& r) {
        return tavrin::testing::FakeResponse::text(r.path.toUtf8(), 200, "image/png");
    });
    // The process-wide picture cache may hold these items from an earlier run.
    for (qint64 id : {102, 103})
        runTask(ItemImageCacheManager::instance().evict(id));
    ASSERT_TRUE(cachedPicture(102).isEmpty());

    tavrin::testing::FakePusherServer pusher(tavrin::testing::kLoopbackRealtimeKey, tavrin::testing::kLoopbackRealtimeSecret);
    ASSERT_TRUE(pusher.listen());
    backend.enableChannelAuth({tavrin::testing::kLoopbackRealtimeKey, tavrin::testing::kLoopbackRealtimeSecret,
                               QStringLiteral("/api/broadcasting/auth"), {}});
    net::NetworkConfig config = tavrin::testing::loopbackNetwork(backend.port());
    tavrin::testing::mapLoopbackRealtime(config, pusher.port());

    ServiceLocator sl;
    injection_container::init(sl, tavrin::testing::loopbackAppSeams(config, dir.path()));
    // The boot starts the sync's session gate once the first screen stands; no screen here.
    sync::startSessionGate(sl);
    auto app = sl.get<AppSessionBloc>();
    auto auth = sl.get<AuthBloc>();
    auto binding = sl.get<LocationBindingBloc>();
    auto database = sl.get<db::AppDatabase>();
    auto scalar = [&](const QString& sql) {
        const auto r = runTask(database->run<qint64>(
            [sql](db::Executor& ex) { return db::readInteger(ex.select(sql).front().value(QStringLiteral("n"))); }));
        return r ? *r : -1;
    };

    // Sign in and bind this computer to the demo store as a till.
    ASSERT_TRUE(waitUntil([&] { return app->state().status() == AppSessionStatus::idle; }, 10000));
    auth->add(AuthEvent::Started{});
    auth->add(AuthEvent::LoginRequest::of({QStringLiteral("demo@tavrin.test"), IdentifierType::email, QStringLiteral("demo1234")}));
    ASSERT_TRUE(waitUntil([&] { return app->snapshot() && app->snapshot()->activeTenant; }, 10000));
    binding->add(LocationBindingEvent::TenantSelected{*app->snapshot()->activeTenant});
    binding->add(LocationBindingEvent::UserTypeSelected{false});
    binding->add(LocationBindingEvent::LocationsRequested{true});
    ASSERT_TRUE(waitUntil([&] { return binding->state().locations.list.isLoaded(); }, 10000));
    binding->add(LocationBindingEvent::LocationSelected{binding->state().locations.list.itemsOrEmpty().front()});
    binding->add(LocationBindingEvent::DeviceNameCheckRequested{QStringLiteral("Front Till")});
    ASSERT_TRUE(waitUntil([&] { return binding->state().nameCheck == NameCheckStatus::available(); }, 10000));
    binding->add(LocationBindingEvent::Submitted{QStringLiteral("Front Till"), std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return app->snapshot() && app->snapshot()->deviceMode == DeviceMode::store; }, 12000));
    // The till's references carry the device id the binding stored, inside the location's prefix.
    ASSERT_EQ(app->snapshot()->deviceId, QStringLiteral("dev-1"));
    ASSERT_TRUE(app->snapshot()->boundLocation);
    const QString location = pos::ReferenceNumberGenerator::locationCode(app->snapshot()->boundLocation->code);
    const auto file = runTask(database->run<qint64>([](db::Executor& ex) { return ex.fileCode(); }));
    ASSERT_TRUE(file);
    EXPECT_EQ(sl.get<pos::ReferenceNumberGenerator>()->prefix(*file).mid(8),
              QStringLiteral("-%1-0E4FPR-%2-").arg(location, pos::ReferenceNumberGenerator::fileCodeText(*file)));

    // The bound till downloads the catalogue and, behind it, the items' pictures.
    ASSERT_TRUE(waitUntil([&] { return scalar(QStringLiteral("SELECT COUNT(*) AS n FROM items")) == 24; }, 15000));
    ASSERT_TRUE(waitUntil([&] { return cachedPicture(102) == "/img/102-a.png" && cachedPicture(103) == "/img/103-a.png"; }, 10000));

    // Item 102 gets a new picture: the pull removes the stored one and loads the new address.
    QJsonObject changed;
    for (const QJsonValue& v : gateway->items)
        if (v.toObject().value("id").toInteger() == 102)
            changed = v.toObject();
    changed.insert(QStringLiteral("image_view_url"), pictures + QStringLiteral("102-b.png"));
    changed.insert(QStringLiteral("price"), 12.0);
    gateway->addChange(QStringLiteral("items"), changed);
    // (A pull the bootstrap's end set going may still be out: asked again until one brings it.)
    ASSERT_TRUE(waitUntil([&] {
        runTask(sl.get<sync::SyncEngine>()->triggerPull());
        return scalar(QStringLiteral("SELECT COUNT(*) AS n FROM items WHERE id = 102 AND price = 12.0")) == 1;
    }, 10000)) << gateway->callsTo(QStringLiteral("/sync")).size();
    ASSERT_TRUE(waitUntil([&] { return cachedPicture(102) == "/img/102-b.png"; }, 10000)) << cachedPicture(102).toStdString();
    EXPECT_EQ(cachedPicture(103), "/img/103-a.png") << "an item that did not change keeps its picture";
    EXPECT_EQ(backend.requestsTo(QStringLiteral("/img/103-a.png")).size(), 1);

    // A stock change on the store's channel reaches the running app's catalogue.
    ASSERT_EQ(scalar(QStringLiteral("SELECT quantity AS n FROM items WHERE id = 103")), 40);
    realtime::WebSocketManager& manager = sl.get<realtime::WebSocketManagerProvider>()->read();
    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().contains(QStringLiteral("presence-demo")); }, 10000))
        << pusher.subscribed().join(", ").toStdString();
    EXPECT_TRUE(manager.isConnected());
    const QJsonObject frame{{"feature_type", "item-quantity"},
                            {"type", "item-quantity-updated"},
                            {"item", QJsonObject{{"id", 103}, {"quantity", 7}}}};
    pusher.trigger(QStringLiteral("presence-demo"), realtime::kBroadcastNotificationEvent,
                   QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    EXPECT_TRUE(waitUntil([&] { return scalar(QStringLiteral("SELECT quantity AS n FROM items WHERE id = 103")) == 7; }, 10000));
    EXPECT_EQ(scalar(QStringLiteral("SELECT quantity AS n FROM items WHERE id = 102")), 40);

    runTask(sl.get<sync::SyncEngine>()->shutdown());
    binding.reset();
    sl.get<admin::AdminSessionBloc>()->closeAdmin();
    auth->close();
    app->closeSession();
    EXPECT_TRUE(tavrin::testing::databaseCameRound(*database));
}
