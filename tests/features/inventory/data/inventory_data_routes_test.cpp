// The inventory calls through the real REST client against the loopback backend's inventory
// routes: what the backend receives, what it answers, and server-given addresses it never follows.
#include "features/inventory/data/datasources/inventory_remote_data_source.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/inventory_routes.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/run_task.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <optional>

namespace tavrin::inventory {
namespace {

using tavrin::testing::FakeBackend;
using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;
using tavrin::testing::runTask;

// Runs two loopback servers: backend answers the inventory routes out of state, and foreign stands
// for a host the client has no business calling. Tests compare what the client returns with what
// state and foreign recorded.
class InventoryDataRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net::ApiRoutes::install({{net::ApiRoute::list_stock, QStringLiteral("/api/location/stock")},
                                 {net::ApiRoute::list_items, QStringLiteral("/api/location/source-items")},
                                 {net::ApiRoute::stock_filter_lists, QStringLiteral("/api/location/stock/filter-lists")},
                                 {net::ApiRoute::add_stock, QStringLiteral("/api/location/stock/add")}});
        // Both servers must listen before the lines below, which read their ports.
        ASSERT_TRUE(backend.listen());
        ASSERT_TRUE(foreign.listen());
        auto config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        // The foreign host name is mapped to a live local server on purpose. If the client did
        // follow such an address, the request would land in foreign.requests() instead of getting
        // lost in a failed name lookup.
        config.hostMap.add(QStringLiteral("evil.example"), QStringLiteral("127.0.0.1:%1").arg(foreign.port()));
        rest.emplace(config, tavrin::testing::loopbackSession(DeviceMode::personal));
        // The filtered search test expects this token as the bearer of the recorded call.
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        installInventoryRoutes(backend, state);
        // Answers GET on any path with an empty object, so a request that did arrive would be
        // served and recorded.
        foreign.routePrefix("GET", "/", [](const RecordedRequest&) { return FakeResponse::json(QJsonObject{}); });
    }

    // Declared before the servers and the client, so it is destroyed after them: members go in
    // reverse order, and the routes work on this state.
    tavrin::testing::InventoryBackendState state = tavrin::testing::demoInventoryBackend();
    FakeBackend backend;
    FakeBackend foreign;
    // Optional because its configuration needs the backend's port, which is known only once SetUp
    // has made it listen.
    std::optional<tavrin::testing::LoopbackRestClient> rest;
};

TEST_F(InventoryDataRoutesTest, AFilteredSearchArrivesWholeAndTheAnswerDecodes)
{
    InventoryRemoteDataSource remote(rest->api);
    InventoryFilter filter;
    filter.active = InventoryActiveFilter::active;
    filter.categories = {InventoryCategoryEntity{10, LocalizedTextModel{QStringLiteral("Dairy"), std::nullopt}, std::nullopt, nullptr, true}};
    // The query is built by the bloc's own function from page size, search text, page number and
    // filter segments, so the test covers the string the screen's logic produces and not a
    // hand-written one.
    const QString query = InventoryBloc::buildPaginatedQuery(15, QStringLiteral("mil"), 1, filter.toQuerySegments());
    const auto r = runTask(remote.getInventory({query, std::nullopt}));
    ASSERT_TRUE(r.has_value()) << r.error().toString().toStdString();
    ASSERT_EQ(r->list.items.size(), 1);
    EXPECT_EQ(r->list.items[0].itemId, 1);
    EXPECT_EQ(r->list.items[0].category->name.en, QStringLiteral("Dairy"));
    // The price the entity carries includes tax; the decoder works it out from the price and the
    // rate.
    EXPECT_DOUBLE_EQ(r->list.items[0].priceInclTax, 5.75);

    const auto calls = state.callsTo(QStringLiteral("list_stock"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].bearer, QStringLiteral("USER-TOKEN"));
    QStringList keys;
    // Pairs are compared fully decoded, since the brackets in a key such as filters[type][] may
    // travel percent-encoded.
    for (const auto& [k, v] : calls[0].query.queryItems(QUrl::FullyDecoded))
        keys << k + QLatin1Char('=') + v;
    // Looks for each pair by itself, so neither the order of the parameters nor a further one
    // matters here.
    for (const char* expected : {"search_query=mil", "per_page=15", "page=1", "filters[is_active][]=1", "filters[category_id][]=10"})
        EXPECT_TRUE(keys.contains(QLatin1String(expected))) << expected << " in " << keys.join(", ").toStdString();
}

TEST_F(InventoryDataRoutesTest, NextPagesFollowTheBackendsOwnAddressOnly)
{
    InventoryRemoteDataSource remote(rest->api);
    const auto first = runTask(remote.sourceLocationItems({QStringLiteral("?per_page=2"), std::nullopt}));
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    // The next page's address must come from the first answer, because the call below hands it
    // back unchanged.
    ASSERT_TRUE(first->list.pagination.nextPage.has_value());
    // Passes the same query again together with the next page address. The one item left, with id
    // 5, shows that the page number in the address took effect.
    const auto second = runTask(remote.sourceLocationItems({QStringLiteral("?per_page=2"), first->list.pagination.nextPage}));
    ASSERT_TRUE(second.has_value()) << second.error().toString().toStdString();
    ASSERT_EQ(second->list.items.size(), 1);
    EXPECT_EQ(second->list.items[0].itemId, 5);

    // The path is a genuine stock path and just the host differs, so it is the host that gets the
    // address refused.
    const auto refused = runTask(remote.getInventory({QStringLiteral("?per_page=2"), QStringLiteral("https://evil.example/api/location/stock?page=2")}));
    EXPECT_FALSE(refused.has_value());
    EXPECT_TRUE(foreign.requests().isEmpty()) << "an address outside the backend's hosts is never requested";
}

TEST_F(InventoryDataRoutesTest, AddingMovesUnitsFromTheSourceAndRefusesMoreThanItHolds)
{
    InventoryRemoteDataSource remote(rest->api);
    // Moves 2 units of item 4: the stock then holds 2 and the source 0, so an addition may take
    // the whole of what the source has.
    const auto added = runTask(remote.addProduct({QStringLiteral("4"), QStringLiteral("2")}));
    ASSERT_TRUE(added.has_value()) << added.error().toString().toStdString();
    ASSERT_NE(state.stockItem(4), nullptr);
    EXPECT_EQ(state.stockItem(4)->quantity, 2);
    EXPECT_EQ(state.catalogueItem(4)->quantity, 0);
    // Id and quantity arrive as JSON texts, "4" and "2", not as numbers.
    const QJsonObject body = state.callsTo(QStringLiteral("add_stock"))[0].body;
    EXPECT_EQ(body.value("item_id"), QJsonValue(QStringLiteral("4")));
    EXPECT_EQ(body.value("quantity"), QJsonValue(QStringLiteral("2")));

    // Asks for more of item 1 than the source holds. The backend's own wording must reach the
    // caller, and the stock must stay at 12, so a refused addition changes nothing there.
    const auto tooMany = runTask(remote.addProduct({QStringLiteral("1"), QStringLiteral("41")}));
    ASSERT_FALSE(tooMany.has_value());
    EXPECT_EQ(tooMany.error().exception.message().en, QStringLiteral("Quantity exceeds available stock"));
    EXPECT_EQ(state.stockItem(1)->quantity, 12);
}

} // namespace
} // namespace tavrin::inventory
