// The composition's orders check over the real REST client against the orders slice's routes.
#include "app/composition/network_composition.h"
#include "app/composition/palette_composition.h"
#include "core/networking/api_routes.h"

#include "core/di/service_locator.h"
#include "features/inventory/application/inventory_use_cases.h"
#include "features/orders/application/orders_use_cases.h"
#include "features/orders/data/datasources/orders_remote_data_source.h"
#include "features/orders/data/repositories/orders_repository_impl.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_time.h"

#include "../../inventory/view/state/fake_inventory_repository.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tavrin;
using tavrin::testing::runTask;

// The text passes from the verifier through use case, repository, data source and REST client
// before the fake backend records it, so a query key dropped in any of those layers shows up in
// state.calls.
TEST(PaletteComposition, TheOrdersCheckAsksForTheFirstPageOfAllOrdersAndHandsItOn)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::OrdersBackendState state;
    tavrin::testing::OrdersBackendState::Order order;
    order.id = 1042;
    order.reference = QStringLiteral("ORD-1042");
    order.customerName = QStringLiteral("Sara Ali");
    state.orders.append(order);
    net::ApiRoutes::install(composition::configuredApiRoutes());
    // The routes report back through state, whose calls are read below, so it has to outlive the
    // requests. The order is already in it when the first search arrives.
    tavrin::testing::installOrdersRoutes(backend, state);
    ASSERT_TRUE(backend.listen());
    // The client needs the port, which is known only once the backend listens. Being declared
    // after backend and state, it is also destroyed before them.
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                 tavrin::testing::loopbackSession(DeviceMode::store, 1));
    rest->dio->setLocationToken(QStringLiteral("LOC-TOKEN"));
    rest->dio->setDeviceMode(DeviceMode::store);

    ServiceLocator sl;
    auto repo = std::make_shared<orders::OrdersRepositoryImpl>(std::make_shared<orders::OrdersRemoteDataSourceImpl>(rest->api));
    sl.registerSingleton<orders::FetchOrdersUseCase>(std::make_shared<orders::FetchOrdersUseCase>(repo));
    const palette::SearchVerifiers verifiers = composition::paletteVerifiers(sl);

    const palette::SearchVerification found = runTask(verifiers.orders(QStringLiteral("ORD-1042")));
    ASSERT_TRUE(std::holds_alternative<palette::SearchVerificationFound>(found));
    // The pointer form of any_cast gives null for another type instead of throwing, so a changed
    // entity type fails at the next line.
    const auto* page = std::any_cast<orders::OrderResponseEntity>(&std::get<palette::SearchVerificationFound>(found).entity);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->orders.size(), 1u);
    EXPECT_EQ(page->orders[0]->id, 1042);

    ASSERT_FALSE(state.calls.isEmpty());
    // q refers into the recorded calls, so it is read before the second search below adds a call
    // and may move the list's storage.
    const QUrlQuery& q = state.calls.last().query;
    EXPECT_EQ(q.queryItemValue(QStringLiteral("order_type")), QStringLiteral("all"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), QStringLiteral("ORD-1042"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("per_page")), QStringLiteral("15"));

    // Only ORD-1042 was seeded, so this search comes back as an empty page. That has to count as
    // not found, not as a found page with no orders in it.
    EXPECT_TRUE(std::holds_alternative<palette::SearchVerificationNotFound>(runTask(verifiers.orders(QStringLiteral("ORD-9999")))));
}

// The stock check hands the typed text on whole and counts what came back, over an answer that
// waits: the text it sent is still the stock search's when the answer arrives.
TEST(PaletteComposition, TheStockCheckSendsTheTypedTextAndCountsTheItemsFound)
{
    tavrin::testing::FakeTime time;
    auto repo = std::make_shared<inventory::testing::FakeInventoryRepository>(time);
    repo->stockLatency = {50, 50};
    // p.query is the whole query string, hence contains rather than equality. Two blank items are
    // enough because the check looks at the count alone; any other text leaves the list empty.
    repo->stock = [](const inventory::InventoryPageParams& p) {
        inventory::InventoryResponseEntity page;
        if (p.query.contains(QStringLiteral("MILK-1L-0042")))
            page.list.items.resize(2);
        return inventory::testing::FakeInventoryRepository::Page(page);
    };
    ServiceLocator sl;
    sl.registerSingleton<inventory::FetchInventoryUseCase>(std::make_shared<inventory::FetchInventoryUseCase>(repo));
    const palette::SearchVerifiers verifiers = composition::paletteVerifiers(sl);
    // Only the inventory use case is registered here, so composing the verifiers must work without
    // the orders one. Calling an empty function would throw, hence the assertion first.
    ASSERT_TRUE(verifiers.inventory);

    for (const auto& [typed, found] : {std::pair{QStringLiteral("MILK-1L-0042"), true}, std::pair{QStringLiteral("NONE-7"), false}}) {
        SCOPED_TRACE(typed.toStdString());
        auto checking = verifiers.inventory(typed);
        // The order matters: the call above starts the request, which then waits 50 ms on the fake
        // clock. Nothing moves that clock after this line, so advancing before the call would
        // leave the answer pending.
        time.advance(50);
        const palette::SearchVerification answer = runTask(std::move(checking));
        EXPECT_EQ(std::holds_alternative<palette::SearchVerificationFound>(answer), found);
        ASSERT_FALSE(repo->stockCalls.isEmpty());
        // Letters, digits and hyphens are not percent-encoded, so both texts can be looked for in
        // the query as typed.
        EXPECT_TRUE(repo->stockCalls.last().query.contains(typed)) << repo->stockCalls.last().query.toStdString();
    }
}
