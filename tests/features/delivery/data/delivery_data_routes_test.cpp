// The driver's calls through the real REST client against the loopback backend's delivery routes:
// what the backend receives and refuses, and that a wallet page on another host is never asked for.
#include "features/delivery/data/datasources/driver_data_sources.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/delivery_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_time.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace tavrin::delivery {
namespace {

using tavrin::testing::DeliveryBackendState;
using tavrin::testing::FakeBackend;
using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;
using tavrin::testing::runTask;

// Runs two local servers. The first plays the tenant's backend, and the second stands in for a
// stranger's host, so that a request sent there by mistake would be recorded instead of getting
// lost in the network.
class DeliveryDataRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both servers must be listening before their ports are read for the configuration below.
        // ASSERT ends SetUp at once if one of them cannot start.
        ASSERT_TRUE(backend.listen());
        ASSERT_TRUE(foreign.listen());
        auto config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        // Has to be added before the client is built from this configuration. It points the
        // foreign name at the second server's port.
        config.hostMap.add(QStringLiteral("evil.example"), QStringLiteral("127.0.0.1:%1").arg(foreign.port()));
        rest.emplace(config, tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        QHash<net::ApiRoute, QString> paths;
        // Every known route gets a path made from its own name, and callsTo in the tests looks
        // calls up by that same name.
        for (const net::ApiRouteKey& k : net::apiRouteKeys())
            paths.insert(k.route, QStringLiteral("/api/") + QString::fromLatin1(k.name));
        net::ApiRoutes::install(paths);
        tavrin::testing::installOrdersRoutes(backend, backOffice);
        // The delivery routes also get the back office's state, since a takeover on site goes
        // through the back office's assignment and still has to show in the driver's day.
        tavrin::testing::installDeliveryRoutes(backend, day, &backOffice);
        // Answers any GET with success, so a stray request would not fail here by itself; the
        // recorded list is what gives it away.
        foreign.routePrefix("GET", "/", [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{}); });
    }

    FakeBackend backend;
    FakeBackend foreign;
    tavrin::testing::OrdersBackendState backOffice;
    DeliveryBackendState day;
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    // Optional because the client needs a port that is known only once SetUp has run. Declared
    // last, it is destroyed first, while both servers still exist.
    std::optional<tavrin::testing::LoopbackRestClient> rest;
};

TEST_F(DeliveryDataRoutesTest, TheListAndItsRefusal)
{
    day.addOrder({});
    DriverOrdersDataSourceImpl remote(rest->api, time);
    const auto list = runTask(remote.activeOrders());
    ASSERT_TRUE(list) << list.error().toString().toStdString();
    EXPECT_EQ(list->allOrdersWithAction.size(), 1);
    const RecordedRequest& sent = backend.requests().back();
    // The token set on the client in SetUp; the data source does not pass one itself.
    EXPECT_EQ(sent.bearer(), QStringLiteral("USER-TOKEN"));
    EXPECT_FALSE(sent.json().value("location_id").isUndefined()) << "the client adds the location to every body";

    // A switch in the backend's state makes the same call fail, and the HTTP status has to reach
    // the caller inside the error.
    day.refuseActiveOrders = true;
    const auto refused = runTask(remote.activeOrders());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().exception.statusCode(), 400);
}

// The backend names a status in both languages, as a real one does, so the Arabic screens show
// its Arabic word; one it has no name for comes as it is.
TEST_F(DeliveryDataRoutesTest, AStatusComesWithItsArabicName)
{
    DeliveryBackendState::Order onTheWay;
    onTheWay.status = QStringLiteral("on the way");
    day.addOrder(onTheWay);
    DeliveryBackendState::Order odd;
    // A status with no Arabic name, so the same word is expected under both languages.
    odd.status = QStringLiteral("parked");
    day.addOrder(odd);
    DriverOrdersDataSourceImpl remote(rest->api, time);
    const auto list = runTask(remote.activeOrders());
    ASSERT_TRUE(list) << list.error().toString().toStdString();
    QList<QJsonObject> statuses;
    // The list can hold groups as well as orders, and get_if passes over whatever is not an order.
    // The statuses are compared in the order in which the two were added.
    for (const BaseOrder& entry : list->allOrdersWithAction)
        if (const auto* o = std::get_if<Order>(&entry))
            statuses << o->localizedStatus;
    EXPECT_EQ(statuses, (QList<QJsonObject>{QJsonObject{{"en", "on the way"}, {"ar", QString::fromUtf8("في الطريق")}},
                                            QJsonObject{{"en", "parked"}, {"ar", "parked"}}}));
}

TEST_F(DeliveryDataRoutesTest, TheTakeoverOnSiteGoesThroughTheBackOfficesAssignment)
{
    // Keeps just the id, and each later check looks the sub-order up again to see its current
    // state.
    const qint64 sub = day.addSubOrder(9, {}).id;
    // Starts out as someone else's, so that the true expected after the call can come only from
    // the assignment.
    day.subOrder(sub)->assignedToYou = false;
    DriverOrdersDataSourceImpl remote(rest->api, time);
    const auto r = runTask(remote.assignSubOrder(true, sub));
    ASSERT_TRUE(r) << r.error().toString().toStdString();
    EXPECT_TRUE(day.subOrder(sub)->assignedToYou);
    ASSERT_EQ(day.callsTo(QStringLiteral("location_sub_order_assign")).size(), 1);
    // The number passed in arrives as text, the same kind the data source's own request table
    // expects.
    EXPECT_EQ(day.callsTo(QStringLiteral("location_sub_order_assign")).front().body.value("sub_order_id"), QJsonValue(QString::number(sub)));
}

TEST_F(DeliveryDataRoutesTest, TheProofFormArrivesWithItsPhotoPart)
{
    const qint64 sub = day.addSubOrder(9, {}).id;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    DriverOrdersDataSourceImpl remote(rest->api, time);
    const auto r = runTask(remote.uploadSubPod({sub, {}, path}));
    ASSERT_TRUE(r) << r.error().toString().toStdString();
    const auto call = day.callsTo(QStringLiteral("driver_sub_upload_pod")).back();
    ASSERT_EQ(call.files.size(), 1);
    EXPECT_EQ(call.files.front().field, QStringLiteral("file"));
    EXPECT_EQ(call.files.front().fileName, QStringLiteral("shot.png"));
    // Decoded explicitly as a JPEG: the file was a PNG and keeps that name, so the name proves
    // nothing about the bytes.
    EXPECT_FALSE(QImage::fromData(call.files.front().data, "JPEG").isNull());
    // The data source puts just the sub-order id into the form. The tenant and the location are
    // added further on by the client, which is why they can be checked here and not with the fake
    // client.
    QStringList names;
    for (const auto& f : call.fields)
        names << f.first;
    EXPECT_TRUE(names.contains("sub_order_id") && names.contains("tenant") && names.contains("location_id")) << names.join(",").toStdString();
}

TEST_F(DeliveryDataRoutesTest, AWalletPageOnAnotherHostIsNeverAskedFor)
{
    DriverWalletDataSourceImpl wallet(rest->api, time);
    PageRequest next;
    next.url = QStringLiteral("https://evil.example/api/driver/wallet?page=2");
    const auto r = runTask(wallet.walletHist(next));
    EXPECT_FALSE(r);
    // The error alone would not be enough, since a reply that cannot be decoded also gives one. An
    // empty request list shows that the address was turned down before anything was sent.
    EXPECT_TRUE(foreign.requests().isEmpty());
}

} // namespace
} // namespace tavrin::delivery
