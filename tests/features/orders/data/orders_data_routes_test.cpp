// The orders data access through the real REST client against the loopback backend: what the
// backend receives, and that server-given addresses on other hosts are never requested.
#include "features/orders/data/datasources/orders_remote_data_source.h"
#include "features/orders/data/options/orders_options_fetcher.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/run_task.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

namespace tavrin::orders {
namespace {

using tavrin::testing::FakeBackend;
using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;
using tavrin::testing::runTask;

// Runs two loopback servers: one stands for the tenant's own host and the other for a foreign
// host. A request that goes to the wrong place is therefore recorded and can be counted, where
// otherwise it would just fail to connect.
class OrdersDataRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both servers must be listening before the configuration is built, since their ports are
        // written into it.
        ASSERT_TRUE(backend.listen());
        ASSERT_TRUE(foreign.listen());
        auto config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        // The foreign name leads to a live server. Without this entry a request to it would fail
        // on name lookup, and the refusal test would pass even if the client had tried to send.
        config.hostMap.add(QStringLiteral("evil.example"), QStringLiteral("127.0.0.1:%1").arg(foreign.port()));
        rest.emplace(config, tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        net::ApiRoutes::install({{net::ApiRoute::location_orders, QStringLiteral("/api/location/orders")},
                                 {net::ApiRoute::location_drivers, QStringLiteral("/api/location/drivers")},
                                 {net::ApiRoute::order_fullfillment_locations, QStringLiteral("/api/location/fulfillment-locations")}});
        // Any GET gets a well-formed empty answer, so a foreign request that slipped through would
        // succeed and break the test's expectation of a failure.
        foreign.routePrefix("GET", "/", [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{"status", "ok"}, {"data", QJsonArray{}}}); });
    }

    FakeBackend backend;
    FakeBackend foreign;
    // It is optional because the client needs a port that is known only once SetUp has run.
    // Declared last, it is destroyed before the servers it talks to.
    std::optional<tavrin::testing::LoopbackRestClient> rest;
};

TEST_F(OrdersDataRoutesTest, ListQueryArrivesWithEveryValueWhole)
{
    backend.route("GET", "/api/location/orders", [](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"orders", QJsonArray{}}, {"pagination", QJsonObject{}}});
    });
    OrdersRemoteDataSourceImpl remote(rest->api);
    // The values hold characters that have a meaning in a query. Sent unescaped, "o&2" would
    // arrive as the cursor "o" and a stray key "2".
    FetchOrdersParams params{"all", QStringLiteral("o&2"), std::nullopt, QStringLiteral("fish & chips=1"),
                             {{"status", QVariantList{"pending", "ready for pickup"}}, {"filters[branch]", QVariantList{3, 4}}}};
    const auto r = runTask(remote.fetchOrders(params));
    ASSERT_TRUE(r.has_value()) << r.error().toString().toStdString();

    ASSERT_EQ(backend.requests().size(), 1);
    const QUrlQuery q = backend.requests()[0].query();
    // Keys compared decoded: the client percent-encodes the brackets of list keys.
    const auto value = [&](const char* key) {
        // All values under the key are collected, so repeated list keys are seen in order and an
        // empty list means the key was not sent.
        QStringList values;
        for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
            if (k == QLatin1String(key))
                values << v;
        return values;
    };
    EXPECT_EQ(value("search"), QStringList{"fish & chips=1"});
    EXPECT_EQ(value("orders_cursor"), QStringList{"o&2"});
    // The status list travels as one JSON text under a single key, while the branch filter on the
    // next line becomes one "[]" key for each value.
    EXPECT_EQ(value("status"), QStringList{R"({"status":["pending","ready for pickup"]})"});
    EXPECT_EQ(value("filters[branch][]"), (QStringList{"3", "4"}));
    EXPECT_EQ(value("per_page"), QStringList{"15"});
    EXPECT_EQ(value("order_type"), QStringList{"all"});
    // The cursor passed as nullopt leaves its key out of the query altogether.
    EXPECT_TRUE(value("sub_orders_cursor").isEmpty());
}

TEST_F(OrdersDataRoutesTest, ServerGivenAddressesOnAnotherHostAreRefusedUnsent)
{
    OrdersRemoteDataSourceImpl remote(rest->api);
    net::PageRequest next;
    next.url = QStringLiteral("https://evil.example/api/location/drivers?page=2");
    const auto drivers = runTask(remote.fetchDrivers(next));
    ASSERT_FALSE(drivers.has_value());

    // Option sources carry an address from the server too, so they must be held to the same rule
    // as next-page links.
    dynamic_form::DynamicFilterRemote source;
    source.url = QStringLiteral("https://evil.example/api/branches");
    const auto options = runTask(ordersOptionsFetcher(rest->api, net::ApiRoute::order_fullfillment_locations)(source, {}, 1));
    ASSERT_FALSE(options.has_value());

    EXPECT_TRUE(foreign.requests().isEmpty()) << "a foreign address was requested";
    // The tenant's server must be untouched as well: the refusal comes before sending, and the
    // request is not redirected to the route's own path.
    EXPECT_TRUE(backend.requests().isEmpty());

    // The same address on the tenant's own host is followed.
    backend.route("GET", "/api/branches", [](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "Main"}}}}});
    });
    source.url = QStringLiteral("https://t1.tenant.test/api/branches");
    const auto own = runTask(ordersOptionsFetcher(rest->api, net::ApiRoute::order_fullfillment_locations)(source, {}, 1));
    ASSERT_TRUE(own.has_value()) << own.error().toString().toStdString();
    EXPECT_EQ(own->items.size(), 1);
    // The single request is the one just made, which confirms again that the two refused calls
    // left nothing behind.
    EXPECT_EQ(backend.requests().size(), 1);
}

} // namespace
} // namespace tavrin::orders
